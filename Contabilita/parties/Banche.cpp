/*
 * Builds the bank master window and supplies the rules that its base asks before a row is stored
 * or deleted. The constructor lays the fields out on the base's data page, and creaRegole gives
 * the base a RegoleBanche on the database it passes in. The rules compare the stored row with the
 * typed one: bank coordinates are judged in the field check, while a changed code or a deletion is
 * refused if due dates refer to the old code. FormaBancariaAllUscita also serves the bank row of
 * the customer and supplier window.
 */
#include "Contabilita/parties/Banche.h"

#include "Contabilita/parties/CoordinateBancarie.h"
#include "Globale/Globale.h"
#include "OCX/IDati/IDati.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace parties {

namespace {

windows::FinestraArchivio::Descrizione descrizioneBanche() {
    windows::FinestraArchivio::Descrizione d;
    d.finestra = QStringLiteral("Banche");
    d.caption = QStringLiteral("Archivio Banche (per RiBa)");
    d.tabella = QStringLiteral("Banche");
    d.archivio = QStringLiteral("scadenzario");
    d.nuovo = QStringLiteral("nuova banca");
    d.prefisso = QStringLiteral("banca ");
    d.descr1 = QStringLiteral("Nome");
    d.descr2 = QStringLiteral("Agenzia");
    d.captionRt1 = QStringLiteral("codice ");
    d.help = d.helpDati = true;
    return d;
}

} // namespace

// The object name tells FormaMemorizzata which part it has in hand, so the field must already
// carry its name. The field is also the context of the connection, which therefore ends with it.
void FormaBancariaAllUscita(IDati* campo) {
    QObject::connect(campo, &IDati::LostFocus, campo, [campo] {
        const QString v = campo->Value().toString();
        const QString forma = FormaMemorizzata(campo->objectName(), v);
        // Written back only on a difference, so leaving a field already in stored form does not
        // set it again.
        if (forma != v)
            campo->setValue(forma);
    });
}

RegoleBanche::RegoleBanche(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Banche")) {}

// The base's refusal comes first. A filled Esito tests as true and carries the refusal; an empty
// one accepts.
quendal::Esito RegoleBanche::controllaCampi(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    if (quendal::Esito e = RegoleCodici::controllaCampi(memorizzata, digitata))
        return e;
    if (const QString r = RifiutoCoordinate(PartiDaValori(memorizzata, QStringLiteral("ContoCorrente")),
                                            PartiDaValori(digitata, QStringLiteral("ContoCorrente")));
        !r.isEmpty())
        return quendal::Rifiuto{r};
    return {};
}

bool RegoleBanche::usata(const QString& codice, QString* messaggio) {
    return ge_.HaRighe(QStringLiteral("SCADENZARIO"), QStringLiteral("BANCHE"), codice, {}, {}, false, nullptr,
                       messaggio);
}

quendal::Esito RegoleBanche::controllaTabella(const windows::Scheda& memorizzata, const windows::Scheda& digitata) {
    // With the code unchanged both tests are skipped, so a bank in use can still have its name or
    // coordinates edited.
    if (!codiceCambiato(memorizzata, digitata))
        return {};
    if (codicePreso(codiceDi(digitata)))
        return quendal::Rifiuto{Globale::MsgGiaEsistente()};
    // Asked about the stored code, the one existing due dates carry; the typed one has just been
    // found free.
    if (QString messaggio; usata(codiceDi(memorizzata), &messaggio))
        return quendal::Rifiuto{messaggio};
    return {};
}

quendal::Esito RegoleBanche::controllaEliminazione(const windows::Scheda& memorizzata) {
    if (QString messaggio; usata(codiceDi(memorizzata), &messaggio))
        return quendal::Rifiuto{messaggio};
    return {};
}

Banche::Banche(Globale& ge, QWidget* parent) : FinestraArchivio(ge, descrizioneBanche(), parent) {
    pagina0()->addStretch(1);
    QWidget* pagina = paginaDati();
    auto* l = new QVBoxLayout(pagina);
    IDati* cod = windows::campoDati(pagina, "Cod", QStringLiteral("codice"));
    cod->setMaiuscolo(true);
    l->addWidget(cod);
    l->addWidget(windows::campoDati(pagina, "Nome", QStringLiteral("Nome")));
    l->addWidget(windows::campoDati(pagina, "Agenzia", QStringLiteral("Agenzia")));
    auto* iban = new QGroupBox(
        QStringLiteral("stato/cin int       cin      abi              cab             conto corrente               "
                       "bic(swift code)"),
        pagina);
    auto* li = new QHBoxLayout(iban);
    const std::pair<const char*, const char*> parti[] = {
        {"CinInt", "IBAN"}, {"Cin", "IBAN (cin abi cab cc)"}, {"Abi", "abi"},
        {"Cab", "cab"},     {"ContoCorrente", "conto"},       {"Bic", "Bic"}};
    for (const auto& [nome, caption] : parti) {
        IDati* f = windows::campoDati(iban, nome, QString::fromLatin1(caption));
        f->setMaiuscolo(true);
        if (QByteArray(nome) != "Bic")
            FormaBancariaAllUscita(f);
        // The account number takes 3 of the 8 stretch shares, the other five parts one each.
        li->addWidget(f, QByteArray(nome) == "ContoCorrente" ? 3 : 1);
    }
    l->addWidget(iban);
    l->addWidget(windows::campoDati(pagina, "CodSia", QStringLiteral("Codice assegnato dalla Sia all'azienda")));
    auto* distinte = new QHBoxLayout;
    distinte->addWidget(windows::campoDati(pagina, "NUltDistinta", QStringLiteral("N.Ult.Distinta RiBa"), 13));
    distinte->addWidget(
        windows::campoDati(pagina, "NUltDistintaBonifici", QStringLiteral("N.Ult.Distinta Bonifici"), 13));
    l->addLayout(distinte);
    l->addStretch(1);
}

std::unique_ptr<windows::RegoleCodici> Banche::creaRegole(Mdb& db) {
    return std::make_unique<RegoleBanche>(ge_, db);
}

} // namespace parties

/*
 * Turns the typed header and the edited instalments of a payment code into what the tables hold.
 * Controlli gives the steps to show, Finale derives the header to store, and Salva expects that
 * derived header, not the typed one. Salva keeps the instalments in righe_ and hands over to the
 * base class, whose hooks come back here to replace the rows of Pagamento_r before the header is
 * written and to set the derived columns after it. LeggeRate and ScriveRata move rows between
 * RigaRata and either table, the stored one or the scratch copy.
 */
#include "Contabilita/paymentterms/RegolePagamento.h"

#include "Corvasto/Mdb.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"

namespace paymentterms {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The save passes this name to ScriveRata, but the two DELETE statements spell the table out in
// their own SQL, so a rename has to touch them as well.
const QString kRighe = QStringLiteral("Pagamento_r");

// A column missing from the map reads as an empty text here, and as false or 0 in the two helpers
// below, so the checks treat absent and blank alike.
QString testo(const Scheda& s, const char* campo) {
    return s.value(QString::fromLatin1(campo)).toString();
}
bool vero(const Scheda& s, const char* campo) {
    return s.value(QString::fromLatin1(campo)).toBool();
}
int intero(const Scheda& s, const char* campo) {
    return s.value(QString::fromLatin1(campo)).toInt();
}

} // namespace

RegolePagamento::RegolePagamento(Globale& ge, Mdb& db) : RegoleCodici(ge, db, QStringLiteral("Pagamento")) {}

quendal::Passi RegolePagamento::Controlli(const Scheda& d, const std::vector<RigaRata>& righe) {
    quendal::Passi passi;
    if (testo(d, "Cod").isEmpty()) {
        passi.push_back({Passo::Rifiuto, QStringLiteral("inserire un codice"), QStringLiteral("cod")});
        return passi;
    }
    // The two codings are checked apart: this branch returns before NumeroSc is looked at, and the
    // old coding never asks for instalments or for DescrizioneNuova.
    if (vero(d, "NuovaCodifica")) {
        if (righe.empty()) {
            passi.push_back({Passo::Domanda, QStringLiteral("Non è stata impostata nessuna rata di pagamento") + kCrLf +
                                                 QStringLiteral("il programma non creerà automaticamente le scadenze") +
                                                 kCrLf + QStringLiteral("proseguo ugualmente")});
        } else {
            const Money tot = TotalePercentuale(righe);
            // A total slightly under 100 raises no question, because thirds cannot be exact: three
            // rows of 33,3333 make 99,9999. A total of 99 does raise it. A question does not end
            // the list, so a refusal found further down still follows it.
            if (tot < Money::fromRaw(999900) || tot > Money::fromUnits(100))
                passi.push_back(
                    {Passo::Domanda, QStringLiteral("la percentuale delle rate non è uguale a 100:") + kCrLf +
                                         QStringLiteral("la differenza per arrivare al 100% verrà conteggiata "
                                                        "sull'ultima rata") +
                                         kCrLf + QStringLiteral("proseguo ugualmente")});
        }
        if (testo(d, "DescrizioneNuova").isEmpty()) {
            passi.push_back({Passo::Rifiuto, QStringLiteral("manca descrizione"), QStringLiteral("DescrizioneNuova")});
            return passi;
        }
        if (!testo(d, "Conto").isEmpty() || !testo(d, "Causale").isEmpty()) {
            passi.push_back({Passo::Avviso, QStringLiteral("il programma crea automaticamente la registrazione del "
                                                           "pagamento quando si inseriscono le fatture")});
            // An account or causal excludes instalments. The warning added just above stays in the
            // list, so it comes before this refusal.
            if (!righe.empty()) {
                passi.push_back({Passo::Rifiuto, QStringLiteral("Se si impostano 'conto' e 'causale' per "
                                                                "'registrazione automatica pagamento' non bisogna "
                                                                "impostare le rate")});
                return passi;
            }
        }
        return passi;
    }
    const int numero = intero(d, "NumeroSc");
    if (numero < 0 || numero > duedates::RateScadenze::Massimo) {
        passi.push_back(
            {Passo::Rifiuto, QStringLiteral("numero scad: valore ammesso da 0 a 10"), QStringLiteral("NumeroSc")});
        return passi;
    }
    if (!vero(d, "AggiornaScad"))
        passi.push_back({Passo::Avviso, QStringLiteral("questo codice pagamento NON aggiorna automaticamente lo "
                                                       "scadenzario in fase di registrazione ed emissione fatture")});
    return passi;
}

Scheda RegolePagamento::Finale(const Scheda& digitata, const std::vector<RigaRata>& righe,
                               const QString& descrizioneVecchia, const QString& descrizioneConto,
                               const QString& descrizioneCausale) {
    Scheda f = digitata;
    // DescrizioneNuova is no column of the header; its text moves into Descrizione further down.
    f.remove(QStringLiteral("DescrizioneNuova"));
    QString estesa;
    if (vero(digitata, "NuovaCodifica")) {
        // With the new coding the flag and the kind replace whatever was typed. Without rows the
        // flag is false and TipoComune answers "05".
        f[QStringLiteral("AggiornaScad")] = !righe.empty();
        f[QStringLiteral("Tipo")] = TipoComune(righe);
        if (!righe.empty()) {
            QStringList descrizioni;
            for (const RigaRata& r : righe)
                descrizioni << r.Descrizione;
            estesa = descrizioni.join(kCrLf);
        } else if (!testo(digitata, "Conto").isEmpty() || !testo(digitata, "Causale").isEmpty()) {
            estesa = QStringLiteral("registrando le fatture crea automaticamente") + kCrLf +
                     QStringLiteral("la registrazione contabile del pagamento") + kCrLf + QStringLiteral("conto ") +
                     testo(digitata, "Conto") + QLatin1Char(' ') + descrizioneConto + kCrLf +
                     QStringLiteral("causale ") + testo(digitata, "Causale") + QLatin1Char(' ') + descrizioneCausale;
        }
        f[QStringLiteral("CodPagIva")] = QString();
        f[QStringLiteral("Descrizione")] = testo(digitata, "DescrizioneNuova");
    } else if (testo(digitata, "Descrizione").isEmpty()) {
        // The automatic description only fills a blank; a typed one is kept.
        f[QStringLiteral("Descrizione")] = descrizioneVecchia;
    }
    // Set for both codings: the old one arrives here with an empty text, so a code switched back
    // to it loses the extended description stored earlier.
    f[QStringLiteral("DescrizioneEstesa")] = estesa;
    return f;
}

Esito RegolePagamento::Salva(const Scheda& memorizzata, const Scheda& finale, const std::vector<RigaRata>& righe,
                             const std::function<void()>& scriveIntestazione) {
    // Must come before salva, since primaDellaScrittura takes the rows from righe_ and not from a
    // parameter. They stay there afterwards until the next call replaces them.
    setRighe(righe);
    return salva(memorizzata, finale, scriveIntestazione);
}

Esito RegolePagamento::Elimina(const Scheda& memorizzata, const std::function<void()>& cancellaIntestazione) {
    return elimina(memorizzata, cancellaIntestazione);
}

// The instalments go first: should they fail, the header is still being edited and nothing stored has changed.
void RegolePagamento::primaDellaScrittura(const Scheda& memorizzata, const Scheda& finale) {
    // Rows are deleted under the stored code and inserted under the final one, which also covers a
    // renamed code: going from A to B removes the rows of A and writes them as B. An empty stored
    // code means a new one, with nothing to delete.
    const QString prima = codiceDi(memorizzata);
    if (!prima.isEmpty())
        db_.Execute(QStringLiteral("DELETE FROM Pagamento_r WHERE Cod = ?"), {prima});
    for (const RigaRata& r : righe_)
        ScriveRata(db_, kRighe, codiceDi(finale), r);
}

// The header's columns that follow from the instalments and the coding, whatever the fields held.
void RegolePagamento::dopoScrittura(const Scheda&, const Scheda& finale) {
    // Runs after the header row is written because it finds that row by its final code; an UPDATE
    // before that would match nothing for a new or renamed code.
    db_.Execute(QStringLiteral("UPDATE Pagamento SET Descrizione = ?, DescrizioneEstesa = ?, Tipo = ?, AggiornaScad = "
                               "?, CodPagIva = ? WHERE Cod = ?"),
                {finale.value(QStringLiteral("Descrizione")), finale.value(QStringLiteral("DescrizioneEstesa")),
                 finale.value(QStringLiteral("Tipo")), finale.value(QStringLiteral("AggiornaScad")),
                 finale.value(QStringLiteral("CodPagIva")), codiceDi(finale)});
}

void RegolePagamento::dopoCancellazione(const Scheda& memorizzata) {
    db_.Execute(QStringLiteral("DELETE FROM Pagamento_r WHERE Cod = ?"), {codiceDi(memorizzata)});
}

// Without a code the whole table is read; an empty string is still a code and filters on it. Rows
// with the same Rata follow their num, so the order is stable.
std::vector<RigaRata> RegolePagamento::LeggeRate(Mdb& db, const QString& tabella,
                                                 const std::optional<QString>& codice) {
    // `tabella` is one of the two names the program passes, never a user's text.
    const QString sql = QStringLiteral("SELECT * FROM ") + tabella +
                        (codice ? QStringLiteral(" WHERE Cod = ?") : QString()) + QStringLiteral(" ORDER BY Rata, num");
    auto rs = db.OpenRecordSet(sql, codice ? QVariantList{*codice} : QVariantList{}, true);
    std::vector<RigaRata> righe;
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaRata r;
        // Assigns only the rule part of the row, which LeggeRata knows; num and Descrizione belong
        // to RigaRata and are read separately below.
        static_cast<duedates::RataPagamento&>(r) = duedates::Scadenzario::LeggeRata(*rs);
        r.num = Globale::TestNull(rs->value(QStringLiteral("num"))).toInt();
        r.Descrizione = Globale::TestNulls(rs->value(QStringLiteral("Descrizione"))).toString();
        righe.push_back(r);
    }
    rs->mClose();
    return righe;
}

void RegolePagamento::ScriveRata(Mdb& db, const QString& tabella, const QString& cod, const RigaRata& r, bool conNum) {
    // The INSERT never names num, so in the scratch copy the new row starts with a null one, and
    // the UPDATE finds it by that. This holds only while every earlier row already has its number;
    // otherwise they would all receive this one.
    if (conNum) {
        ScriveRata(db, tabella, cod, r, false);
        db.Execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET num = ? WHERE num IS NULL"), {r.num});
        return;
    }
    // Values are bound by position: a column added here needs its placeholder and its value at the
    // same place in all three lists.
    db.Execute(QStringLiteral("INSERT INTO ") + tabella +
                   QStringLiteral(" (Cod, Rata, PercImporto, Tipo, DopoMesi, DopoGiorni, FineMese, DataFattura, "
                                  "GiornoFisso, GGFisso, ggSpost, DaMM, DaGG, AaMM, AaGG, ggSpost2, DaMM2, DaGG2, "
                                  "AaMM2, AaGG2, Descrizione) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
               {cod,        r.Rata,        QVariant::fromValue(r.PercImporto),
                r.Tipo,     r.DopoMesi,    r.DopoGiorni,
                r.FineMese, r.DataFattura, r.GiornoFisso,
                r.GGFisso,  r.ggSpost,     r.DaMM,
                r.DaGG,     r.AaMM,        r.AaGG,
                r.ggSpost2, r.DaMM2,       r.DaGG2,
                r.AaMM2,    r.AaGG2,       r.Descrizione});
}

} // namespace paymentterms

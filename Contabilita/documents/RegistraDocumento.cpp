// The save and the deletion of a document: each one transaction under the numbering lock, so that the header, its
// rows, its journal entry with its due dates and the marks it leaves on other records are all written or none.
#include "Contabilita/documents/AggiornamentiDocumento.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/ImprontaDdt.h"
#include "Contabilita/documents/RigheDocumento.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/duedates/TestoScadenze.h"
#include "Contabilita/ledger/Codici.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/ledger/RegistroStampato.h"
#include "Contabilita/ledger/Scrittura.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/PrimaRiga.h"
#include "Corvasto/ScopedTransaction.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Globale/TableLock.h"

#include <QHash>
#include <QScopedValueRollback>
#include <map>

#include <algorithm>
#include <cmath>
#include <optional>

namespace documents {

using quendal::Esito;
using quendal::Rifiuto;

namespace {

const QString kRigaAperta = QStringLiteral("RIGA  APERTA : proseguo ?");
const QString kNotaCreditoPositiva =
    QStringLiteral("il totale della nota di credito è positivo: sarà registrata come una fattura.\r\nPer stornare "
                   "una fattura inserire le quantità con il segno meno.\r\nSalvo ugualmente ?");
const QString kSoloBolle = QStringLiteral(" AND TipoDoc IN (SELECT Cod FROM TipiFattureCli WHERE TipoStampa = ?)");

// Yes from whoever answers; No when nobody does.
bool chiede(const rows::Interlocutore& chi, const QString& domanda) {
    return chi.chiede && chi.chiede(domanda);
}

// A header field by column name, whatever the case it was stored under.
QVariant campo(const QVariantMap& m, const QString& nome) {
    const auto it = m.constFind(nome);
    if (it != m.cend())
        return *it;
    for (auto i = m.cbegin(); i != m.cend(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0)
            return *i;
    return {};
}

void imposta(QVariantMap& m, const QString& nome, const QVariant& v) {
    for (auto i = m.begin(); i != m.end(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0) {
            *i = v;
            return;
        }
    m.insert(nome, v);
}

QString testo(const QVariantMap& m, const char* nome) {
    return campo(m, QString::fromLatin1(nome)).toString().trimmed();
}
qint32 intero(const QVariantMap& m, const char* nome) {
    return campo(m, QString::fromLatin1(nome)).toInt();
}
bool flag(const QVariantMap& m, const char* nome) {
    return campo(m, QString::fromLatin1(nome)).toBool();
}
Money soldi(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return v.isNull() || !v.isValid() ? Money() : Money::fromDouble(v.toDouble());
}
Money importo(const QVariantMap& m, const char* nome) {
    return soldi(campo(m, QString::fromLatin1(nome)));
}
QDate data(const QVariantMap& m, const char* nome) {
    return campo(m, QString::fromLatin1(nome)).toDate();
}
bool dataVuota(const QDate& d) {
    return !d.isValid() || d == Globale::Dt010180();
}

bool opzione(Globale& ge, const QString& chiave) {
    return std::lround(ge.readinifile(QStringLiteral("config"), chiave, ge.dbx, {}).trimmed().toDouble()) != 0;
}

using corvasto::esiste;

// A row whose lot another stored row draws on (NL2) or was produced from (NL3) keeps its document.
Esito lottoUsato(Mdb& db, qint32 nl1) {
    if (EsisteRigaConNl2(db, nl1))
        return Rifiuto{QStringLiteral("non si può eliminare esistono scarichi correlati ai lotti")};
    if (EsisteRigaConNl3(db, nl1))
        return Rifiuto{
            QStringLiteral("non si può eliminare: esistono movimenti di scarico componenti correlati al lotto")};
    return std::nullopt;
}

QStringList colonne(Mdb& db, const QString& tabella) {
    auto rs = db.OpenRecordSet(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE 1 = 0"), true);
    QStringList nomi;
    for (int i = 0; i < rs->mFields().Count(); ++i)
        nomi << rs->mFields().Item(i).Name();
    rs->mClose();
    return nomi;
}

// The values of `record` for the columns of the table that it holds (the identity column is the database's).
void valoriPerColonne(const QStringList& colonneTabella, const QVariantMap& record, QStringList& nomi,
                      QVariantList& valori) {
    for (const QString& c : colonneTabella) {
        if (c.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            continue;
        const QVariant v = campo(record, c);
        if (!v.isValid())
            continue;
        nomi << c;
        valori << v;
    }
}

void inserisce(Mdb& db, const QString& tabella, const QStringList& colonneTabella, const QVariantMap& record) {
    QStringList nomi;
    QVariantList valori;
    valoriPerColonne(colonneTabella, record, nomi, valori);
    db.Execute(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + nomi.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + QStringList(nomi.size(), QStringLiteral("?")).join(u',') +
                   QStringLiteral(")"),
               valori);
}

} // namespace

qint32 prossimoNumero(Globale& ge, Mdb& db, const QString& tipo, const QString& riva, int anno) {
    const qint32 delTipo = ge.UltimoValore(db, QStringLiteral("FattureCli"), QStringLiteral("NumDoc"),
                                           QStringLiteral("Anno"), anno, QStringLiteral("TipoDoc"), tipo)
                               .toInt();
    if (riva.isEmpty())
        return delTipo + 1;
    // The register's next protocol, after any number the type holds unposted (documents imported from another
    // company).
    const qint32 protocollo = ge.UltimoValore(db, QStringLiteral("Articoli"), QStringLiteral("NProt"),
                                              QStringLiteral("Riva"), riva, QStringLiteral("Anno"), anno)
                                  .toInt();
    return std::max(protocollo, delTipo) + 1;
}

BolleDellaFattura bolleDellaFattura(const QString& tipo, qint32 numero, int anno, const QString& cliFor) {
    return {QStringLiteral("((TipoFattura = ? AND AnnoFattura = ? AND Fattura = ?) OR (COALESCE(TipoFattura, '') = '' "
                           "AND Fattura = ? AND Anno = ? AND CliFor = ?))"),
            {tipo, anno, numero, numero, anno, cliFor}};
}

Money Documento::importoScadenze() const {
    return totali_.TotFat - (importo(testata_, "RaImporto") + importo(testata_, "RaImporto2"));
}

Esito Documento::conferma() {
    if (Esito fine; proponeSpeseRiba(fine))
        return fine;
    if (ledger::Creamov::DataNonAmmessa(data(testata_, "Dt")))
        return Rifiuto{};
    calcolaTotali();
    if (!confermaInsolito())
        return Rifiuto{};
    if (scadenzePagamento && nuovoDocumento_ && tipo_.fattura())
        imposta(testata_, QStringLiteral("ScadPag"),
                duedates::TestoScadenze(ge_, db_, data(testata_, "Dt"), importoScadenze(), testo(testata_, "Pagamento"),
                                        interlocutore()));
    {
        const QScopedValueRollback scarico(scaricoInSalvataggio_, true);
        if (Esito e = registra())
            return e;
    }
    pulisci();
    numeroSalvato_ = esito_.NumDoc; // the open field shows it after the window is cleared
    return std::nullopt;
}

// The customer's Ri.Ba. collection expense, proposed as a row of a new document: true when the confirmation ends
// here (`fine`), with the row added or the open row kept, for the user to confirm again.
bool Documento::proponeSpeseRiba(Esito& fine) {
    if (!nuovoDocumento_ || !speseRibaDaProporre_)
        return false;
    const QString spesa = ge_.RicTabN(db_, QStringLiteral("Clienti"), QStringLiteral("Cod"), testo(testata_, "CliFor"),
                                      QStringLiteral("SpRiBa"))
                              .toString()
                              .trimmed();
    if (spesa.isEmpty())
        return false;
    if (!lasciaRigaAperta()) {
        fine = Rifiuto{};
        return true;
    }
    if (!chiede(chi_, QStringLiteral("inserisco le spese incasso riba")))
        return false;
    nuovaRiga(false);
    RigaDocumento& r = rigaAperta();
    r.CodiceRiga = spesa;
    auto rs = db_.OpenRecordSet(
        QStringLiteral("SELECT Descrizione, Prezzo, Conto, CodIva FROM CodiciRiga WHERE Cod = ?"), {spesa}, true);
    if (!rs->Eof()) {
        r.Descrizione = rs->value(QStringLiteral("Descrizione")).toString();
        r.Prezzo = rs->value(QStringLiteral("Prezzo")).value<Money>();
        r.Conto = rs->value(QStringLiteral("Conto")).toString();
        r.CodIva = rs->value(QStringLiteral("CodIva")).toString();
    }
    rs->mClose();
    r.Quantita = Money::fromUnits(1);
    aggiornaImporto();
    const Esito e = confermaRiga(false);
    speseRibaDaProporre_ = false;
    fine = e ? e : Esito(Rifiuto{});
    return true;
}

// What a document rarely means is asked, not refused: false when the user does not go on.
bool Documento::confermaInsolito() {
    // A credit note is posted by the sign of its amounts: with a positive total it would post as an invoice.
    if (tipo_.notaCredito() && totali_.TotFat > Money() && !chiede(chi_, kNotaCreditoPositiva))
        return false;
    if (tipo_.TipoStampa != kBolla)
        return true;
    if (data(testata_, "Dt") > QDate::currentDate() &&
        !chiede(chi_, QStringLiteral("la data del documento è successiva alla data odierna: proseguo ?")))
        return false;
    const bool negativa =
        std::any_of(righe_.cbegin(), righe_.cend(), [](const RigaDocumento& r) { return r.Quantita < Money(); });
    return testo(testata_, "CFP") != ledger::kLatoCliente || !negativa ||
           chiede(chi_, QStringLiteral("ci sono righe con quantità negativa: proseguo ?"));
}

Esito Documento::registra() {
    ConsegneAccettate accettate;
    anniAccettati_.clear();
    for (;;) {
        QString domanda;
        annoDomanda_ = 0;
        Esito e;
        try {
            e = registraUnaVolta(accettate, domanda);
        } catch (const ledger::DomandaSospesa& d) { // a write of the journal's gate into a closed year
            domanda = d.domanda;
            annoDomanda_ = d.anno;
        } catch (const ledger::ScritturaRifiutata& r) {
            return Rifiuto{r.testo};
        }
        if (domanda.isEmpty())
            return e;
        // Asked with no lock held; Yes saves again, reading once more what is left to deliver.
        if (!chiede(chi_, domanda))
            return Rifiuto{};
        if (annoDomanda_ != 0)
            anniAccettati_.insert(annoDomanda_);
    }
}

// The order rows this document delivers, read under the save's lock: a row that would take an order row beyond what
// it still has to deliver (what other documents delivered meanwhile included) makes the save stop and ask. Empty
// when nothing needs asking, or when the user has already accepted as much delivered by others.
QString Documento::consegnaOltreOrdine(const QString& cfp, const QString& tipoDoc, qint32 memorizzato, int anno,
                                       ConsegneAccettate& accettate) const {
    if (cfp != ledger::kLatoCliente && cfp != ledger::kLatoFornitore)
        return {};
    const QString tabella = cfp == ledger::kLatoCliente ? QStringLiteral("OrdiniCli_R") : QStringLiteral("OrdiniFor_r");
    std::map<std::pair<qint32, qint32>, Money> consegna;
    for (const RigaDocumento& r : righe_)
        if (r.Ordine != 0)
            consegna[{r.Ordine, r.PosiOrdine}] += r.Quantita;
    for (const auto& [riga, qui] : consegna) {
        auto o = db_.OpenRecordSet(QStringLiteral("SELECT Quantita FROM ") + tabella +
                                       QStringLiteral(" WHERE NumDoc = ? AND TipoDoc = 'O' AND Posi = ?"),
                                   {riga.first, riga.second}, true);
        const Money ordinata = o->Eof() ? Money() : soldi(o->value(QStringLiteral("Quantita")));
        o->mClose();
        if (ordinata <= Money())
            continue; // a row gone is told by the marks; a row of no quantity limits nothing
        auto c = db_.OpenRecordSet(
            QStringLiteral(
                "SELECT SUM(Quantita) AS q FROM FattureCli_r WHERE CFP = ? AND Ordine = ? AND PosiOrdine = ? "
                "AND NOT (TipoDoc = ? AND NumDoc = ? AND Anno = ?)"),
            {cfp, riga.first, riga.second, tipoDoc, memorizzato, anno}, true);
        const Money altri = soldi(c->value(QStringLiteral("q")));
        c->mClose();
        if (altri + qui <= ordinata)
            continue;
        if (const auto a = accettate.find(riga); a != accettate.end() && altri <= a->second)
            continue;
        accettate[riga] = altri;
        const Money resta = std::max(Money(), ordinata - altri);
        return QStringLiteral("l'ordine ") + QString::number(riga.first) + QStringLiteral(" riga ") +
               QString::number(riga.second) + QStringLiteral(" ha ancora da consegnare ") +
               paymentterms::ImportoTesto(resta) + QStringLiteral(": il documento ne consegna ") +
               paymentterms::ImportoTesto(qui) + QStringLiteral("\nproseguo ?");
    }
    return {};
}

// What one save works on: the header as it will be written, the rows as they will be stored, and what each step
// leaves for the next ones.
struct Documento::Salvataggio {
    QVariantMap testata;
    bool nuovo = false;
    QString cliFor, cfp, cs, riva, tipoDoc;
    int anno = 0;
    qint32 memorizzato = 0; // the number the stored header holds
    qint32 numero = 0;
    QString tabellaBlocco; // the numbering lock: the register's entries, or the documents without one
    RigheDocumento righe;
    QStringList avvisi; // told after the commit
    QString testoContabile;
    bool mantenute = false;
    qint32 articolo = 0;
};

Esito Documento::registraUnaVolta(ConsegneAccettate& accettate, QString& domanda) {
    esito_ = EsitoRegistrazione{};
    if (!lasciaRigaAperta())
        return Rifiuto{};
    Salvataggio s = apreSalvataggio();
    if (Esito e = controllaTestata(s))
        return e;
    if (Esito e = controllaRegistroIva(s))
        return e;
    if (tipo_.TipoStampa == kBolla && s.cfp != ledger::kLatoCliente && flag(s.testata, "Fatturo"))
        return Rifiuto{QStringLiteral("non si può inserire un fornitore in quanto si tratta di un ddt da fatturare")};

    // The due-date file joins the engine's connection before the transaction, so that its writes are part of it.
    duedates::Scadenzario proprie(ge_, interlocutore());
    duedates::Scadenzario& scadenze = scadenzeAperte_ ? *scadenzeAperte_ : proprie;
    scadenze.Apre();
    // A trial run of automatic invoicing keeps nothing: its own transaction, rolled back after the print.
    std::optional<corvasto::ScopedTransaction> prova;
    if (fatturazioneAutomatica_ && !fattureDefinitive)
        prova.emplace(*db_.engine());
    // A document that posts writes the journal: through its gate, which takes the "ARTICOLI" lock first (or joins the
    // gate of the document this one is unloaded for). Saved inside the save of the document it unloads for: that
    // one's lock, when the same, already covers it.
    std::optional<ledger::Scrittura> porta;
    std::optional<quendal::TableLock> lock;
    if (s.tabellaBlocco == QLatin1String("ARTICOLI")) {
        porta.emplace(ge_, db_, anniAccettati_);
        if (!porta->aperta())
            return Rifiuto{};
    } else if (s.tabellaBlocco != bloccoTenuto_) {
        lock.emplace(ge_, db_, s.tabellaBlocco, false);
        if (!lock->held())
            return Rifiuto{};
    }
    corvasto::ScopedTransaction tx(*db_.engine());

    if (Esito e = controllaNumero(s))
        return e;
    if (Esito e = controllaDataRegistro(s, porta ? &*porta : nullptr, domanda))
        return e;
    if (Esito e = controllaBolleFatturate())
        return e;
    domanda = consegnaOltreOrdine(s.cfp, s.tipoDoc, s.nuovo ? 0 : s.memorizzato, s.anno, accettate);
    if (!domanda.isEmpty())
        return Rifiuto{};

    if (Esito e = numeraERegistra(s, scadenze))
        return e;
    aggiornaCollegati(s);
    scriveRighe(s);
    scriveTestata(s);
    segnaBolleFatturate(s);
    if (s.nuovo && scaricoInSalvataggio_ && !tipo_.TipoDocScaricoDB.isEmpty())
        if (Esito e = scaricoDistintaBase(s.righe, s.tabellaBlocco, s.avvisi))
            return e;
    tx.commit();
    if (porta)
        porta->commit();
    if (lock)
        lock->commit();

    tieneRegistrato(s, prova.has_value());
    if (!prova && archiviaPagine)
        archiviaDocumento(s);
    avvisiRegistrazione(s);
    if (s.nuovo && !tipo_.mfTipo.isEmpty() && creaScontrino)
        creaScontrino();
    if (stampaDocumento)
        stampaDocumento();
    if (prova)
        prova->rollback();
    return std::nullopt;
}

// False when the user stays on the row being edited; otherwise that row is let go.
bool Documento::lasciaRigaAperta() {
    if (!rigaInModifica())
        return true;
    if (!chiede(chi_, kRigaAperta))
        return false;
    chiudeRiga();
    return true;
}

Documento::Salvataggio Documento::apreSalvataggio() {
    Salvataggio s;
    s.testata = testata_;
    s.nuovo = nuovoDocumento_;
    s.cliFor = testo(s.testata, "CliFor");
    s.cfp = testo(s.testata, "CFP");
    s.cs = testo(s.testata, "CS");
    s.riva = testo(s.testata, "Riva");
    s.tipoDoc = tipo_.Cod;
    s.anno = intero(s.testata, "Anno");
    s.memorizzato = numeroMemorizzato_;
    s.tabellaBlocco = s.riva.isEmpty() ? QStringLiteral("FATTURECLI") : QStringLiteral("ARTICOLI");
    calcolaTotali();
    return s;
}

// The party, the warehouses and the sign of a note of variation of earlier years.
Esito Documento::controllaTestata(const Salvataggio& s) const {
    if (s.cliFor.isEmpty())
        return Rifiuto{QStringLiteral("manca CLIENTE o FORNITORE")};
    if (opzione(ge_, QStringLiteral("MagObbligatorio"))) {
        if (magazzinoVisibile && testo(s.testata, "Mag").isEmpty())
            return Rifiuto{QStringLiteral("inserire il codice del ") +
                           (s.cs == ledger::kCarico ? QStringLiteral("Magazzino da caricare")
                                                    : QStringLiteral("Magazzino da scaricare"))};
        if (!tipo_.TipoDocScaricoDB.isEmpty() && s.nuovo && scaricoInSalvataggio_ &&
            ge_.RicTabN(db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo_.TipoDocScaricoDB,
                        QStringLiteral("Mag"))
                .toString()
                .trimmed()
                .isEmpty())
            return Rifiuto{QStringLiteral("inserire il codice del magazzino nel tipo documento ") +
                           tipo_.TipoDocScaricoDB};
    }
    if (flag(s.testata, "NVarAnPrec") && totali_.TotFat >= Money())
        return Rifiuto{QStringLiteral("E'stata spuntata la casella 'nota di variazione anni precedenti'\r\nse si "
                                      "tratta effettivamente di nota di variazione bisogna inserire il segno meno "
                                      "sugli importi")};
    return std::nullopt;
}

// A document that posts: the party's summary account, the register's dates, the collection date, the withholdings.
Esito Documento::controllaRegistroIva(const Salvataggio& s) {
    if (s.riva.isEmpty())
        return std::nullopt;
    const QString anagrafica =
        s.cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    if (ge_.RicTabN(db_, anagrafica, QStringLiteral("Cod"), s.cliFor, QStringLiteral("Conto"))
            .toString()
            .trimmed()
            .isEmpty())
        return Rifiuto{QStringLiteral("sull'anagrafica del cliente/fornitore ") + s.cliFor +
                       QStringLiteral(" non è inserito il conto riepilogativo")};
    if (const QString a =
            ledger::AvvisoDataRegistro(db_, s.riva, data(s.testata, "Dt"), s.nuovo ? 0 : numeroMemorizzato_);
        !a.isEmpty())
        informa(a);
    const bool ep = flag(s.testata, "Ep");
    if (!dataVuota(data(s.testata, "DtIncasso")) && (!ep || s.nuovo)) {
        imposta(testata_, QStringLiteral("DtIncasso"), Globale::Dt010180());
        return Rifiuto{ep ? QStringLiteral("Fatture in sospensione IVA: la data di incasso si dovrà impostare "
                                           "successivamente")
                          : QStringLiteral("la data incasso si imposta solo per le fatture in sospensione IVA"),
                       {{QStringLiteral("DtIncasso"), Globale::Dt010180()}}};
    }
    avvisiRitenute(s);
    return std::nullopt;
}

// Told, never refused: a withholding changed on a document whose giro entry is the user's to mend, and a
// withholding code that cannot be posted automatically.
void Documento::avvisiRitenute(const Salvataggio& s) const {
    if (!s.nuovo && intero(s.testata, "Articolo") == 0)
        for (const char* ra : {"RaImporto", "RaImporto2"})
            if (!importo(s.testata, ra).isZero())
                informa(QStringLiteral("Attenzione: se è stata modificata la RITENUTA bisogna anche rettificare "
                                       "manualmente il giroconto a 'ritenute subite a cliente'"));
    if (!s.nuovo)
        return;
    for (const char* ra : {"RaCod", "RaCod2"}) {
        const QString cod = testo(s.testata, ra);
        if (cod.isEmpty())
            continue;
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Conto, Causale FROM Ritenute WHERE Cod = ?"), {cod}, true);
        const bool completa = !rs->Eof() && !rs->value(QStringLiteral("Conto")).toString().isEmpty() &&
                              !rs->value(QStringLiteral("Causale")).toString().isEmpty();
        rs->mClose();
        if (!completa)
            informa(QStringLiteral("per la registrazione automatica del giroconto 'ritenute a cliente' e' "
                                   "necessario inserire contropartita e causale (dal menu "
                                   "'archivi'>'contabilita'>'ritenute') "));
    }
}

// Numbers typed or kept are checked here, under the lock, where no other workstation can take them meanwhile.
Esito Documento::controllaNumero(Salvataggio& s) const {
    s.numero = intero(s.testata, "NumDoc");
    if (!s.nuovo && s.numero == 0)
        s.numero = s.memorizzato;
    if (!s.nuovo &&
        !esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                {s.memorizzato, s.anno, s.tipoDoc}))
        return Rifiuto{QStringLiteral("il documento è stato eliminato da un'altra postazione")};
    if (s.numero == 0 || s.numero == s.memorizzato)
        return std::nullopt;
    if (esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
               {s.numero, s.anno, s.tipoDoc}))
        return Rifiuto{QStringLiteral("è stato forzato un numero documento già esistente")};
    QString usato;
    if (!s.nuovo && ge_.HaRighe(QStringLiteral("contabilita"), QStringLiteral("FATTURECLI"), s.memorizzato, {}, {},
                                false, nullptr, &usato))
        return Rifiuto{usato};
    if (!s.riva.isEmpty() &&
        esiste(db_, QStringLiteral("SELECT ID FROM Articoli WHERE NProt = ? AND Riva = ? AND Anno = ?"),
               {s.numero, s.riva, s.anno}))
        return Rifiuto{QStringLiteral(
            "è stato forzato un numero documento già esistente (potrebbe trattarsi di una fattura registrata "
            "direttamente in 'registrazione fatture' e non emessa da 'emissione documenti' o di una fattura di un "
            "altro tipo documento e del medesimo rgistro iva)")};
    return std::nullopt;
}

// The register's printed dates refuse; a year already closed asks first (`domanda`, with no lock held). Both are
// the journal gate's answers, read under its lock.
Esito Documento::controllaDataRegistro(const Salvataggio& s, ledger::Scrittura* porta, QString& domanda) {
    if (!porta || s.riva.isEmpty())
        return std::nullopt;
    if (Esito e = porta->ControllaRegistro(s.riva, data(s.testata, "Dt")))
        return e;
    if (Esito e = porta->ControllaAnno(s.anno)) {
        domanda = porta->domanda();
        annoDomanda_ = porta->annoDomanda();
        return e;
    }
    return std::nullopt;
}

// A note of an automatic run that carries what it held when its rows were copied: read again by that print.
bool Documento::bollaControllata(const BollaFatturata& b) const {
    return fatturazioneAutomatica_ && !b.impronta.isEmpty();
}

// A delivery note put into this invoice may have been invoiced meanwhile by another workstation: it is never
// invoiced twice. An automatic run bills exactly what its notes hold now: a note gone or changed since its rows
// were copied refuses the invoice.
Esito Documento::controllaBolleFatturate() const {
    // Nothing written to the file since the notes were read for their copy: they hold what was copied, uninvoiced.
    const bool intatte = fatturazioneAutomatica_ && noteLette_ == corvasto::writeMark(db_);
    for (const BollaFatturata& b : bolle_) {
        qint32 fattura = 0;
        const QString nota = b.TipoDoc + QLatin1Char('/') + QString::number(b.NumDoc);
        if (bollaControllata(b) && intatte)
            continue;
        if (bollaControllata(b)) {
            const QByteArray ora = ImprontaDdt::leggi(db_, b.TipoDoc, b.NumDoc, b.Anno, &fattura);
            if (ora.isEmpty())
                return Rifiuto{QStringLiteral("non esiste più il ddt ") + nota};
            if (fattura == 0 && ora != b.impronta)
                return Rifiuto{QStringLiteral("il ddt ") + nota +
                               QStringLiteral(" è stato modificato da un'altra postazione: sarà fatturato in seguito")};
        } else {
            auto rs = db_.OpenRecordSet(
                QStringLiteral("SELECT Fattura, CliFor FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?"),
                {b.NumDoc, b.TipoDoc, b.Anno}, true);
            QString cliente;
            if (!rs->Eof()) {
                fattura = rs->value(QStringLiteral("Fattura")).toInt();
                cliente = rs->value(QStringLiteral("CliFor")).toString();
            }
            rs->mClose();
            // The note's rows are its customer's: they are never invoiced to another.
            const QString intestatario = testata_.value(QStringLiteral("CliFor")).toString();
            if (!cliente.isEmpty() && cliente.compare(intestatario, Qt::CaseInsensitive) != 0)
                return Rifiuto{QStringLiteral("il ddt ") + nota + QStringLiteral(" è del cliente ") + cliente +
                               QStringLiteral(": non può essere fatturato al cliente ") + intestatario};
        }
        if (fattura != 0)
            return Rifiuto{QStringLiteral("il ddt ") + nota +
                           QStringLiteral(" è già stato fatturato con la fattura n.") + QString::number(fattura)};
    }
    return std::nullopt;
}

// The number and, for a document with a register, its journal entry. Refused by the posting (the engine has told
// why): the transaction rolls back whatever the engine already removed.
Esito Documento::numeraERegistra(Salvataggio& s, duedates::Scadenzario& scadenze) {
    s.righe = righe_;
    if (!s.riva.isEmpty()) {
        if (s.nuovo && s.numero == 0)
            s.numero = prossimoNumero(ge_, db_, s.tipoDoc, s.riva, s.anno);
        ledger::DocumentoContabile d = documentoContabile(s, commessaDaRegistrare(s));
        s.articolo =
            ledger::Creamov(ge_, interlocutore()).CreaArticoloFattura(db_, scadenze, d, s.testoContabile, s.mantenute);
        if (s.articolo == 0)
            return Rifiuto{};
        imposta(s.testata, QStringLiteral("Articolo"), s.articolo);
    } else if (s.nuovo && s.numero == 0) {
        s.numero = prossimoNumero(ge_, db_, s.tipoDoc, s.riva, s.anno);
    }
    imposta(s.testata, QStringLiteral("NumDoc"), s.numero);
    return std::nullopt;
}

// The job the entry refers to: the last row's that names one; each change of job among the rows is told.
qint32 Documento::commessaDaRegistrare(Salvataggio& s) const {
    qint32 commessa = 0;
    if (opzione(ge_, QStringLiteral("CommesseVecchioSistema")))
        return commessa;
    for (const RigaDocumento& r : s.righe) {
        if (r.Commessa == 0)
            continue;
        if (commessa != 0 && r.Commessa != commessa)
            s.avvisi << QStringLiteral("E'stata fatturata più di una commessa: in contabilità viene trasportato il "
                                       "riferimento ad una sola commessa!");
        commessa = r.Commessa;
    }
    return commessa;
}

ledger::DocumentoContabile Documento::documentoContabile(const Salvataggio& s, qint32 commessa) const {
    const QVariantMap& t = s.testata;
    return {.DocumentoNuovo = s.nuovo,
            .GrigliaTotali = totali_.perConto,
            .TotaliIva = totali_.perCodiceIva,
            .Riva = s.riva,
            .NProt = s.numero,
            .Dt = data(t, "Dt"),
            .Conto = s.cliFor,
            .DtFat = data(t, "Dt"),
            .NFat = s.numero,
            .Descrizione = {},
            .Pagamento = testo(t, "Pagamento"),
            .RegistraPagamento = true,
            .ScontoCassa = importo(t, "ScontoCassa"),
            .Anno = s.anno,
            .InLire = false,
            .Ep = flag(t, "Ep"),
            .DtIncasso = data(t, "DtIncasso"),
            .TipoDoc = s.tipoDoc,
            .PrezziIvati = tipo_.PrezziIvati,
            .RaDescrizione = testo(t, "RaDescrizione"),
            .RaImporto = importo(t, "RaImporto"),
            .RaCod = testo(t, "RaCod"),
            .RaDescrizione2 = testo(t, "RaDescrizione2"),
            .RaImporto2 = importo(t, "RaImporto2"),
            .RaCod2 = testo(t, "RaCod2"),
            .NumDocMemorizzato = s.memorizzato,
            .NVarAnPrec = flag(t, "NVarAnPrec"),
            .Commessa = commessa,
            .TipoOp = intero(t, "TipoOp"),
            .Contr3000 = flag(t, "Contr3000")};
}

// Orders, jobs, supplier prices and lots; a document saved again first gives back what its stored rows took and
// its rows no longer take.
void Documento::aggiornaCollegati(Salvataggio& s) {
    if (!s.nuovo) {
        aggiornamenti::riapreOrdini(db_, s.tipoDoc, s.memorizzato, s.anno, s.righe);
        aggiornamenti::riapreCommesse(db_, s.tipoDoc, s.memorizzato, s.anno, s.righe);
    }
    aggiornamenti::dopoRegistrazione(db_, s.righe, s.cfp, s.cs, s.nuovo, s.cliFor, prezziFornitore, s.avvisi);
}

// The stored rows are replaced by the held ones, each with the header's values.
void Documento::scriveRighe(Salvataggio& s) {
    if (!s.nuovo) {
        // A load of this document numbered meanwhile by the save of a document unloading it keeps its number: the
        // work rows were read before it was given.
        QHash<qint32, qint32> progrMemorizzati;
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT NL1, Progr FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? "
                                                   "AND TipoDoc = ? AND NL1 <> 0 AND Progr <> 0"),
                                    {s.memorizzato, s.anno, s.tipoDoc}, true);
        for (; !rs->Eof(); rs->MoveNext())
            progrMemorizzati.insert(rs->value(QStringLiteral("NL1")).toInt(),
                                    rs->value(QStringLiteral("Progr")).toInt());
        rs->mClose();
        for (RigaDocumento& r : s.righe)
            if (r.Progr == 0 && r.NL1 != 0)
                r.Progr = progrMemorizzati.value(r.NL1, 0);
        db_.Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                    {s.memorizzato, s.anno, s.tipoDoc});
    }
    const QVariantMap& t = s.testata;
    const QStringList colonneRighe = colonne(db_, QStringLiteral("FattureCli_r"));
    for (RigaDocumento& r : s.righe) {
        r.NumDoc = s.numero;
        r.Anno = s.anno;
        r.TipoDoc = s.tipoDoc;
        r.Dt = data(t, "Dt");
        r.CliFor = s.cliFor;
        r.CFP = s.cfp;
        r.DtDocCarico = data(t, "DtDocCarico");
        r.NumDocCarico = testo(t, "NumDocCarico");
        r.CausaleMag = testo(t, "CausaleMag");
        r.CS = s.cs;
        if (!magazzinoDaRiga || r.Mag.isEmpty())
            r.Mag = testo(t, "Mag");
        inserisce(db_, QStringLiteral("FattureCli_r"), colonneRighe, r.record());
    }
}

void Documento::scriveTestata(Salvataggio& s) {
    const QStringList colonneTestata = colonne(db_, QStringLiteral("FattureCli"));
    imposta(s.testata, QStringLiteral("TipoDoc"), s.tipoDoc);
    if (s.nuovo) {
        inserisce(db_, QStringLiteral("FattureCli"), colonneTestata, s.testata);
        imposta(s.testata, QStringLiteral("ID"),
                ge_.UltimoValore(db_, QStringLiteral("FattureCli"), QStringLiteral("ID"), QStringLiteral("NumDoc"),
                                 s.numero, QStringLiteral("Anno"), s.anno, QStringLiteral("TipoDoc"), s.tipoDoc));
        return;
    }
    QStringList nomi;
    QVariantList valori;
    valoriPerColonne(colonneTestata, s.testata, nomi, valori);
    valori << s.memorizzato << s.anno << s.tipoDoc;
    db_.Execute(QStringLiteral("UPDATE FattureCli SET ") + nomi.join(QStringLiteral(" = ?, ")) +
                    QStringLiteral(" = ? WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                valori);
    // The delivery notes this invoice took follow a number changed by hand.
    if (s.numero != s.memorizzato && tipo_.fattura()) {
        const BolleDellaFattura prese = bolleDellaFattura(s.tipoDoc, s.memorizzato, s.anno, s.cliFor);
        db_.Execute(QStringLiteral("UPDATE FattureCli SET Fattura = ?, TipoFattura = ?, AnnoFattura = ? WHERE ") +
                        prese.condizione + kSoloBolle,
                    QVariantList{s.numero, s.tipoDoc, s.anno} + prese.valori + QVariantList{kBolla});
    }
}

// Each delivery note put into the invoice is marked with its number; one deleted meanwhile is told and passed over.
void Documento::segnaBolleFatturate(Salvataggio& s) {
    for (const BollaFatturata& b : bolle_) {
        if (!bollaControllata(b) &&
            !esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?"),
                    {b.NumDoc, b.TipoDoc, b.Anno})) {
            s.avvisi << QStringLiteral("non esiste più il ddt ") + QString::number(b.NumDoc);
            continue;
        }
        db_.Execute(
            QStringLiteral("UPDATE FattureCli SET Fattura = ?, TipoFattura = ?, AnnoFattura = ? WHERE NumDoc = ? "
                           "AND TipoDoc = ? AND Anno = ?"),
            {s.numero, s.tipoDoc, s.anno, b.NumDoc, b.TipoDoc, b.Anno});
    }
}

// Stored: the model now holds the document as it was written, unless a trial run is to roll it back.
void Documento::tieneRegistrato(Salvataggio& s, bool prova) {
    numeroSalvato_ = s.numero;
    esito_.NumDoc = s.numero;
    esito_.Articolo = s.articolo;
    esito_.TestoContabile = s.testoContabile;
    esito_.ScadenzeMantenute = s.mantenute;
    if (prova)
        return;
    testata_ = s.testata;
    righe_ = std::move(s.righe);
    numeroMemorizzato_ = s.numero;
    nuovoDocumento_ = false;
    bolle_.clear();
    noteLette_ = {};
}

// The pages attached to the document are filed under its type and party.
void Documento::archiviaDocumento(const Salvataggio& s) {
    const QString soggetto = s.tipoDoc + QLatin1Char(' ') + tipo_.Descrizione;
    QString parole =
        QStringLiteral("Tipo documentto: ") + soggetto + QStringLiteral("\r\n") + s.cliFor + QLatin1Char(' ') +
        ge_.RicTabN(db_, s.cfp == ledger::kLatoFornitore ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"),
                    QStringLiteral("Cod"), s.cliFor, QStringLiteral("RagSoc1"))
            .toString() +
        QStringLiteral("\r\n");
    if (tipo_.TipoStampa == kMovimento)
        parole += QStringLiteral("Riferimenti carico: ") +
                  data(s.testata, "DtDocCarico").toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" n. ") +
                  testo(s.testata, "NumDocCarico") + QStringLiteral("\r\n");
    archiviaPagine(soggetto, parole);
}

// The notices the save collected, then (not in an automatic run) the "memorizzato" notice and the due-date editor.
void Documento::avvisiRegistrazione(const Salvataggio& s) {
    for (const QString& a : s.avvisi)
        informa(a);
    if (fatturazioneAutomatica_)
        return;
    informa(QStringLiteral("NumDoc ") + QString::number(s.numero) + QStringLiteral(" memorizzato\n") +
            s.testoContabile);
    esito_.ModificaScadenze =
        !s.riva.isEmpty() && ge_.RicTabN(db_, QStringLiteral("Pagamento"), QStringLiteral("Cod"),
                                         testo(s.testata, "Pagamento"), QStringLiteral("AggiornaScad"))
                                 .toBool();
    if (esito_.ModificaScadenze && modificaScadenze)
        modificaScadenze();
}

Esito Documento::elimina() {
    if (!lasciaRigaAperta())
        return Rifiuto{};
    if (!nuovoDocumento_)
        avvisoOrdiniScaricati();
    for (const RigaDocumento& r : righe_) {
        if (Esito e = lottoUsato(db_, r.NL1))
            return e;
        if (r.NL3 != 0)
            informa(
                QStringLiteral("Attenzione: si tratta di un movimento automatico di scarico componenti correlato ad "
                               "un carico a lotti: eliminandolo si perdono informazioni relative alla "
                               "rintracciabilità"));
    }
    if (!chiede(chi_, QStringLiteral("Conferma eliminazione DOCUMENTO ?")))
        return Rifiuto{};
    if (nuovoDocumento_) {
        pulisci();
        return std::nullopt;
    }

    const qint32 numero = numeroMemorizzato_;
    const int anno = intero(testata_, "Anno");
    const QString tipoDoc = tipo_.Cod;
    const QString riva = testo(testata_, "Riva");
    QString usato;
    if (ge_.HaRighe(QStringLiteral("contabilita"), QStringLiteral("FATTURECLI"), numero, {}, {}, false, nullptr,
                    &usato))
        return Rifiuto{usato};

    duedates::Scadenzario scadenze(ge_, interlocutore());
    scadenze.Apre();
    QString testoContabile;
    const auto elimina = [&]() -> Esito {
        // The lots are read again where no other save can draw on them meanwhile.
        for (const RigaDocumento& r : righe_)
            if (Esito e = lottoUsato(db_, r.NL1))
                return e;
        if (Esito e = ledger::ControllaEliminazioneRegistro(db_, riva, numero, anno))
            return e;
        testoContabile.clear();
        if (!riva.isEmpty()) {
            bool mantenute = false;
            ledger::Creamov(ge_, interlocutore())
                .EliminaArticoloFattura(db_, scadenze, riva, testoContabile, anno, tipoDoc, mantenute, numero);
        }
        aggiornamenti::riapreOrdini(db_, tipoDoc, numero, anno);
        aggiornamenti::riapreCommesse(db_, tipoDoc, numero, anno);
        db_.Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                    {numero, anno, tipoDoc});
        db_.Execute(QStringLiteral("DELETE FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                    {numero, anno, tipoDoc});
        // The delivery notes it took can be invoiced again.
        if (tipo_.fattura()) {
            const BolleDellaFattura prese = bolleDellaFattura(tipoDoc, numero, anno, testo(testata_, "CliFor"));
            db_.Execute(QStringLiteral("UPDATE FattureCli SET Fattura = 0, TipoFattura = '', AnnoFattura = 0 WHERE ") +
                            prese.condizione + kSoloBolle,
                        prese.valori + QVariantList{kBolla});
        }
        return std::nullopt;
    };
    if (riva.isEmpty()) {
        quendal::TableLock lock(ge_, db_, QStringLiteral("FATTURECLI"), false);
        if (!lock.held())
            return Rifiuto{};
        corvasto::ScopedTransaction tx(*db_.engine());
        if (Esito e = elimina())
            return e;
        tx.commit();
        lock.commit();
    } else {
        // A posted document: its entry goes through the journal's gate, which asks before an entry of a closed year
        // is deleted and refuses a suspended-VAT invoice already moved to another register.
        if (Esito e = ledger::Scrittura::Esegue(ge_, db_, chi_, [&](ledger::Scrittura& w) -> Esito {
                if (Esito e = w.ControllaAnno(anno))
                    return e;
                return elimina();
            }))
            return e;
    }

    if (eliminaPagineArchivio)
        eliminaPagineArchivio();
    informa(QStringLiteral("NumDoc ") + QString::number(numero) + QStringLiteral(" eliminato") +
            (testoContabile.isEmpty() ? QString() : QStringLiteral("\n") + testoContabile));
    pulisci();
    return std::nullopt;
}

} // namespace documents

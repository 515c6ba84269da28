// The save and the deletion of a document: each one transaction under the numbering lock, so that the header, its
// rows, its journal entry with its due dates and the marks it leaves on other records are all written or none.
#include "Contabilita/documents/AggiornamentiDocumento.h"
#include "Contabilita/documents/Documento.h"
#include "Contabilita/documents/ImprontaDdt.h"
#include "Contabilita/documents/RigheDocumento.h"
#include "Contabilita/documents/TestoScadenze.h"
#include "Contabilita/duedates/Scadenzario.h"
#include "Contabilita/ledger/Creamov.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Contabilita/vatregisters/RegistroStampato.h"
#include "Contabilita/ledger/AnnoChiuso.h"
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
bool chiede(const Interlocutore& chi, const QString& domanda) {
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

Esito Documento::conferma() {
    if (nuovoDocumento_ && speseRibaDaProporre_) {
        const QString spesa = ge_.RicTabN(db_, QStringLiteral("Clienti"), QStringLiteral("Cod"),
                                          testo(testata_, "CliFor"), QStringLiteral("SpRiBa"))
                                  .toString()
                                  .trimmed();
        if (!spesa.isEmpty()) {
            if (rigaInModifica()) {
                if (!chiede(chi_, kRigaAperta))
                    return Rifiuto{};
                chiudeRiga();
            }
            if (chiede(chi_, QStringLiteral("inserisco le spese incasso riba"))) {
                nuovaRiga(false);
                RigaDocumento& r = rigaAperta();
                r.CodiceRiga = spesa;
                auto rs = db_.OpenRecordSet(
                    QStringLiteral("SELECT Descrizione, Prezzo, Conto, CodIva FROM CodiciRiga WHERE Cod = ?"), {spesa},
                    true);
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
                return e ? e : Esito(Rifiuto{});
            }
        }
    }
    if (Creamov::DataNonAmmessa(data(testata_, "Dt")))
        return Rifiuto{};
    calcolaTotali();
    // A credit note is posted by the sign of its amounts: with a positive total it would post as an invoice.
    if (tipo_.notaCredito() && totali_.TotFat > Money() && !chiede(chi_, kNotaCreditoPositiva))
        return Rifiuto{};
    // What a delivery note rarely means: asked, not refused.
    if (tipo_.TipoStampa == kBolla) {
        if (data(testata_, "Dt") > QDate::currentDate() &&
            !chiede(chi_, QStringLiteral("la data del documento è successiva alla data odierna: proseguo ?")))
            return Rifiuto{};
        const bool negativa =
            std::any_of(righe_.cbegin(), righe_.cend(), [](const RigaDocumento& r) { return r.Quantita < Money(); });
        if (testo(testata_, "CFP") == u"C" && negativa &&
            !chiede(chi_, QStringLiteral("ci sono righe con quantità negativa: proseguo ?")))
            return Rifiuto{};
    }
    if (scadenzePagamento && nuovoDocumento_ && tipo_.fattura())
        imposta(testata_, QStringLiteral("ScadPag"),
                TestoScadenze(ge_, db_, data(testata_, "Dt"),
                              totali_.TotFat - (importo(testata_, "RaImporto") + importo(testata_, "RaImporto2")),
                              testo(testata_, "Pagamento")));
    {
        const QScopedValueRollback scarico(scaricoInSalvataggio_, true);
        if (Esito e = registra())
            return e;
    }
    pulisci();
    numeroSalvato_ = esito_.NumDoc; // the open field shows it after the window is cleared
    return std::nullopt;
}

Esito Documento::registra() {
    ConsegneAccettate accettate;
    annoChiusoAccettato_ = false;
    for (;;) {
        QString domanda;
        domandaAnnoChiuso_ = false;
        Esito e = registraUnaVolta(accettate, domanda);
        if (domanda.isEmpty())
            return e;
        // Asked with no lock held; Yes saves again, reading once more what is left to deliver.
        if (!chiede(chi_, domanda))
            return Rifiuto{};
        if (domandaAnnoChiuso_)
            annoChiusoAccettato_ = true;
    }
}

// The order rows this document delivers, read under the save's lock: a row that would take an order row beyond what
// it still has to deliver (what other documents delivered meanwhile included) makes the save stop and ask. Empty
// when nothing needs asking, or when the user has already accepted as much delivered by others.
QString Documento::consegnaOltreOrdine(const QString& cfp, const QString& tipoDoc, qint32 memorizzato, int anno,
                                       ConsegneAccettate& accettate) const {
    if (cfp != u"C" && cfp != u"F")
        return {};
    const QString tabella = cfp == u"C" ? QStringLiteral("OrdiniCli_R") : QStringLiteral("OrdiniFor_r");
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

Esito Documento::registraUnaVolta(ConsegneAccettate& accettate, QString& domanda) {
    esito_ = EsitoRegistrazione{};
    if (rigaInModifica()) {
        if (!chiede(chi_, kRigaAperta))
            return Rifiuto{};
        chiudeRiga();
    }

    QVariantMap testata = testata_;
    const bool nuovo = nuovoDocumento_;
    const QString cliFor = testo(testata, "CliFor");
    const QString cfp = testo(testata, "CFP");
    const QString cs = testo(testata, "CS");
    const QString riva = testo(testata, "Riva");
    const QString tipoDoc = tipo_.Cod;
    const int anno = intero(testata, "Anno");
    calcolaTotali();

    if (cliFor.isEmpty())
        return Rifiuto{QStringLiteral("manca CLIENTE o FORNITORE")};
    if (opzione(ge_, QStringLiteral("MagObbligatorio"))) {
        if (magazzinoVisibile && testo(testata, "Mag").isEmpty())
            return Rifiuto{
                QStringLiteral("inserire il codice del ") +
                (cs == u"C" ? QStringLiteral("Magazzino da caricare") : QStringLiteral("Magazzino da scaricare"))};
        if (!tipo_.TipoDocScaricoDB.isEmpty() && nuovo && scaricoInSalvataggio_ &&
            ge_.RicTabN(db_, QStringLiteral("TipiFattureCli"), QStringLiteral("Cod"), tipo_.TipoDocScaricoDB,
                        QStringLiteral("Mag"))
                .toString()
                .trimmed()
                .isEmpty())
            return Rifiuto{QStringLiteral("inserire il codice del magazzino nel tipo documento ") +
                           tipo_.TipoDocScaricoDB};
    }
    if (flag(testata, "NVarAnPrec") && totali_.TotFat >= Money())
        return Rifiuto{QStringLiteral("E'stata spuntata la casella 'nota di variazione anni precedenti'\r\nse si "
                                      "tratta effettivamente di nota di variazione bisogna inserire il segno meno "
                                      "sugli importi")};
    if (!riva.isEmpty()) {
        const QString anagrafica = cfp == u"F" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
        if (ge_.RicTabN(db_, anagrafica, QStringLiteral("Cod"), cliFor, QStringLiteral("Conto"))
                .toString()
                .trimmed()
                .isEmpty())
            return Rifiuto{QStringLiteral("sull'anagrafica del cliente/fornitore ") + cliFor +
                           QStringLiteral(" non è inserito il conto riepilogativo")};
        if (const QString a =
                vatregisters::AvvisoDataRegistro(db_, riva, data(testata, "Dt"), nuovo ? 0 : numeroMemorizzato_);
            !a.isEmpty())
            informa(a);
        const bool ep = flag(testata, "Ep");
        if (!dataVuota(data(testata, "DtIncasso")) && (!ep || nuovo)) {
            imposta(testata_, QStringLiteral("DtIncasso"), Globale::Dt010180());
            return Rifiuto{ep ? QStringLiteral("Fatture in sospensione IVA: la data di incasso si dovrà impostare "
                                               "successivamente")
                              : QStringLiteral("la data incasso si imposta solo per le fatture in sospensione IVA"),
                           {{QStringLiteral("DtIncasso"), Globale::Dt010180()}}};
        }
        if (!nuovo && intero(testata, "Articolo") == 0)
            for (const char* ra : {"RaImporto", "RaImporto2"})
                if (!importo(testata, ra).isZero())
                    informa(QStringLiteral("Attenzione: se è stata modificata la RITENUTA bisogna anche rettificare "
                                           "manualmente il giroconto a 'ritenute subite a cliente'"));
        if (nuovo)
            for (const char* ra : {"RaCod", "RaCod2"}) {
                const QString cod = testo(testata, ra);
                if (cod.isEmpty())
                    continue;
                auto rs =
                    db_.OpenRecordSet(QStringLiteral("SELECT Conto, Causale FROM Ritenute WHERE Cod = ?"), {cod}, true);
                const bool completa = !rs->Eof() && !rs->value(QStringLiteral("Conto")).toString().isEmpty() &&
                                      !rs->value(QStringLiteral("Causale")).toString().isEmpty();
                rs->mClose();
                if (!completa)
                    informa(QStringLiteral("per la registrazione automatica del giroconto 'ritenute a cliente' e' "
                                           "necessario inserire contropartita e causale (dal menu "
                                           "'archivi'>'contabilita'>'ritenute') "));
            }
    }
    if (tipo_.TipoStampa == kBolla && cfp != u"C" && flag(testata, "Fatturo"))
        return Rifiuto{QStringLiteral("non si può inserire un fornitore in quanto si tratta di un ddt da fatturare")};

    // The due-date file joins the engine's connection before the transaction, so that its writes are part of it.
    Scadenzario proprie(ge_);
    Scadenzario& scadenze = scadenzeAperte_ ? *scadenzeAperte_ : proprie;
    scadenze.Apre();
    // A trial run of automatic invoicing keeps nothing: its own transaction, rolled back after the print.
    std::optional<corvasto::ScopedTransaction> prova;
    if (fatturazioneAutomatica_ && !fattureDefinitive)
        prova.emplace(*db_.engine());
    const QString tabellaBlocco = riva.isEmpty() ? QStringLiteral("FATTURECLI") : QStringLiteral("ARTICOLI");
    // Saved inside the save of the document it unloads for: that one's lock, when the same, already covers it.
    std::optional<quendal::TableLock> lock;
    if (tabellaBlocco != bloccoTenuto_) {
        lock.emplace(ge_, db_, tabellaBlocco, false);
        if (!lock->held())
            return Rifiuto{};
    }
    corvasto::ScopedTransaction tx(*db_.engine());

    // Numbers typed or kept are checked here, where no other workstation can take them meanwhile.
    const qint32 memorizzato = numeroMemorizzato_;
    qint32 numero = intero(testata, "NumDoc");
    if (!nuovo && numero == 0)
        numero = memorizzato;
    if (!nuovo &&
        !esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                {memorizzato, anno, tipoDoc}))
        return Rifiuto{QStringLiteral("il documento è stato eliminato da un'altra postazione")};
    if (numero != 0 && numero != memorizzato) {
        if (esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                   {numero, anno, tipoDoc}))
            return Rifiuto{QStringLiteral("è stato forzato un numero documento già esistente")};
        QString usato;
        if (!nuovo && ge_.HaRighe(QStringLiteral("contabilita"), QStringLiteral("FATTURECLI"), memorizzato, {}, {},
                                  false, nullptr, &usato))
            return Rifiuto{usato};
        if (!riva.isEmpty() &&
            esiste(db_, QStringLiteral("SELECT ID FROM Articoli WHERE NProt = ? AND Riva = ? AND Anno = ?"),
                   {numero, riva, anno}))
            return Rifiuto{QStringLiteral(
                "è stato forzato un numero documento già esistente (potrebbe trattarsi di una fattura registrata "
                "direttamente in 'registrazione fatture' e non emessa da 'emissione documenti' o di una fattura di un "
                "altro tipo documento e del medesimo rgistro iva)")};
    }

    if (Esito e = vatregisters::ControllaDataRegistro(ge_, db_, riva, data(testata, "Dt")))
        return e;
    // A document that posts into a year already closed asks first.
    if (!riva.isEmpty() && !annoChiusoAccettato_ && yearend::AnnoChiuso(db_, anno)) {
        domanda = yearend::DomandaAnnoChiuso(anno);
        domandaAnnoChiuso_ = true;
        return Rifiuto{};
    }

    // A delivery note put into this invoice may have been invoiced meanwhile by another workstation: it is never
    // invoiced twice. An automatic run bills exactly what its notes hold now: a note gone or changed since its rows
    // were copied refuses the invoice.
    const auto controllata = [this](const BollaFatturata& b) {
        return fatturazioneAutomatica_ && !b.impronta.isEmpty();
    };
    // Nothing written to the file since the notes were read for their copy: they hold what was copied, uninvoiced.
    const bool intatte = fatturazioneAutomatica_ && noteLette_ == corvasto::writeMark(db_);
    for (const BollaFatturata& b : bolle_) {
        qint32 fattura = 0;
        const QString nota = b.TipoDoc + QLatin1Char('/') + QString::number(b.NumDoc);
        if (controllata(b) && intatte)
            continue;
        if (controllata(b)) {
            const QByteArray ora = ImprontaDdt::leggi(db_, b.TipoDoc, b.NumDoc, b.Anno, &fattura);
            if (ora.isEmpty())
                return Rifiuto{QStringLiteral("non esiste più il ddt ") + nota};
            if (fattura == 0 && ora != b.impronta)
                return Rifiuto{QStringLiteral("il ddt ") + nota +
                               QStringLiteral(" è stato modificato da un'altra postazione: sarà fatturato in seguito")};
        } else {
            auto rs = db_.OpenRecordSet(
                QStringLiteral("SELECT Fattura FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?"),
                {b.NumDoc, b.TipoDoc, b.Anno}, true);
            if (!rs->Eof())
                fattura = rs->value(QStringLiteral("Fattura")).toInt();
            rs->mClose();
        }
        if (fattura != 0)
            return Rifiuto{QStringLiteral("il ddt ") + nota +
                           QStringLiteral(" è già stato fatturato con la fattura n.") + QString::number(fattura)};
    }

    domanda = consegnaOltreOrdine(cfp, tipoDoc, nuovo ? 0 : memorizzato, anno, accettate);
    if (!domanda.isEmpty())
        return Rifiuto{};

    QStringList avvisi;
    RigheDocumento righe = righe_;
    QString testoContabile;
    bool mantenute = false;
    qint32 articolo = 0;
    if (!riva.isEmpty()) {
        if (nuovo && numero == 0)
            numero = prossimoNumero(ge_, db_, tipoDoc, riva, anno);
        qint32 commessa = 0;
        if (!opzione(ge_, QStringLiteral("CommesseVecchioSistema")))
            for (const RigaDocumento& r : righe) {
                if (r.Commessa == 0)
                    continue;
                if (commessa != 0 && r.Commessa != commessa)
                    avvisi << QStringLiteral("E'stata fatturata più di una commessa: in contabilità viene trasportato "
                                             "il riferimento ad una sola commessa!");
                commessa = r.Commessa;
            }
        DocumentoContabile d;
        d.DocumentoNuovo = nuovo;
        d.GrigliaTotali = totali_.perConto;
        d.TotaliIva = totali_.perCodiceIva;
        d.Riva = riva;
        d.NProt = numero;
        d.Dt = data(testata, "Dt");
        d.Conto = cliFor;
        d.DtFat = d.Dt;
        d.NFat = numero;
        d.Pagamento = testo(testata, "Pagamento");
        d.RegistraPagamento = true;
        d.ScontoCassa = importo(testata, "ScontoCassa");
        d.Anno = anno;
        d.Ep = flag(testata, "Ep");
        d.DtIncasso = data(testata, "DtIncasso");
        d.TipoDoc = tipoDoc;
        d.PrezziIvati = tipo_.PrezziIvati;
        d.RaDescrizione = testo(testata, "RaDescrizione");
        d.RaImporto = importo(testata, "RaImporto");
        d.RaCod = testo(testata, "RaCod");
        d.RaDescrizione2 = testo(testata, "RaDescrizione2");
        d.RaImporto2 = importo(testata, "RaImporto2");
        d.RaCod2 = testo(testata, "RaCod2");
        d.NumDocMemorizzato = memorizzato;
        d.NVarAnPrec = flag(testata, "NVarAnPrec");
        d.Commessa = commessa;
        d.TipoOp = intero(testata, "TipoOp");
        d.Contr3000 = flag(testata, "Contr3000");
        // Refused (the engine has told why): the transaction rolls back whatever the engine already removed.
        articolo = Creamov(ge_).CreaArticoloFattura(db_, scadenze, d, testoContabile, mantenute);
        if (articolo == 0)
            return Rifiuto{};
        imposta(testata, QStringLiteral("Articolo"), articolo);
    } else if (nuovo && numero == 0) {
        numero = prossimoNumero(ge_, db_, tipoDoc, riva, anno);
    }
    imposta(testata, QStringLiteral("NumDoc"), numero);

    if (!nuovo) {
        aggiornamenti::riapreOrdini(db_, tipoDoc, memorizzato, anno);
        aggiornamenti::riapreCommesse(db_, tipoDoc, memorizzato, anno);
    }
    aggiornamenti::dopoRegistrazione(db_, righe, cfp, cs, nuovo, cliFor, prezziFornitore, avvisi);

    if (!nuovo) {
        // A load of this document numbered meanwhile by the save of a document unloading it keeps its number: the
        // work rows were read before it was given.
        QHash<qint32, qint32> progrMemorizzati;
        auto rs = db_.OpenRecordSet(QStringLiteral("SELECT NL1, Progr FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? "
                                                   "AND TipoDoc = ? AND NL1 <> 0 AND Progr <> 0"),
                                    {memorizzato, anno, tipoDoc}, true);
        for (; !rs->Eof(); rs->MoveNext())
            progrMemorizzati.insert(rs->value(QStringLiteral("NL1")).toInt(),
                                    rs->value(QStringLiteral("Progr")).toInt());
        rs->mClose();
        for (RigaDocumento& r : righe)
            if (r.Progr == 0 && r.NL1 != 0)
                r.Progr = progrMemorizzati.value(r.NL1, 0);
        db_.Execute(QStringLiteral("DELETE FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                    {memorizzato, anno, tipoDoc});
    }
    const QStringList colonneRighe = colonne(db_, QStringLiteral("FattureCli_r"));
    for (RigaDocumento& r : righe) {
        r.NumDoc = numero;
        r.Anno = anno;
        r.TipoDoc = tipoDoc;
        r.Dt = data(testata, "Dt");
        r.CliFor = cliFor;
        r.CFP = cfp;
        r.DtDocCarico = data(testata, "DtDocCarico");
        r.NumDocCarico = testo(testata, "NumDocCarico");
        r.CausaleMag = testo(testata, "CausaleMag");
        r.CS = cs;
        if (!magazzinoDaRiga || r.Mag.isEmpty())
            r.Mag = testo(testata, "Mag");
        inserisce(db_, QStringLiteral("FattureCli_r"), colonneRighe, r.record());
    }

    const QStringList colonneTestata = colonne(db_, QStringLiteral("FattureCli"));
    imposta(testata, QStringLiteral("TipoDoc"), tipoDoc);
    if (nuovo) {
        inserisce(db_, QStringLiteral("FattureCli"), colonneTestata, testata);
        imposta(testata, QStringLiteral("ID"),
                ge_.UltimoValore(db_, QStringLiteral("FattureCli"), QStringLiteral("ID"), QStringLiteral("NumDoc"),
                                 numero, QStringLiteral("Anno"), anno, QStringLiteral("TipoDoc"), tipoDoc));
    } else {
        QStringList nomi;
        QVariantList valori;
        valoriPerColonne(colonneTestata, testata, nomi, valori);
        valori << memorizzato << anno << tipoDoc;
        db_.Execute(QStringLiteral("UPDATE FattureCli SET ") + nomi.join(QStringLiteral(" = ?, ")) +
                        QStringLiteral(" = ? WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ?"),
                    valori);
        // The delivery notes this invoice took follow a number changed by hand.
        if (numero != memorizzato && tipo_.fattura()) {
            const BolleDellaFattura prese = bolleDellaFattura(tipoDoc, memorizzato, anno, cliFor);
            db_.Execute(QStringLiteral("UPDATE FattureCli SET Fattura = ?, TipoFattura = ?, AnnoFattura = ? WHERE ") +
                            prese.condizione + kSoloBolle,
                        QVariantList{numero, tipoDoc, anno} + prese.valori + QVariantList{kBolla});
        }
    }

    for (const BollaFatturata& b : bolle_) {
        if (!controllata(b) &&
            !esiste(db_, QStringLiteral("SELECT ID FROM FattureCli WHERE NumDoc = ? AND TipoDoc = ? AND Anno = ?"),
                    {b.NumDoc, b.TipoDoc, b.Anno})) {
            avvisi << QStringLiteral("non esiste più il ddt ") + QString::number(b.NumDoc);
            continue;
        }
        db_.Execute(
            QStringLiteral("UPDATE FattureCli SET Fattura = ?, TipoFattura = ?, AnnoFattura = ? WHERE NumDoc = ? "
                           "AND TipoDoc = ? AND Anno = ?"),
            {numero, tipoDoc, anno, b.NumDoc, b.TipoDoc, b.Anno});
    }

    if (nuovo && scaricoInSalvataggio_ && !tipo_.TipoDocScaricoDB.isEmpty())
        if (Esito e = scaricoDistintaBase(righe, tabellaBlocco, avvisi))
            return e;

    tx.commit();
    if (lock)
        lock->commit();

    // Stored: the model now holds the document as it was written.
    numeroSalvato_ = numero;
    esito_.NumDoc = numero;
    esito_.Articolo = articolo;
    esito_.TestoContabile = testoContabile;
    esito_.ScadenzeMantenute = mantenute;
    if (!prova) {
        testata_ = testata;
        righe_ = std::move(righe);
        numeroMemorizzato_ = numero;
        nuovoDocumento_ = false;
        bolle_.clear();
        noteLette_ = {};
    }
    if (!prova && archiviaPagine) {
        const QString soggetto = tipoDoc + QLatin1Char(' ') + tipo_.Descrizione;
        QString parole = QStringLiteral("Tipo documentto: ") + soggetto + QStringLiteral("\r\n") + cliFor +
                         QLatin1Char(' ') +
                         ge_.RicTabN(db_, cfp == u"F" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti"),
                                     QStringLiteral("Cod"), cliFor, QStringLiteral("RagSoc1"))
                             .toString() +
                         QStringLiteral("\r\n");
        if (tipo_.TipoStampa == kMovimento)
            parole += QStringLiteral("Riferimenti carico: ") +
                      data(testata, "DtDocCarico").toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" n. ") +
                      testo(testata, "NumDocCarico") + QStringLiteral("\r\n");
        archiviaPagine(soggetto, parole);
    }
    for (const QString& a : avvisi)
        informa(a);
    if (!fatturazioneAutomatica_) {
        informa(QStringLiteral("NumDoc ") + QString::number(numero) + QStringLiteral(" memorizzato\n") +
                testoContabile);
        esito_.ModificaScadenze =
            !riva.isEmpty() && ge_.RicTabN(db_, QStringLiteral("Pagamento"), QStringLiteral("Cod"),
                                           testo(testata, "Pagamento"), QStringLiteral("AggiornaScad"))
                                   .toBool();
        if (esito_.ModificaScadenze && modificaScadenze)
            modificaScadenze();
    }
    if (nuovo && !tipo_.mfTipo.isEmpty() && creaScontrino)
        creaScontrino();
    if (stampaDocumento)
        stampaDocumento();
    if (prova)
        prova->rollback();
    return std::nullopt;
}

Esito Documento::elimina() {
    if (rigaInModifica()) {
        if (!chiede(chi_, kRigaAperta))
            return Rifiuto{};
        chiudeRiga();
    }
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

    Scadenzario scadenze(ge_);
    scadenze.Apre();
    quendal::TableLock lock(ge_, db_, riva.isEmpty() ? QStringLiteral("FATTURECLI") : QStringLiteral("ARTICOLI"),
                            false);
    if (!lock.held())
        return Rifiuto{};
    corvasto::ScopedTransaction tx(*db_.engine());
    // The lots are read again where no other save can draw on them meanwhile.
    for (const RigaDocumento& r : righe_)
        if (Esito e = lottoUsato(db_, r.NL1))
            return e;
    if (Esito e = vatregisters::ControllaEliminazioneRegistro(db_, riva, numero, anno))
        return e;
    QString testoContabile;
    if (!riva.isEmpty()) {
        bool mantenute = false;
        Creamov(ge_).EliminaArticoloFattura(db_, scadenze, riva, testoContabile, anno, tipoDoc, mantenute, numero);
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
    tx.commit();
    lock.commit();

    if (eliminaPagineArchivio)
        eliminaPagineArchivio();
    informa(QStringLiteral("NumDoc ") + QString::number(numero) + QStringLiteral(" eliminato") +
            (testoContabile.isEmpty() ? QString() : QStringLiteral("\n") + testoContabile));
    pulisci();
    return std::nullopt;
}

} // namespace documents

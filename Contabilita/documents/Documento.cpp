// The document model's life and header: a new or a stored document put on show, the found events of the header
// fields, the notices they give.
#include "Contabilita/documents/Documento.h"

#include "Contabilita/ledger/Codici.h"
#include "Contabilita/paymentterms/RegoleRate.h"
#include "Corvasto/Mdb.h"
#include "Corvasto/TieneRecord.h"
#include "Corvasto/mField.h"
#include "Corvasto/mRecordSet.h"
#include "Globale/Globale.h"
#include "Mpu/TextPicture.h"
#include "OCX/common/Tipi.h"
#include "platform/Letterale.h"

namespace documents {

namespace {

using platform::s;

// The current row by column name, as the table declares them; a Null reads as its type's empty value.
QVariantMap recordCorrente(mRecordSet& rs) {
    // Past the end of the rows the map still holds one entry per column, each at its type's empty
    // value. An empty result therefore gives a complete blank record, which is how a new header
    // gets its fields.
    QVariantMap r;
    mFields& campi = rs.mFields();
    for (int i = 0; i < campi.Count(); ++i) {
        mField& f = campi.Item(i);
        const QVariant v = rs.Eof() ? QVariant() : f.Value();
        r.insert(f.Name(), v.isNull() ? corvasto::neutralValue(f.Type()) : v);
    }
    return r;
}

// A numeric option of section config of the company settings: "1" set, "0" or missing clear.
bool opzioneConfig(Globale& ge, const char* chiave) {
    return paymentterms::NumeroIniziale(ge.readinifile(s("config"), s(chiave), ge.dbx)) != 0;
}

} // namespace

Documento::Documento(Globale& ge, Mdb& db) : ge_(ge), db_(db), dataNuovoDocumento_(QDate::currentDate()) {}

// Going through pulisci lets go of the stored header this object may still hold in edit.
Documento::~Documento() {
    pulisci();
}

void Documento::informa(const QString& testo) const {
    if (chi_.avvisa)
        chi_.avvisa(testo);
}

// Clears what belongs to the document, not what belongs to the run: the Interlocutore, the date
// for new documents, the automatic invoicing and batch flags and the window's options stay for the
// next one. The result of the last save stays too, so it can be read after the document is
// cleared. A new member that describes the document must be reset here, or it leaks into the next
// document opened.
void Documento::pulisci() {
    if (testataTenuta_) {
        testataTenuta_->mClose(); // drops the edit: the header is free for other workstations
        testataTenuta_.reset();
    }
    tipo_ = TipoDocumento();
    testata_.clear();
    righe_.clear();
    rigaAperta_.reset();
    rigaNuova_ = false;
    posiApertura_ = 0;
    rigaBloccata_ = false;
    prezzoDaDove_.clear();
    // Work row numbers restart with each document, so a Num kept from the former one may name a
    // different row afterwards.
    ultimoNum_ = 0;
    totali_ = TotaliDocumento();
    bolle_.clear();
    ultimaDestinazione_.clear();
    noteLette_ = {};
    bolleDaFatturare_.clear();
    aperto_ = false;
    nuovoDocumento_ = false;
    speseRibaDaProporre_ = false;
    codEsenzIvaCliente_.clear();
    testoPagamento_.clear();
    destinazioniCliente_ = false;
    ritenutaCalcolata_[0].reset();
    ritenutaCalcolata_[1].reset();
    numeroSalvato_ = 0;
    numeroMemorizzato_ = 0;
}

// The type is read before anything is cleared, so an unknown code is refused with the document on
// show left as it was.
quendal::Esito Documento::nuovo(const QString& cod) {
    TipoDocumento t = TipoDocumento::leggi(db_, cod);
    if (!t.esiste)
        return quendal::Rifiuto{QStringLiteral("tipo documento inesistente: ") + cod};
    pulisci();
    tipo_ = std::move(t);
    nuovoDocumento_ = true;
    // The condition matches no row; the query serves to get the columns of the table, so that the
    // header has every field of FattureCli at its empty value before the type's defaults are laid
    // over it.
    auto vuota = db_.OpenRecordSet(QStringLiteral("SELECT * FROM FattureCli WHERE 1 = 0"), true);
    testata_ = recordCorrente(*vuota);
    vuota->mClose();
    // The number stays 0 while the document is being written; numeroProposto tells which one it
    // would get, and the save assigns it.
    testata_[s("NumDoc")] = 0;
    testata_[s("Anno")] = ge_.Anno;
    testata_[s("TipoDoc")] = tipo_.Cod;
    testata_[s("CFP")] = tipo_.CFP;
    testata_[s("Riva")] = tipo_.Riva;
    testata_[s("Trasporto")] = tipo_.Trasporto;
    testata_[s("Aspetto")] = tipo_.Aspetto;
    testata_[s("Porto")] = tipo_.Porto;
    testata_[s("Fatturo")] = tipo_.Fatturo;
    testata_[s("DataOra")] = QDateTime::currentDateTime();
    testata_[s("Dt")] = dataNuovoDocumento_.isValid() ? dataNuovoDocumento_ : QDate::currentDate();
    testata_[s("Mag")] = tipo_.Mag;
    testata_[s("StampoDataOra")] = opzioneConfig(ge_, "StampoDataOra");
    // Needs nuovoDocumento_ already true and the blank header already in place: the description of
    // the causal is copied on new documents alone, and a later assignment of testata_ would wipe
    // it.
    impostaCausaleTrasporto(tipo_.CodiceCausaleTrasporto);
    impostaDefaultTipo();
    if (!tipo_.TipoDocScaricoDB.isEmpty()) {
        const QString descrizione =
            ge_.RicTabN(db_, s("TipiFattureCli"), s("Cod"), tipo_.TipoDocScaricoDB, s("Descrizione")).toString();
        informa(QStringLiteral("si tratta di un tipo documento che scarica automaticamente la distinta base\n"
                               "(verrà creato un documento di tipo ") +
                tipo_.TipoDocScaricoDB + u' ' + descrizione + u')');
    }
    aperto_ = true;
    calcolaTotali();
    return std::nullopt;
}

quendal::Esito Documento::apri(const QString& cod, qint32 numero, bool perRistampa) {
    TipoDocumento t = TipoDocumento::leggi(db_, cod);
    if (!t.esiste)
        return quendal::Rifiuto{QStringLiteral("tipo documento inesistente: ") + cod};
    // From here the former document is closed, whatever follows: its own held header is let go
    // before the new one is asked for, and a refusal below leaves no document open. An unknown
    // type, refused above, still leaves the former one on show.
    pulisci();
    auto rs = TieneRecord(db_, QStringLiteral("SELECT * FROM FattureCli WHERE Anno = ? AND TipoDoc = ? AND NumDoc = ?"),
                          QStringLiteral("Anno = ? AND TipoDoc = ? AND NumDoc = ?"), {ge_.Anno, cod, numero});
    // Not found, or held by another workstation (the user has been told): nothing is shown.
    if (!rs)
        return quendal::Rifiuto{};
    // Set before the party's found event below, which chooses what to do by the print kind of the
    // type.
    tipo_ = std::move(t);
    nuovoDocumento_ = false;
    numeroMemorizzato_ = numero;
    // The values are copied while rs still owns the record set; the next line hands it to
    // testataTenuta_, which keeps the header held until pulisci closes it.
    QVariantMap memorizzata = recordCorrente(*rs);
    testataTenuta_ = std::move(rs);
    if (memorizzata.value(s("CFP")).toString().isEmpty())
        memorizzata[s("CFP")] = tipo_.CFP;
    // The party's found event runs first; the stored values then win over anything it proposed.
    testata_ = memorizzata;
    // Since the header is put back right after, what remains of this call is what it keeps outside
    // the header: whether the customer has listed destinations and the customer's VAT exemption
    // code.
    impostaParte(memorizzata.value(s("CliFor")).toString());
    testata_ = memorizzata;
    if (testata_.value(s("DtIncasso")).toDate() == QDate(1999, 12, 30))
        testata_[s("DtIncasso")] = Globale::Dt010180();
    // Runs after the stored values are back, so the warehouse causal and its CS are those the type
    // has now, even when the stored header says otherwise.
    impostaDefaultTipo();
    if (!tipo_.TipoDocScaricoDB.isEmpty())
        informa(QStringLiteral("si tratta di un carico correlato ad uno scarico automatico di componenti"));
    avvisiDocumentoMemorizzato(perRistampa);
    leggeRighe();
    aperto_ = true;
    calcolaTotali();
    // Whether a stored withholding was computed or typed is not recorded, so it is told by
    // comparison, which needs the totals just calculated. If the current total gives 200.00 and
    // the header holds 200.00, the amount follows later changes; if the header holds 150.00, it is
    // taken as the user's and stays. A computed zero is left out, as it would prove nothing about
    // the field.
    for (int quale : {1, 2}) {
        const auto importo = importoRitenuta(quale);
        if (importo && !importo->isZero() &&
            brelano::comeImporto(testata_.value(s("RaImporto") + (quale == 2 ? s("2") : QString()))) == importo)
            ritenutaCalcolata_[quale - 1] = importo;
    }
    // The payment entry that the invoice's journal entry wrote.
    const qint32 articolo = testata_.value(s("Articolo")).toInt();
    if (articolo != 0) {
        const QString conto =
            ge_.RicTabN(db_, s("Movimenti"), s("Anno"), ge_.Anno, s("Conto"), s("NumDoc"), articolo, s("TipoRiga"), 9)
                .toString();
        if (!conto.isEmpty())
            informa(QStringLiteral("Questa fattura ha creato la registrazione del pagamento \n") + conto + u' ' +
                    ge_.RicTabN(db_, s("Conti"), s("Cod"), conto, s("Descrizione")).toString());
    }
    return std::nullopt;
}

// What a new and a stored document both take from the type and the company settings.
void Documento::impostaDefaultTipo() {
    testata_[s("CausaleMag")] = tipo_.CausaleMag;
    // An empty CS is what movimentaMagazzino reads as "this document moves no stock", so a type
    // without a causal must give an empty text here.
    testata_[s("CS")] =
        tipo_.CausaleMag.isEmpty()
            ? QString()
            : ge_.RicTabN(db_, s("CausaliMag"), s("Cod"), tipo_.CausaleMag, s("CS")).toString().toUpper();
    // Each document opened starts again from the company setting: a choice made on the former
    // document is lost unless salvaScadenzePagamento stored it.
    scadenzePagamento = opzioneConfig(ge_, "ScadenzePagamento");
    speseRibaDaProporre_ = tipo_.fattura();
}

void Documento::avvisiDocumentoMemorizzato(bool perRistampa) {
    const QString riva = testata_.value(s("Riva")).toString();
    // A type without a VAT register leaves here too, so it gets neither the register notice nor
    // the journal one.
    if (perRistampa || fatturazioneAutomatica_ || riva.isEmpty())
        return;
    // The last number printed on this register for the document's own year. With 120 as the last
    // printed, document 120 gives the notice and 121 does not; where nothing was printed the value
    // converts to 0 and no positive number is caught.
    const qint64 ultimoStampato = ge_.UltimoValore(db_, s("UltProtStRegIva"), s("UltProtSt"), s("Riva"), riva,
                                                   s("Anno"), testata_.value(s("Anno")))
                                      .toLongLong();
    if (testata_.value(s("NumDoc")).toLongLong() <= ultimoStampato)
        informa(QStringLiteral("documento già stampato su registro iva"));
    const QDate ultimaLibro = ge_.UltimoValore(db_, s("UltimaDataLibro"), s("Dt")).toDate();
    // A document dated the same day as the last printed journal date gives no notice; an earlier
    // one does. With no valid printed date there is nothing to compare.
    if (ultimaLibro.isValid() && testata_.value(s("Dt")).toDate() < ultimaLibro)
        informa(QStringLiteral("data registrazione contabile antecedente all'ultima data già stampata su libro "
                               "giornale"));
}

// Appends to righe_ and counts on from ultimoNum_, so it relies on pulisci having emptied both.
// The key comes from the header, which must already hold the stored number, year and type.
void Documento::leggeRighe() {
    auto rs = db_.OpenRecordSet(
        QStringLiteral("SELECT * FROM FattureCli_r WHERE NumDoc = ? AND Anno = ? AND TipoDoc = ? ORDER BY Posi"),
        QVariantList{testata_.value(s("NumDoc")), testata_.value(s("Anno")), testata_.value(s("TipoDoc"))}, true);
    for (; !rs->Eof(); rs->MoveNext()) {
        RigaDocumento r = RigaDocumento::daRecord(recordCorrente(*rs));
        // Rows are numbered 1, 2, 3 in the order of Posi. Num is how the row operations name a
        // row, and is independent of the stored position.
        r.Num = ++ultimoNum_;
        righe_.push_back(std::move(r));
    }
    rs->mClose();
}

// A proposal, not a reservation: another workstation may take the number before the save, which
// chooses its own under the lock.
qint32 Documento::numeroProposto() const {
    if (!nuovoDocumento_)
        return 0;
    return prossimoNumero(ge_, db_, tipo_.Cod, tipo_.Riva, testata_.value(s("Anno")).toInt());
}

// ---------------------------------------------------------------- header

void Documento::settaDestinazione(const QStringList& indirizzo) {
    // The test sits here so that the callers can pass an address without asking: on a stored
    // document, or on a kind other than these two, the address in the header is left alone.
    if (!nuovoDocumento_ || (tipo_.TipoStampa != kBolla && tipo_.TipoStampa != kFattAcc))
        return;
    // The order is a contract with the callers, which pass six texts by position: two name lines,
    // street, postal code, town, province.
    static const char* const campi[] = {"RagSoc1Dest", "RagSoc2Dest",  "IndirizzoDest",
                                        "CapDest",     "LocalitaDest", "ProvDest"};
    // QStringList::value gives an empty text beyond the end, so a shorter list blanks the
    // remaining fields instead of keeping those of the former destination.
    for (int i = 0; i < 6; ++i)
        testata_[s(campi[i])] = indirizzo.value(i);
}

void Documento::impostaParte(const QString& cliFor) {
    // With delivery notes in the invoice a different code is dropped without a notice. The same
    // code in other letter case passes and runs the whole event again.
    if (!parteModificabile() && cliFor.compare(testata_.value(s("CliFor")).toString(), Qt::CaseInsensitive) != 0)
        return;
    testata_[s("CliFor")] = cliFor;
    // Cleared ahead of the early returns, so that neither an unknown code nor an automatic run
    // keeps the exemption of the former party.
    codEsenzIvaCliente_.clear();
    // In automatic invoicing the party code is written and nothing is taken from the party's
    // record, notices included.
    if (fatturazioneAutomatica_)
        return;
    const QString cfp = testata_.value(s("CFP")).toString();
    // Any side other than the customer's is looked up among the suppliers.
    const bool cliente = cfp == ledger::kLatoCliente;
    auto rs = db_.OpenRecordSet(cliente ? QStringLiteral("SELECT * FROM Clienti WHERE Cod = ?")
                                        : QStringLiteral("SELECT * FROM Fornitori WHERE Cod = ?"),
                                QVariantList{cliFor}, true);
    if (cliFor.isEmpty() || rs->Eof()) {
        rs->mClose();
        return; // no found event
    }
    const QVariantMap parte = recordCorrente(*rs);
    rs->mClose();
    auto valore = [&](const char* campo) { return parte.value(s(campo)); };
    auto testo = [&](const char* campo) { return valore(campo).toString(); };
    const QString& stampa = tipo_.TipoStampa;

    // A customer without listed destinations gets Destinazione 0, which makes the next step use
    // the address of the customer's own record. With a non-zero Destinazione the address written
    // by impostaDestinazione stays.
    destinazioniCliente_ = false;
    if (cliente && (stampa == kFattura || stampa == kFattAcc || stampa == kBolla)) {
        destinazioniCliente_ = ge_.Esiste(db_, s("Destinazioni_R"), s("Cod"), cliFor);
        if (!destinazioniCliente_)
            testata_[s("Destinazione")] = 0;
    }
    if (!cliente || testata_.value(s("Destinazione")).toInt() == 0)
        settaDestinazione({testo("RagSoc1Dest"), testo("RagSoc2Dest"), testo("IndirizzoDest"), testo("CapDest"),
                           testo("LocalitaDest"), testo("ProvDest")});

    // These are proposals, so they are made on new documents alone: a stored one keeps what it was
    // saved with even if the party's record has changed since.
    if (nuovoDocumento_) {
        if (stampa == kBolla || stampa == kScontrinoScarico) {
            testata_[s("Varie1")] = testo("VarieDdt1");
            testata_[s("Varie2")] = testo("VarieDdt2");
        }
        if (cliente) {
            impostaPagamento(testo("Pagamento"));
            if (!tipo_.PrezziIvati) // the cash discount is not used where prices include VAT
                testata_[s("ScontoCassa")] =
                    QVariant::fromValue(brelano::comeImporto(valore("ScCassa")).value_or(Money()));
            testata_[s("Agente")] = testo("Agente");
            if (stampa == kBolla || stampa == kFattAcc)
                impostaVettore(testo("Vettore"));
            if (tipo_.fattura()) {
                testata_[s("Varie1")] = testo("VarieFat1");
                testata_[s("Varie2")] = testo("VarieFat2");
                testata_[s("Ep")] = valore("EP").toBool();
                const QString ritenuta = testo("Ritenuta");
                // This sets the code and the description of the first withholding; its amount is
                // left to calcolaRitenuta.
                if (!ritenuta.isEmpty()) {
                    impostaRitenuta(1, ritenuta);
                    informa(QStringLiteral("Cliente soggetto a ritenuta ") + ritenuta);
                }
            }
            const Money fido = brelano::comeImporto(valore("Fido")).value_or(Money());
            if (!fido.isZero())
                informa(QStringLiteral("attenzione: sul cliente è indicato un fido di ") + fido.toItalian(2));
            // Comes after the party code is in the header, since the query reads both the code and
            // the date from there. A later change of the date needs another call to bring the list
            // up to date.
            aggiornaBolleDaFatturare();
        }
    }
    // The exemption is the party's on every priced customer document, stored ones included, so that rows added
    // while changing a stored invoice get it too.
    if (cliente && (tipo_.fattura() || (stampa == kBolla && testata_.value(s("Fatturo")).toBool())))
        codEsenzIvaCliente_ = testo("EsenzioneIva");
}

void Documento::aggiornaBolleDaFatturare() {
    bolleDaFatturare_.clear();
    // A note qualifies when it has no VAT register, is marked for invoicing and carries no invoice
    // number; COALESCE makes a Null count as none. The document's own date is included. The year
    // is not a condition, so notes of earlier years are listed, and Anno is kept with each because
    // numbers start again every year.
    auto bolle = db_.OpenRecordSet(
        QStringLiteral("SELECT NumDoc, Dt, TipoDoc, Destinazione, Anno FROM FattureCli WHERE CFP = 'C' AND CliFor = ? "
                       "AND COALESCE(Riva, '') = '' AND Fatturo <> 0 AND COALESCE(Fattura, 0) = 0 AND Dt <= ? "
                       "ORDER BY TipoDoc, NumDoc"),
        QVariantList{testata_.value(s("CliFor")), testata_.value(s("Dt"))}, true);
    for (; !bolle->Eof(); bolle->MoveNext())
        bolleDaFatturare_.push_back({bolle->value(s("TipoDoc")).toString(), bolle->value(s("NumDoc")).toInt(),
                                     bolle->value(s("Dt")).toDate(), bolle->value(s("Destinazione")).toInt(),
                                     bolle->value(s("Anno")).toInt()});
    bolle->mClose();
}

QStringList Documento::elencoBolleFatturate() const {
    QStringList righe{s("tipo numdoc  data          posi anno")};
    for (const BollaFatturata& b : bolle_) {
        // The values are numbered by their place in the picture below: five masks, five values.
        // The heading above is spaced by hand to match, so a change to the picture's widths must
        // be made there as well.
        tamrisk::FieldValues v;
        v.set(1, b.TipoDoc);
        v.set(2, b.NumDoc);
        v.set(3, b.Dt.toString(s("dd/MM/yy")));
        v.set(4, b.posizione);
        v.set(5, b.Anno);
        righe << tamrisk::formatPicture(s("$$  ######, $$$$$$$$ ##########, ####,"), v);
    }
    return righe;
}

QString Documento::testoEsenzioneIva() const {
    return codEsenzIvaCliente_.isEmpty()
               ? QString()
               : QStringLiteral("sul cliente è impostato il cod.esenz.IVA ") + codEsenzIvaCliente_;
}

void Documento::impostaDestinazione(qint32 posi) {
    // The position is kept even when the customer has no such destination; the address then stays
    // as it was.
    testata_[s("Destinazione")] = posi;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT * FROM Destinazioni_R WHERE Cod = ? AND Posi = ?"),
                                QVariantList{testata_.value(s("CliFor")), posi}, true);
    if (!rs->Eof()) {
        const QVariantMap d = recordCorrente(*rs);
        // Collected in the order settaDestinazione expects, from the columns of the destinations
        // table.
        QStringList indirizzo;
        for (const char* campo :
             {"RagSoc1Dest_R", "RagSoc2Dest_R", "IndirizzoDest_R", "CapDest_R", "LocalitaDest_R", "ProvDest_R"})
            indirizzo << d.value(s(campo)).toString();
        settaDestinazione(indirizzo);
    }
    rs->mClose();
}

void Documento::impostaPagamento(const QString& codice) {
    testata_[s("Pagamento")] = codice;
    testoPagamento_ = codice.isEmpty() ? QString() : ledger::Creamov(ge_).DescriveCodicePagamento(db_, codice);
}

void Documento::impostaVettore(const QString& codice) {
    testata_[s("CodiceVettore")] = codice;
    // The code is written on any document, the four carrier lines on new ones alone. An empty or
    // unknown code leaves the lines already there.
    if (!nuovoDocumento_ || codice.isEmpty())
        return;
    auto rs = db_.OpenRecordSet(QStringLiteral("SELECT Riga1, Riga2, Riga3, Riga4 FROM Vettori WHERE Cod = ?"),
                                QVariantList{codice}, true);
    if (!rs->Eof())
        for (int i = 1; i <= 4; ++i)
            testata_[QStringLiteral("Vettore%1").arg(i)] = rs->value(QStringLiteral("Riga%1").arg(i)).toString();
    rs->mClose();
}

void Documento::impostaCausaleTrasporto(const QString& codice) {
    testata_[s("CodiceCausaleTrasporto")] = codice;
    // An unknown code stays in its field, and the description, which the user may have written by
    // hand, is not touched.
    if (!nuovoDocumento_ || codice.isEmpty() || !ge_.Esiste(db_, s("CodiciCausaliTrasporto"), s("Cod"), codice))
        return;
    testata_[s("CausaleTrasporto")] =
        ge_.RicTabN(db_, s("CodiciCausaliTrasporto"), s("Cod"), codice, s("Descrizione")).toString();
}

void Documento::impostaAspetto(const QString& codice) {
    // Unlike the other look-ups the code itself is not kept: the field holds the description, on
    // stored documents too, and an unknown code leaves its text unchanged.
    if (ge_.Esiste(db_, s("Aspetto"), s("Cod"), codice))
        testata_[s("Aspetto")] = ge_.RicTabN(db_, s("Aspetto"), s("Cod"), codice, s("Descrizione")).toString();
}

void Documento::impostaRitenuta(int quale, const QString& codice) {
    // The second withholding uses the same column names with a 2 at the end: RaCod2,
    // RaDescrizione2, RaImporto2. Any other value of quale means the first.
    const QString suffisso = quale == 2 ? s("2") : QString();
    testata_[s("RaCod") + suffisso] = codice;
    const QString campoDescrizione = s("RaDescrizione") + suffisso;
    if (!testata_.value(campoDescrizione).toString().isEmpty() || !ge_.Esiste(db_, s("Ritenute"), s("Cod"), codice))
        return; // a description already there stays
    testata_[campoDescrizione] = ge_.RicTabN(db_, s("Ritenute"), s("Cod"), codice, s("Descrizione")).toString();
}

// Works from totali_, so the totals must be up to date. No code gives no value at all, while a
// code whose percentage cannot be read as an amount is calculated at zero.
std::optional<Money> Documento::importoRitenuta(int quale) const {
    const QString codice = testata_.value(s("RaCod") + (quale == 2 ? s("2") : QString())).toString();
    if (codice.isEmpty())
        return std::nullopt;
    const Money perc =
        brelano::comeImporto(ge_.RicTabN(db_, s("Ritenute"), s("Cod"), codice, s("Perc"))).value_or(Money());
    return ledger::Creamov::ImportoRitenuta(totali_.TotImponibile, perc);
}

void Documento::calcolaRitenuta(int quale) {
    if (const auto importo = importoRitenuta(quale)) {
        // The header and ritenutaCalcolata_ must receive the same amount: their being equal is
        // what later tells aggiornaRitenute that the user has not changed it. With no withholding
        // code both stay as they are.
        testata_[s("RaImporto") + (quale == 2 ? s("2") : QString())] = QVariant::fromValue(*importo);
        ritenutaCalcolata_[quale == 2 ? 1 : 0] = importo;
    }
}

// A computed withholding follows the taxable total, so that a save never posts one left behind by later rows or
// discounts; an amount the user wrote over it stays as written.
void Documento::aggiornaRitenute() {
    for (int quale : {1, 2}) {
        std::optional<Money>& calcolata = ritenutaCalcolata_[quale - 1];
        if (!calcolata)
            continue;
        const QString campo = s("RaImporto") + (quale == 2 ? s("2") : QString());
        // Say 200.00 was computed: while the header still says 200.00 it is recalculated on the
        // new total; once the user writes 150.00 the link is dropped and later totals leave it
        // alone, until calcolaRitenuta is asked for again.
        if (brelano::comeImporto(testata_.value(campo)) != calcolata) {
            calcolata.reset();
            continue;
        }
        calcolaRitenuta(quale);
    }
}

// ---------------------------------------------------------------- due-date print option

bool Documento::scadenzePagamentoVisibile() const {
    return tipo_.fattura() && testata_.value(s("CFP")).toString() != ledger::kLatoFornitore;
}

void Documento::impostaScadenzePagamento(bool v) {
    // On a kind that is not an invoice the option keeps the value read from the company settings.
    if (!tipo_.fattura())
        return;
    scadenzePagamento = v;
    if (!v)
        testata_[s("ScadPag")] = QString();
}

quendal::Esito Documento::salvaScadenzePagamento() {
    // Written as the "1" or "0" that opzioneConfig reads back when the next document is opened. If
    // the write fails the choice still holds for the document on show.
    if (!ge_.WritePrivateProfileStringx(s("config"), s("ScadenzePagamento"), scadenzePagamento ? s("1") : s("0"),
                                        ge_.dbx))
        return quendal::Rifiuto{QStringLiteral("Impostazioni NON salvate: impossibile scrivere il file ") + ge_.dbx};
    return std::nullopt;
}

} // namespace documents

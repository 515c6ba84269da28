// Delivery notes copied into an invoice, picked by hand, marked at the save and un-invoiced; the type check.
#include "Contabilita/deferred/BolleInFattura.h"
#include "Contabilita/documents/tests/SalvataggioFixture.h"

#include "Globale/tests/OtherWorkstationCompany.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

using documents_test::riga;
using ledger_test::M;

// What the other workstation writes, and to which note.
const char* const kScrittura = "BOLLE_SCRITTURA";
const char* const kNota = "BOLLE_NOTA";

class BolleInFatturaTest : public documents_test::SalvataggioFixture {
protected:
    void SetUp() override {
        SalvataggioFixture::SetUp();
        ge.Diritti = 99;
    }
    // A stored delivery note of the customer with the rows given.
    qint32 ddt(const char* cliFor, documents::RigheDocumento righe) { return salva("BC", cliFor, std::move(righe)); }
    documents::BollaDaFatturare bolla(qint32 n, int anno = 2024) {
        return {QStringLiteral("BC"), n, QDate(2024, 3, 15), 0, anno};
    }
    QStringList descrizioni() const {
        QStringList out;
        for (const auto& r : doc->righe())
            out << QString::number(r.Posi) + QLatin1Char(' ') + r.Descrizione;
        return out;
    }
    qint32 fatturaDi(qint32 nota) { return testata("BC", nota, "Fattura").toInt(); }
    // A new invoice of C1 that an automatic run builds from note `n`; `lettaPrima`: the note read ahead, as the run
    // reads it under its lock. False when the note was not copied.
    bool fatturaAutomatica(qint32 n, bool lettaPrima) {
        nuovo("FT", "C1");
        doc->setFatturazioneAutomatica(true);
        deferred::BolleInFattura bolle(ge, *db, *doc);
        bolle.automatica = true;
        doc->bolleFatturate().push_back({QStringLiteral("BC"), n, 2024, {}});
        if (lettaPrima)
            bolle.leggeNote(doc->bolleFatturate());
        const bool copiata = bolle.inserisceDdt(n, QStringLiteral("BC"), 2024);
        doc->calcolaTotali();
        return copiata;
    }
};

TEST_F(BolleInFatturaTest, TypeCheckFollowsTheRegisterAccount) {
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, Riva) VALUES ('F2', 'FATTURA', "
                               "'C', 'Z'), ('F3', 'FATTURA', 'C', 'NO')"));
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('Z', 'Senza conto', "
                               "'01', '')"));
    const QString rifiuto = QStringLiteral("per emettere le fatture che vengono contabilizzate è necessario inserire "
                                           "il conto iva da : menu->archivi->contabilità>registri iva");
    struct Caso {
        const char* tipo;
        bool passa;
    };
    for (const Caso& c : {Caso{"BC", true}, Caso{"FT", true}, Caso{"F2", false}, Caso{"F3", false}}) {
        const auto e = deferred::ControlloTipoDocumento(ge, *db, QString::fromLatin1(c.tipo));
        EXPECT_EQ(!e.has_value(), c.passa) << c.tipo;
        if (e) {
            EXPECT_EQ(e->messaggio, rifiuto);
        }
    }
    db->Execute(QStringLiteral("UPDATE RegistriIva SET Conto = 'IVAZ' WHERE Cod = 'Z'"));
    EXPECT_FALSE(deferred::ControlloTipoDocumento(ge, *db, QStringLiteral("F2")));
}

TEST_F(BolleInFatturaTest, ReferenceTextByTypeSettings) {
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, NonStTipo, NDdt) VALUES "
                               "('B1', 'BOLLA', 'C', 1, ''), ('B2', 'BOLLA', 'C', 1, 'Vs. documento'), "
                               "('B3', 'BOLLA', 'C', 0, 'Documento di trasporto accompagnatorio n.')"));
    const QDate d(2024, 3, 5);
    EXPECT_EQ(deferred::RiferimentoDdt(ge, *db, "BC", 12, d), QStringLiteral("DDT n.BC/12 del 05/03/2024"));
    EXPECT_EQ(deferred::RiferimentoDdt(ge, *db, "B1", 12, d), QStringLiteral("DDT n.12 del 05/03/2024"));
    EXPECT_EQ(deferred::RiferimentoDdt(ge, *db, "B2", 12, d), QStringLiteral("Vs. documento 12 del 05/03/2024"));
    EXPECT_EQ(deferred::RiferimentoDdt(ge, *db, "B3", 12, d),
              QStringLiteral("Documento di trasporto accompagnatorio n. 12\r\ndel 05/03/2024"));
}

// Two notes picked into one invoice: reference rows and rows after the invoice's own, the note's header taken over,
// a second pick of the same note refused, and both notes marked with the invoice's number at the save.
TEST_F(BolleInFatturaTest, ManualPickCopiesRowsAndTheSaveMarksTheNotes) {
    const qint32 n1 = ddt("C1", {riga("A1", "2", "10"), riga("A1", "1", "5")});
    const qint32 n2 = ddt("C1", {riga("A1", "3", "4")});
    db->Execute(QStringLiteral("UPDATE FattureCli SET Agente = 'AG1' WHERE TipoDoc = 'BC' AND NumDoc = ?"), {n1});
    nuovo("FT", "C1", {riga("A1", "1", "1")});
    deferred::BolleInFattura bolle(ge, *db, *doc);
    domande.clear();
    ASSERT_TRUE(bolle.scegliBolla(bolla(n1)));
    EXPECT_TRUE(domande.last().endsWith(QStringLiteral("Inserisco sulla fattura ?")));
    EXPECT_EQ(doc->campo(QStringLiteral("Agente")).toString(), QStringLiteral("AG1"));
    ASSERT_TRUE(bolle.scegliBolla(bolla(n2)));

    const qint32 prima = static_cast<qint32>(doc->righe().size());
    avvisi.clear();
    EXPECT_FALSE(bolle.scegliBolla(bolla(n1)));
    EXPECT_EQ(static_cast<qint32>(doc->righe().size()), prima);
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi[0].endsWith(QStringLiteral("già inserito in fattura")));
    EXPECT_EQ(doc->bolleFatturate().size(), 2u);

    const QStringList d = descrizioni();
    ASSERT_EQ(d.size(), 6);
    EXPECT_EQ(d[1], QStringLiteral("20 DDT n.BC/") + QString::number(n1) + QStringLiteral(" del 15/03/2024"));
    EXPECT_EQ(d[2], QStringLiteral("30 articolo A1"));
    EXPECT_EQ(d[4], QStringLiteral("50 DDT n.BC/") + QString::number(n2) + QStringLiteral(" del 15/03/2024"));
    EXPECT_EQ(doc->righe()[5].Importo, M("12"));
    EXPECT_EQ(doc->totali().TotImponibile, M("38"));

    ASSERT_EQ(registra(), QString());
    const qint32 fattura = doc->esitoRegistrazione().NumDoc;
    EXPECT_EQ(fatturaDi(n1), fattura);
    EXPECT_EQ(fatturaDi(n2), fattura);
    expectBalanced(2024, testata("FT", fattura, "Articolo").toInt());
}

// Once a note of C1 is in the invoice its customer stays C1: the party's found event keeps it, and a header made to
// name C3 anyway is refused at the save, the note left to invoice. The list shows the note picked.
TEST_F(BolleInFatturaTest, APickedNoteFixesTheInvoicesCustomer) {
    const qint32 n = ddt("C1", {riga("A1", "2", "10")});
    nuovo("FT", "C1");
    EXPECT_TRUE(doc->parteModificabile());
    deferred::BolleInFattura(ge, *db, *doc).scegliBolla(bolla(n));
    EXPECT_FALSE(doc->parteModificabile());
    EXPECT_EQ(doc->elencoBolleFatturate(),
              (QStringList{QStringLiteral("tipo numdoc  data          posi anno"),
                           QStringLiteral("BC  %1  15/03/24          0  2024 ").arg(n, 6)}));

    doc->impostaParte(QStringLiteral("C3"));
    EXPECT_EQ(doc->campo(QStringLiteral("CliFor")).toString(), QStringLiteral("C1"));

    doc->testata()[QStringLiteral("CliFor")] = QStringLiteral("C3");
    EXPECT_EQ(registra(),
              QStringLiteral("il ddt BC/%1 è del cliente C1: non può essere fatturato al cliente C3").arg(n));
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(fatturaDi(n), 0);
}

// With "Stampo destinazione dei ddt" each hand pick (a filler of its own, as the window makes one a pick) writes a
// destination row when the destination changes: notes to A, A, B, none give A once and B.
TEST_F(BolleInFatturaTest, HandPickedNotesBringTheirDestinationRowsOncePerDestination) {
    db->Execute(QStringLiteral("INSERT INTO Destinazioni_R (Cod, Posi, CodDest) VALUES ('C1', 1, 'NORD'), ('C1', 2, "
                               "'SUD')"));
    std::vector<qint32> note;
    for (int d : {1, 1, 2, 0}) {
        note.push_back(ddt("C1", {riga("A1", "1", "10")}));
        db->Execute(QStringLiteral("UPDATE FattureCli SET Destinazione = ?, RagSoc1Dest = ? WHERE TipoDoc = 'BC' AND "
                                   "NumDoc = ?"),
                    {d, d ? QStringLiteral("Magazzino %1").arg(d) : QString(), note.back()});
    }
    const QString nord = QStringLiteral("  DEST.NORD\r\n  Magazzino 1"),
                  sud = QStringLiteral("  DEST.SUD\r\n  Magazzino 2");
    for (bool stampa : {true, false}) {
        SCOPED_TRACE(stampa);
        nuovo("FT", "C1");
        doc->stampaDestinazioneDdt = stampa;
        for (qint32 n : note)
            ASSERT_TRUE(deferred::BolleInFattura(ge, *db, *doc).scegliBolla(bolla(n)));
        const QStringList d = descrizioni();
        EXPECT_EQ(d.filter(QStringLiteral("DEST.")),
                  stampa ? (QStringList{QStringLiteral("10") + u' ' + nord, QStringLiteral("60") + u' ' + sud})
                         : QStringList{});
    }
}

TEST_F(BolleInFatturaTest, NotesThatCannotBeInvoicedAreReported) {
    const qint32 senzaPrezzo = ddt("C1", {riga("A1", "2", "0"), riga("A1", "0", "0")});
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Dt, CFP, CliFor, Fatturo) VALUES "
                               "(2024, 900, 'BC', '2024-03-01', 'C', 'C1', 1)"));
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    bolle.automatica = true;

    EXPECT_FALSE(bolle.inserisceDdt(senzaPrezzo, QStringLiteral("BC"), 2024));
    ASSERT_EQ(bolle.motivi().size(), 1); // the description row (quantity 0) raises nothing
    EXPECT_EQ(bolle.motivi()[0], QStringLiteral("attenzione : sul ddt n.") + QString::number(senzaPrezzo) +
                                     QStringLiteral("\nA1\narticolo A1\nManca Prezzo"));

    EXPECT_FALSE(bolle.inserisceDdt(900, QStringLiteral("BC"), 2024));
    EXPECT_EQ(bolle.motivi(), QStringList{QStringLiteral("ddt n.900 non ci sono righe")});
    EXPECT_FALSE(bolle.inserisceDdt(901, QStringLiteral("BC"), 2024));
    EXPECT_EQ(bolle.motivi(), QStringList{QStringLiteral("non esiste più il ddt BC/901")});
}

TEST_F(BolleInFatturaTest, GiftRowsGiveOneReversalOnTheLastGiftAccount) {
    db->Execute(QStringLiteral("INSERT INTO CodiciIva (Cod, Descrizione, Perc) VALUES ('OM', 'omaggi', 0)"));
    auto g1 = riga("A1", "2", "10", "22", "OMAGGI1");
    auto g2 = riga("A1", "1", "5", "22", "OMAGGI2");
    g1.Omaggio = g2.Omaggio = true;
    const qint32 n = ddt("C1", {g1, riga("A1", "1", "7"), g2});
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    // The question's default answer is Yes: it goes to whoever answers so.
    rows::Interlocutore chi = doc->interlocutore();
    QStringList conSi;
    chi.chiedeSi = [&](const QString& d) {
        conSi << d;
        return true;
    };
    doc->setInterlocutore(chi);
    domande.clear();
    ASSERT_TRUE(bolle.inserisceDdt(n, QStringLiteral("BC"), 2024));
    EXPECT_EQ(conSi, QStringList{QStringLiteral("Sul ddt %1 ci sono righe contrassegnate come 'OMAGGIO': addebito "
                                                "l'iva in fattura?")
                                     .arg(n)});
    EXPECT_TRUE(domande.isEmpty()) << domande.join(u'|').toStdString();
    const auto& storno = doc->righe().back();
    EXPECT_EQ(storno.CodIva, QStringLiteral("OM"));
    EXPECT_EQ(storno.Conto, QStringLiteral("OMAGGI2"));
    EXPECT_EQ(storno.Importo, M("-25"));
    EXPECT_EQ(storno.Posi, 50);
}

// A note invoiced by another workstation while this invoice was being built is refused at the save, under the lock:
// nothing of the invoice is stored and the note keeps its invoice.
TEST_F(BolleInFatturaTest, ANoteInvoicedMeanwhileIsNeverInvoicedTwice) {
    const qint32 n1 = ddt("C1", {riga("A1", "1", "10")});
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    ASSERT_TRUE(bolle.scegliBolla(bolla(n1)));
    db->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = 77 WHERE TipoDoc = 'BC' AND NumDoc = ?"), {n1});
    EXPECT_EQ(registra(), QStringLiteral("il ddt BC/%1 è già stato fatturato con la fattura n.77").arg(n1));
    EXPECT_EQ(documenti("FT"), 0);
    EXPECT_EQ(fatturaDi(n1), 77);
}

// Un-invoicing resets only the invoice customer's notes of the year, after two questions and with the right level.
TEST_F(BolleInFatturaTest, UninvoicingRestoresOnlyTheInvoiceNotes) {
    const qint32 n1 = ddt("C1", {riga("A1", "1", "10")});
    const qint32 altra = ddt("C3", {riga("A1", "1", "10")});
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    ASSERT_TRUE(bolle.scegliBolla(bolla(n1)));
    ASSERT_EQ(registra(), QString());
    const qint32 fattura = doc->esitoRegistrazione().NumDoc;
    // Another customer's note carrying the same number from another invoice series.
    db->Execute(QStringLiteral("UPDATE FattureCli SET Fattura = ? WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                {fattura, altra});

    const rows::Interlocutore chi = doc->interlocutore();
    EXPECT_EQ(deferred::Sfattura(ge, *db, chi, "FT", 0)->messaggio, QStringLiteral("impostare un numero fattura"));
    ge.Diritti = 10;
    EXPECT_TRUE(deferred::Sfattura(ge, *db, chi, "FT", fattura)
                    ->messaggio.endsWith(QStringLiteral("non ha i diritti per questa operazione")));
    ge.Diritti = 99;
    domande.clear();
    risposte = {true, false};
    EXPECT_TRUE(deferred::Sfattura(ge, *db, chi, "FT", fattura)->messaggio.isEmpty());
    EXPECT_EQ(fatturaDi(n1), fattura);
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[1], QStringLiteral("elenco ddt che verrano sfatturati (numero/tipodoc)\r\n") +
                              QString::number(n1) + QStringLiteral("/BC    \r\nproseguo"));

    avvisi.clear();
    EXPECT_FALSE(deferred::Sfattura(ge, *db, chi, "FT", fattura));
    EXPECT_EQ(fatturaDi(n1), 0);
    EXPECT_EQ(fatturaDi(altra), fattura);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("sfatturazione eseguita")});
    EXPECT_EQ(deferred::Sfattura(ge, *db, chi, "FT", fattura)->messaggio,
              QStringLiteral("non esistono ddt con il numero fattura ") + QString::number(fattura));
}

} // namespace

namespace {

// The merge of an invoice's rows: rows alike but for the quantity become one, the note references give way to one
// block listing the notes.
class RaggruppaRigheTest : public BolleInFatturaTest {
protected:
    static documents::RigaDocumento descrizione(const char* testo) {
        documents::RigaDocumento r;
        r.Descrizione = QString::fromUtf8(testo);
        return r;
    }
    static QString comeTesto(const documents::RigaDocumento& r) {
        return QStringList{r.CodiceRiga,
                           r.Descrizione,
                           r.Quantita.toString(0),
                           r.Prezzo.toString(0),
                           r.Sc1.toString(0),
                           QString::number(r.Ordine) + u'/' + QString::number(r.PosiOrdine),
                           r.CodPrCli,
                           r.Campo1.toString(0),
                           r.Importo.toString(0)}
            .join(u'|');
    }
    QStringList righe() const {
        QStringList out;
        for (const auto& r : doc->righe())
            out << comeTesto(r);
        return out;
    }
    void inserisce(deferred::BolleInFattura& bolle, std::initializer_list<qint32> note) {
        for (qint32 n : note) {
            doc->bolleFatturate().push_back({QStringLiteral("BC"), n, 2024, {}});
            bolle.inserisceDdt(n, QStringLiteral("BC"), 2024);
        }
    }
};

TEST_F(RaggruppaRigheTest, RowsAlikeButForQuantityMergeAndReferencesBecomeOneBlock) {
    auto cliente = riga("A1", "5", "10");
    cliente.CodPrCli = QStringLiteral("X9");
    cliente.Campo1 = M("3");
    auto scontata = riga("A1", "2", "10");
    scontata.Sc1 = M("10");
    // A note's own row that happens to read like a reference is no reference.
    const qint32 n1 = ddt("C1", {riga("A1", "5", "10"), cliente, riga("A1", "1", "12"), descrizione("Nota")});
    const qint32 n2 = ddt("C1", {riga("A1", "5", "10"), scontata, descrizione("Nota"), descrizione("DDT n. vostro")});
    db->Execute(QStringLiteral("UPDATE FattureCli SET Dt = '2024-03-02' WHERE TipoDoc = 'BC' AND NumDoc = ?"), {n2});
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    bolle.automatica = true;
    inserisce(bolle, {n1, n2});
    // Two rows of another order's rows stay apart from each other and from the notes' rows.
    auto o1 = riga("A1", "1", "10");
    o1.Ordine = 7;
    o1.PosiOrdine = 1;
    auto o2 = o1;
    o2.PosiOrdine = 2;
    bolle.scriveRiga(o1);
    bolle.scriveRiga(o2);

    ASSERT_TRUE(bolle.raggruppaRighe());
    const QString riferimento = QStringLiteral(" %1-15/03 %2-02/03").arg(n1).arg(n2);
    EXPECT_EQ(righe(), (QStringList{
                           QStringLiteral("|Nota|0|0|0|0/0||0|0"),
                           QStringLiteral("|DDT n. vostro|0|0|0|0/0||0|0"),
                           QStringLiteral("A1|articolo A1|15|10|0|0/0||0|150"),
                           QStringLiteral("A1|articolo A1|1|12|0|0/0||0|12"),
                           QStringLiteral("A1|articolo A1|2|10|10|0/0||0|18"),
                           QStringLiteral("A1|articolo A1|1|10|0|7/1||0|10"),
                           QStringLiteral("A1|articolo A1|1|10|0|7/2||0|10"),
                           QStringLiteral("|DDT n.|0|0|0|0/0||0|0"),
                           QStringLiteral("|") + riferimento + QStringLiteral("|0|0|0|0/0||0|0"),
                       }));
    doc->calcolaTotali();
    EXPECT_EQ(doc->totali().TotImponibile, M("200"));
}

TEST_F(RaggruppaRigheTest, TheBlockListsThreeNotesALine) {
    std::vector<qint32> note;
    QStringList voci;
    for (int giorno : {2, 5, 9, 12}) {
        note.push_back(ddt("C1", {riga("A1", "1", "10")}));
        db->Execute(QStringLiteral("UPDATE FattureCli SET Dt = ? WHERE TipoDoc = 'BC' AND NumDoc = ?"),
                    {QDate(2024, 3, giorno), note.back()});
        voci << QStringLiteral(" %1-%2/03").arg(note.back()).arg(giorno, 2, 10, QLatin1Char('0'));
    }
    struct Caso {
        size_t quante;
        QStringList blocco;
    };
    for (const Caso& c : {Caso{1, {voci[0]}}, Caso{3, {voci[0] + voci[1] + voci[2]}},
                          Caso{4, {voci[0] + voci[1] + voci[2], voci[3]}}}) {
        nuovo("FT", "C1");
        deferred::BolleInFattura bolle(ge, *db, *doc);
        bolle.automatica = true;
        for (size_t i = 0; i < c.quante; ++i)
            inserisce(bolle, {note[i]});
        ASSERT_TRUE(bolle.raggruppaRighe());
        QStringList attese{QStringLiteral("10 articolo A1"), QStringLiteral("20 DDT n.")};
        for (const QString& b : c.blocco)
            attese << QString::number(10 * (attese.size() + 1)) + u' ' + b;
        EXPECT_EQ(descrizioni(), attese) << c.quante << " notes";
        EXPECT_EQ(doc->righe().front().Quantita, Money::fromUnits(static_cast<qint64>(c.quante)));
        doc->pulisci();
    }
}

TEST_F(RaggruppaRigheTest, AnInvoiceWithoutRowsIsLeftAlone) {
    nuovo("FT", "C1");
    deferred::BolleInFattura bolle(ge, *db, *doc);
    EXPECT_FALSE(bolle.raggruppaRighe());
    EXPECT_TRUE(doc->righe().empty());
}

} // namespace

namespace {

// An automatic run's invoice is saved only while its note, read again under the save's lock, holds what was copied:
// a note changed, gone or invoiced since is named and the invoice is not stored.
TEST_F(BolleInFatturaTest, AutomaticSaveRefusesANoteChangedSinceItWasCopied) {
    struct Caso {
        const char* come;
        const char* sql; // what another workstation did to the note meanwhile
        const char* rifiuto;
    };
    const Caso casi[] = {
        {"untouched", "", ""},
        {"row changed", "UPDATE FattureCli_r SET Quantita = 3 WHERE TipoDoc = 'BC' AND NumDoc = ?",
         "il ddt BC/%1 è stato modificato da un'altra postazione: sarà fatturato in seguito"},
        {"row added",
         "INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, Quantita, Prezzo, CodIva, Conto) VALUES "
         "(2024, ?, 'BC', 20, 'A1', 1, 10, '22', 'RICAVI')",
         "il ddt BC/%1 è stato modificato da un'altra postazione: sarà fatturato in seguito"},
        {"header changed", "UPDATE FattureCli SET Pagamento = 'XX' WHERE TipoDoc = 'BC' AND NumDoc = ?",
         "il ddt BC/%1 è stato modificato da un'altra postazione: sarà fatturato in seguito"},
        {"deleted", "DELETE FROM FattureCli WHERE TipoDoc = 'BC' AND NumDoc = ?", "non esiste più il ddt BC/%1"},
        {"invoiced", "UPDATE FattureCli SET Fattura = 77 WHERE TipoDoc = 'BC' AND NumDoc = ?",
         "il ddt BC/%1 è già stato fatturato con la fattura n.77"},
    };
    for (const Caso& c : casi) {
        const qint32 n = ddt("C1", {riga("A1", "2", "10")});
        const int fatture = documenti("FT");
        ASSERT_TRUE(fatturaAutomatica(n, false)) << c.come;
        if (*c.sql)
            db->Execute(QString::fromUtf8(c.sql), {n});
        EXPECT_EQ(registra(), QString::fromUtf8(c.rifiuto).arg(n)) << c.come;
        EXPECT_EQ(documenti("FT"), fatture + (*c.rifiuto ? 0 : 1)) << c.come;
        if (*c.rifiuto && std::string_view(c.come) != "invoiced") {
            EXPECT_EQ(fatturaDi(n), 0) << c.come;
        }
        doc->pulisci();
    }
}

// A run reads its notes once, inside the transaction that takes them; the save reads them again only when the file
// was written meanwhile. A change through this program's connection, or by another workstation (another copy of this
// test program, the DISABLED_ test below), is still refused.
TEST_F(BolleInFatturaTest, AutomaticSaveOfNotesReadAheadSeesEveryWorkstationsWrites) {
    struct Caso {
        const char* come;
        bool altraPostazione;
        const char* sql; // ?: the note's number
        const char* rifiuto;
    };
    const char* const modificata = "il ddt BC/%1 è stato modificato da un'altra postazione: sarà fatturato in seguito";
    const Caso casi[] = {
        {"untouched", false, "", ""},
        {"row changed here", false, "UPDATE FattureCli_r SET Quantita = 3 WHERE TipoDoc = 'BC' AND NumDoc = ?",
         modificata},
        {"row changed elsewhere", true, "UPDATE FattureCli_r SET Quantita = 3 WHERE TipoDoc = 'BC' AND NumDoc = ?",
         modificata},
        {"invoiced elsewhere", true, "UPDATE FattureCli SET Fattura = 77 WHERE TipoDoc = 'BC' AND NumDoc = ?",
         "il ddt BC/%1 è già stato fatturato con la fattura n.77"},
        {"another note written elsewhere", true,
         "UPDATE FattureCli SET Varie1 = 'x' WHERE TipoDoc = 'BC' AND NumDoc <> ?", ""},
    };
    for (const Caso& c : casi) {
        const qint32 n = ddt("C1", {riga("A1", "2", "10")});
        ddt("C1", {riga("A1", "1", "10")});
        const int fatture = documenti("FT");
        ASSERT_TRUE(fatturaAutomatica(n, true)) << c.come;
        if (*c.sql && !c.altraPostazione)
            db->Execute(QString::fromUtf8(c.sql), {n});
        if (*c.sql && c.altraPostazione) {
            auto variabili = testing_support::companyEnvironment(company);
            variabili.insert(QString::fromLatin1(kScrittura), QString::fromUtf8(c.sql));
            variabili.insert(QString::fromLatin1(kNota), QString::number(n));
            std::unique_ptr<QProcess> altra(testing_support::startOtherWorkstation(
                nullptr, QStringLiteral("AltraPostazioneScrive.DISABLED_Postazione"), variabili));
            ASSERT_TRUE(altra->waitForFinished(120000)) << c.come;
            ASSERT_EQ(altra->exitCode(), 0) << c.come << altra->readAll().toStdString();
        }
        EXPECT_EQ(registra(), QString::fromUtf8(c.rifiuto).arg(n)) << c.come;
        EXPECT_EQ(documenti("FT"), fatture + (*c.rifiuto ? 0 : 1)) << c.come;
        doc->pulisci();
    }
}

// The other workstation: one write to the company, then it ends.
TEST(AltraPostazioneScrive, DISABLED_Postazione) {
    testing_support::ScriptedDialogs dialogs;
    Globale ge;
    ASSERT_TRUE(testing_support::openOtherWorkstationCompany(ge));
    auto db = ge.E().OpenDatabase(ge.Db(QStringLiteral("contabilita")), &ge);
    db->Execute(qEnvironmentVariable(kScrittura), {qEnvironmentVariableIntValue(kNota)});
    db->mClose();
}

} // namespace

namespace {

// Two invoice series on two registers both hold number 1 of the customer: deleting one, or un-invoicing it, gives
// back only the notes that invoice took.
TEST_F(BolleInFatturaTest, NotesAreGivenBackByTheTypeAndYearOfTheirInvoice) {
    db->Execute(QStringLiteral("INSERT INTO RegistriIva (Cod, Descrizione, Tipo, Conto) VALUES ('W', 'Vendite bis', "
                               "'01', 'IVAW')"));
    db->Execute(QStringLiteral("INSERT INTO TipiFattureCli (Cod, Descrizione, Tipo, TipoStampa, CFP, Riva, Fatturo) "
                               "VALUES ('FX', 'Fattura bis', 'Fattura', 'FATTURA', 'C', 'W', 0)"));
    const qint32 n1 = ddt("C1", {riga("A1", "1", "10")}), n2 = ddt("C1", {riga("A1", "2", "10")});
    const auto fattura = [&](const char* tipo, qint32 nota) {
        nuovo(tipo, "C1", {riga("A1", "1", "10")});
        doc->bolleFatturate().push_back({QStringLiteral("BC"), nota, 2024, {}});
        EXPECT_EQ(registra(), QString());
        return doc->esitoRegistrazione().NumDoc;
    };
    ASSERT_EQ(fattura("FT", n1), 1);
    ASSERT_EQ(fattura("FX", n2), 1);
    EXPECT_EQ(testata("BC", n1, "TipoFattura").toString(), QStringLiteral("FT"));
    EXPECT_EQ(testata("BC", n2, "AnnoFattura").toInt(), 2024);

    apri("FX", 1);
    ASSERT_FALSE(doc->elimina().has_value());
    EXPECT_EQ(fatturaDi(n2), 0);
    EXPECT_EQ(fatturaDi(n1), 1);

    const auto fx = deferred::Sfattura(ge, *db, doc->interlocutore(), QStringLiteral("FX"), 1);
    ASSERT_TRUE(fx.has_value());
    EXPECT_EQ(fx->messaggio, QStringLiteral("non esistono ddt con il numero fattura 1"));
    EXPECT_EQ(fatturaDi(n1), 1) << "un-invoicing FX 1 leaves FT 1's note";
    ASSERT_FALSE(deferred::Sfattura(ge, *db, doc->interlocutore(), QStringLiteral("FT"), 1).has_value());
    EXPECT_EQ(fatturaDi(n1), 0);
}

} // namespace

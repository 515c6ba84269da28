// What the document window says about a chosen type, and where it lists the type's stored documents.
#include "Contabilita/documents/DescrizioneTipo.h"

#include "Contabilita/items/tests/DittaAperta.h"
#include "Corvasto/Connection.h"
#include "Corvasto/mRecordSet.h"

#include <sqlite3.h>

namespace {

using documents::descriveTipo;

// Checks the text and flags that descriveTipo derives from a document type's settings, and the
// queries that sorgenteDocumenti and sorgenteTipiDuplicazione supply for the lists. Each test
// inserts its own types, and documents where it needs them, over the causes, warehouse and parties
// planted by SetUp. It then compares the description through testo() or runs a returned query
// through colonna(). The last test instead walks a long list record by record and measures the
// work SQLite does for it.
class DescrizioneTipo : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // Codes used by the tests but absent here, such as XX, YY and C9, are absent on purpose:
        // they stand for references that lead nowhere.
        esegui({"INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VE', 'Vendita', 'S')",
                "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('PR', 'Produzione', 'C')",
                "INSERT INTO Magazzini (Cod, Descrizione) VALUES ('SEDE', 'Magazzino sede')",
                "INSERT INTO Clienti (Cod, RagSoc1) VALUES ('C1', 'Rossi srl')",
                "INSERT INTO Fornitori (Cod, RagSoc1) VALUES ('F1', 'Bianchi spa')"});
    }
    QString testo(const char* cod) { return descriveTipo(ge, *db, QString::fromLatin1(cod), anno).Testo; }
    // A Sorgente is a pair of SQL text and its parameters, opened as it is. Values are read as
    // text, so a party without a name comes out as an empty string and not as a missing entry.
    QStringList colonna(const documents::Sorgente& s, const char* campo) {
        auto rs = db->OpenRecordSet(s.first, s.second, true);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->value(QString::fromLatin1(campo)).toString();
        rs->mClose();
        return out;
    }
};

TEST_F(DescrizioneTipo, SettingsAreDescribedLineByLine) {
    esegui({"INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES ('NU', 'Nulla', 'FATTURA', 'C')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, CausaleMag, Mag) "
            "VALUES ('SL', 'Scarico', 'MOVIMENTO', 'F', 'VE', 'SEDE')",
            // Codes missing from their tables still give their line.
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, PrezziIvati, CausaleMag, Mag, TracciatoPersonal, "
            "Modulo, mfTipo) VALUES ('SC', 'SCONTRINOSCARICO', 'C', 1, 'XX', 'YY', 1, 'mio.mod', 'EP')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, CausaleMag, TipoDocScaricoDB) "
            "VALUES ('CP', 'Carico produzione', 'MOVIMENTO', 'F', 'PR', 'SL')"});
    // A code without a description keeps the space after it, as in "XX ". For CP the last lines
    // come from SL, the type it names in TipoDocScaricoDB: the warehouse SEDE is set on SL, while
    // CP has none of its own.
    const struct {
        const char* cod;
        const char* testo;
    } casi[] = {
        {"NU", "- nessuna movimentazione magazzino"},
        {"SL", "- causale movim. magazzino VE Vendita\r\n- magazzino SEDE Magazzino sede"},
        {"SC", "- con esposizione dei prezzi ivati e scorporo\r\n- causale movim. magazzino XX \r\n- magazzino YY \r\n"
               "- modello stampa personalizzato: mio.mod\r\n"
               "- funzione opzionale in versione BETA x collegare misuratore fiscale"},
        {"CP", "- causale movim. magazzino PR Produzione\r\n"
               "Questo tipo documento scarica automaticamente la distinta base:\r\ntipodoc SL Scarico\r\n"
               " causale movim. magazzino Vendita\r\n- magazzino SEDE Magazzino sede"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(testo(c.cod), QString::fromUtf8(c.testo)) << c.cod;
}

TEST_F(DescrizioneTipo, OtherTypesOnTheSameRegisterCountOnlyThisYearsDocuments) {
    esegui({"INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Riva) "
            "VALUES ('FT', 'Fattura', 'FATTURA', 'C', 'V')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Riva) "
            "VALUES ('FA', 'Fattura accompagnatoria', 'FATTACC', 'C', 'V')",
            "INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP, Riva) "
            "VALUES ('NC', 'Nota credito', 'FATTURA', 'C', 'V')"});
    // NC and FA already share register V in their settings, but without documents they are not
    // mentioned.
    EXPECT_EQ(testo("FT"), QStringLiteral("- fatture contabilizzate sul registro iva V\r\n"
                                          "- nessuna movimentazione magazzino"));
    // FT gets two documents and NC one in the current year, while the only FA document belongs to
    // the year before. The text for FT therefore names NC alone: FA falls out by year, and FT is
    // not listed as another type of its own register.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, Riva) VALUES (?, 1, 'FT', 'V'), "
                               "(?, 2, 'FT', 'V'), (?, 1, 'NC', 'V'), (?, 1, 'FA', 'V')"),
                {anno, anno, anno, anno - 1});
    EXPECT_EQ(testo("FT"), QStringLiteral("- fatture contabilizzate sul registro iva V\r\n"
                                          "- nessuna movimentazione magazzino\r\n"
                                          "- Altri tipi documento che contabilizzano le fatture sul registro iva V :\r\n"
                                          "NC Nota credito"));
}

TEST_F(DescrizioneTipo, TheKindDecidesTheLinksAndTheListOfDocuments) {
    esegui({"INSERT INTO TipiFattureCli (Cod, Descrizione, TipoStampa, CFP) VALUES ('FT', 'Fattura', 'FATTURA', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('FA', 'FATTACC', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('DT', 'BOLLA', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('SC', 'SCONTRINOSCARICO', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('MV', 'MOVIMENTO', 'F')"});
    // The two invoice kinds share a view, yet only FATTURA allows automatic invoicing.
    // SCONTRINOSCARICO counts for statistics although its documents are listed among the
    // movements, so the flags cannot be derived from the view.
    const struct {
        const char* cod;
        const char* vista;
        // The underscore is needed because auto is a keyword.
        bool auto_, statistiche, clienti;
    } casi[] = {
        {"FT", "Zfatturecli", true, true, true},      {"FA", "Zfatturecli", false, true, true},
        {"DT", "Zbollecli", false, false, false},     {"SC", "Zmovimentimag", false, true, false},
        {"MV", "Zmovimentimag", false, false, false},
    };
    for (const auto& c : casi) {
        const auto d = descriveTipo(ge, *db, QString::fromLatin1(c.cod), anno);
        SCOPED_TRACE(c.cod);
        EXPECT_TRUE(d.esiste);
        EXPECT_EQ(d.vista, QString::fromLatin1(c.vista));
        EXPECT_EQ(d.fatturazioneAutomatica, c.auto_);
        EXPECT_EQ(d.statistiche, c.statistiche);
        EXPECT_EQ(d.clienti, c.clienti);
    }
    EXPECT_EQ(descriveTipo(ge, *db, QStringLiteral("FT"), anno).captionImpostazioni,
              QStringLiteral("modifica impostazioni tipo documento:\r\nFattura"));
    // An unknown code is answered with esiste false, so callers can tell it from a type with few
    // settings.
    EXPECT_FALSE(descriveTipo(ge, *db, QStringLiteral("ZZ"), anno).esiste);
}

TEST_F(DescrizioneTipo, NumberListsHoldOnlyTheTypesDocumentsOfTheYearWithTheirParty) {
    esegui({"INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('DT', 'BOLLA', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('D2', 'BOLLA', 'C')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('DF', 'BOLLA', 'F')",
            "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('MV', 'MOVIMENTO', 'F')"});
    // Every document but number 2 tests one way of being left out or of lacking a name: 1 has a
    // customer not on file, 3 is from last year, 4 has another type, 5 belongs to a supplier and 6
    // is a movement. Number 2 is inserted before 1 so that the sorting shows.
    db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor) VALUES "
                               "(?, 2, 'DT', 'C', 'C1'), (?, 1, 'DT', 'C', 'C9'), (?, 3, 'DT', 'C', 'C1'), "
                               "(?, 4, 'D2', 'C', 'C1'), (?, 5, 'DF', 'F', 'F1'), (?, 6, 'MV', 'F', 'F1')"),
                {anno, anno, anno - 1, anno, anno, anno});
    // The code is passed in lower case and must still find the documents stored under DT.
    const auto bolle = documents::sorgenteDocumenti(QStringLiteral("Zbollecli"), anno, QStringLiteral("dt"));
    EXPECT_EQ(colonna(bolle, "NUMDOC"), (QStringList{"1", "2"}));
    // Document 1 stays in the list with an empty name: a party that cannot be found must not hide
    // its document.
    EXPECT_EQ(colonna(bolle, "RAGSOC"), (QStringList{"", "Rossi srl"}));
    EXPECT_EQ(colonna(documents::sorgenteDocumenti(QStringLiteral("Zbollecli"), anno, QStringLiteral("DF")), "RAGSOC"),
              QStringList{"Bianchi spa"});
    // A movement is not a delivery note, whatever its code.
    EXPECT_TRUE(colonna(documents::sorgenteDocumenti(QStringLiteral("Zbollecli"), anno, QStringLiteral("MV")), "NUMDOC")
                    .isEmpty());
    EXPECT_EQ(
        colonna(documents::sorgenteDocumenti(QStringLiteral("Zmovimentimag"), anno, QStringLiteral("MV")), "NUMDOC"),
        QStringList{"6"});
    // A quote in a type code is a value like any other.
    EXPECT_TRUE(colonna(documents::sorgenteDocumenti(QStringLiteral("Zbollecli"), anno, QStringLiteral("x' OR 1=1 --")),
                        "NUMDOC")
                    .isEmpty());
    // DF has the right print kind but the wrong party side, and MV fails on both. D2 comes first
    // although it was inserted after DT, so the list is sorted by code.
    EXPECT_EQ(colonna(documents::sorgenteTipiDuplicazione(QStringLiteral("BOLLA"), QStringLiteral("C")), "Cod"),
              (QStringList{"D2", "DT"}));
}


// The number list as its look-up grid walks it: opened with its first rows and count, in number order, every row's
// fields read from the first to the last and back to the first.
TEST_F(DescrizioneTipo, TheNumberListWalksItsDocumentsAPageAtATimeAndKeepsNoneItHasPassed) {
    esegui({"INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP) VALUES ('FT', 'FATTURA', 'C')"});
    const auto sorgente = documents::sorgenteDocumenti(QStringLiteral("Zfatturecli"), anno, QStringLiteral("FT"));
    // What SQLite does for the walk, in virtual machine steps: it grows with the documents, not with their square.
    qint64 passi = 0;
    // SQLite calls back when a statement finishes and passes the statement as the third argument.
    // The last argument of sqlite3_stmt_status resets the counter, so a statement that is run
    // again does not add its earlier steps a second time. The lambda captures nothing, as a C
    // callback requires, and gets the total through the context pointer.
    sqlite3_trace_v2(
        db->db()->handle(), SQLITE_TRACE_PROFILE,
        [](unsigned, void* conto, void* stmt, void*) {
            *static_cast<qint64*>(conto) +=
                sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_VM_STEP, 1);
            return 0;
        },
        &passi);
    int documenti = 0;
    // Extends the list to fino documents, walks it and returns the steps spent. The second call
    // adds only 501 to 2000 to the 500 already there, so numbers run from 1 without gaps, which
    // the comparison with letti + 1 relies on.
    const auto percorre = [&](int fino) {
        db->Execute(QStringLiteral("INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP, CliFor) WITH RECURSIVE "
                                   "n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                                   "SELECT ?, x, 'FT', 'C', 'C1' FROM n"),
                    {documenti + 1, fino, anno});
        documenti = fino;
        // Reset after the insert, so that filling the table does not count as part of the walk.
        passi = 0;
        auto rs = db->OpenRecordSetSorted(sorgente.first, sorgente.second, [](mRecordSet& r) {
            r.setFirstRows(32, true);
            return QStringLiteral("NUMDOC");
        });
        // The full count is expected straight after opening, although only the first 32 rows were
        // asked for.
        EXPECT_EQ(rs->StoredCount(), fino);
        int letti = 0;
        for (; !rs->Eof(); rs->MoveNext(), ++letti)
            EXPECT_EQ(rs->value(QStringLiteral("NUMDOC")).toInt(), letti + 1);
        EXPECT_EQ(letti, fino);
        // The first document's party renamed meanwhile: the rows passed were let go, and are read again.
        db->Execute(QStringLiteral("UPDATE Clienti SET RagSoc1 = ? WHERE Cod = 'C1'"),
                    {QStringLiteral("R%1").arg(fino)});
        // All documents belong to C1, so the new name must show on the first one. A row kept from
        // the first pass would still carry the old name.
        rs->MoveFirst();
        EXPECT_EQ(rs->value(QStringLiteral("RAGSOC")).toString(), QStringLiteral("R%1").arg(fino));
        // Closed before the total is returned, because a statement still in progress would not
        // have reported its steps yet.
        rs->mClose();
        return passi;
    };
    const qint64 pochi = percorre(500);
    const qint64 molti = percorre(2000);
    // Four times the documents should cost about four times the steps; work growing with the
    // square would cost about sixteen. The limit of 6 leaves room for fixed costs and still
    // separates the two.
    EXPECT_LT(molti, 6 * pochi) << pochi << " steps for 500 documents, " << molti << " for 2000";
    // The callback holds the address of the local passi, while the connection outlives this body,
    // so it has to be removed before the test returns. An ASSERT added above would return early
    // and skip this.
    sqlite3_trace_v2(db->db()->handle(), 0, nullptr, nullptr);
}

} // namespace

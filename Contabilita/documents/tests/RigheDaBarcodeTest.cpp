// Rows from the keyboard barcode reader and from a portable terminal's file.
#include "Contabilita/documents/RigheDaBarcode.h"

#include "Contabilita/documents/tests/DittaDocumenti.h"

#include <gtest/gtest.h>

namespace {

using documents::ImpostazioniBarcode;
using documents::Lettura;
using documents_test::m;

class Barcode : public documents_test::DittaDocumenti {
protected:
    void SetUp() override {
        DittaDocumenti::SetUp();
        esegui({
            "INSERT INTO CodiciRiga (Cod, Descrizione, UM, Barcode) VALUES ('P1', 'Farina', 'kg', '800111'), "
            "('P2', 'Zucchero', 'kg', '800222'), ('P3', 'Sale', 'kg', '800222')",
            "INSERT INTO FattureCli_r (TipoDoc, NumDoc, Anno, Dt, Posi, CodiceRiga, Quantita, CS, CFP, Lotto, NL1) "
            "VALUES ('DF', 1, 2024, '2024-02-01', 100, 'P1', 10, 'C', 'F', 'L1', 1)",
        });
        imp.parola = QStringLiteral("Lotto N.");
        imp.separatore = QStringLiteral(";");
    }
    void apre(const char* tipo, const char* parte) {
        ASSERT_FALSE(modello().nuovo(QLatin1String(tipo)));
        doc->impostaParte(QLatin1String(parte));
        avvisi.clear();
        domande.clear();
    }
    documents::FileBarcode leggi(const QByteArray& file) {
        return documents::LeggeFileBarcode(*db, file, imp.separatore, imp.perBarcode);
    }
    QStringList righe() const {
        QStringList l;
        for (const auto& r : doc->righe())
            l << r.CodiceRiga + QLatin1Char(' ') + r.Quantita.toString(4) + QLatin1Char(' ') + r.Lotto +
                     QLatin1Char(' ') + QString::number(r.NL2);
        return l;
    }
    ImpostazioniBarcode imp;
};

TEST_F(Barcode, TerminalFileInWindows1252WithCrOnlyLineEndsIsImported) {
    apre("DF", "F1"); // a supplier load: lots are loaded
    // "Lòtto" in code page 1252, CR-only line ends, an empty line, a final line without end, a field 4 ignored.
    const QByteArray file = "P1;2,5;L\xF2tto\rp2;1\r\rP2;3;L2;x\r"
                            "P1;1,25;";
    const auto f = leggi(file);
    ASSERT_FALSE(f.rifiuto) << f.rifiuto->messaggio.toStdString();
    ASSERT_EQ(f.righe.size(), 4u);
    EXPECT_EQ(f.righe[2].numero, 4); // the empty line counts
    EXPECT_EQ(documents::ImportaRigheFile(*doc, f.righe, imp), 4);
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("P1 2.5000 Lòtto 0"), QStringLiteral("p2 1.0000  0"),
                                    QStringLiteral("P2 3.0000 L2 0"), QStringLiteral("P1 1.2500  0")}));
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(u'|').toStdString();
    EXPECT_EQ(doc->righe()[0].Descrizione, QStringLiteral("Farina"));

    // The barcode field, a longer separator: a barcode of two items gives the first.
    imp.separatore = QStringLiteral("||");
    imp.perBarcode = true;
    const auto b = leggi("800222||4\r\n");
    ASSERT_FALSE(b.rifiuto);
    EXPECT_EQ(b.righe[0].codice, QStringLiteral("P2"));
}

TEST_F(Barcode, MalformedOrUnknownLineRefusesTheWholeFile) {
    apre("DT", "C1");
    struct Caso {
        const char* file;
        bool perBarcode;
        const char* messaggio;
    } casi[] = {
        {"P1;1\r\nP2;2\r\nP3\r\n", false,
         "il file non è compatibile\r\nriga 3 'P3;'\r\ncampo Quantità\r\n13 Tipo non corrispondente"},
        // The quantity is read before the code is looked up.
        {"P1;1\r\nZZ;due\r\n", false,
         "il file non è compatibile\r\nriga 2 'ZZ;due;'\r\ncampo Quantità\r\n13 Tipo non corrispondente"},
        {"P1;1\r\n\r\nZZ9;1;L1\r\n", false,
         "riga 3 'ZZ9;1;L1;'\r\nil codice 'ZZ9'\r\nnon esiste nell'archivio prodotti"},
        {"800111;1\r999;2\r", true, "riga 2 '999;2;'\r\nil codice a barre 999\r\nnon esiste nell'archivio prodotti"},
        // What the file holds is quoted readable: control characters escaped.
        {"P\x1b[2J\t1;1\r\n", false,
         "riga 1 'P\\x1b[2J\\t1;1;'\r\nil codice 'P\\x1b[2J\\t1'\r\nnon esiste nell'archivio "
         "prodotti"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        imp.perBarcode = c.perBarcode;
        const auto f = leggi(c.file);
        ASSERT_TRUE(f.rifiuto);
        EXPECT_EQ(f.rifiuto->messaggio, QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(f.righe.empty());
    }
    EXPECT_TRUE(doc->righe().empty());

    // A runaway line of a hundred thousand characters is quoted cut, not whole.
    const auto enorme = leggi(QByteArray(100000, 'X') + ";1\r");
    ASSERT_TRUE(enorme.rifiuto);
    EXPECT_LT(enorme.rifiuto->messaggio.size(), 300) << enorme.rifiuto->messaggio.left(300).toStdString();
    EXPECT_TRUE(enorme.rifiuto->messaggio.startsWith(QStringLiteral("riga 1 'XXXX")));
    EXPECT_EQ(enorme.rifiuto->messaggio.count(QChar(0x2026)), 2) << "the line and its code, each cut";

    // At most 32,767 lines.
    imp.perBarcode = false;
    QByteArray lunga(documents::kMaxRigheFile - 1, '\r');
    const auto piena = leggi(lunga + "P1;1\r");
    EXPECT_FALSE(piena.rifiuto) << piena.rifiuto->messaggio.toStdString();
    const auto f = leggi(lunga + "\rP1;1\r");
    ASSERT_TRUE(f.rifiuto);
    EXPECT_EQ(f.rifiuto->messaggio, QStringLiteral("il file non è compatibile\r\ncontiene 32.768 righe: se ne possono "
                                                   "leggere al massimo 32.767"));
    EXPECT_TRUE(f.righe.empty());
}

TEST_F(Barcode, FileRefusesAnUnloadWithoutLotAndAsksAboutALoadedLot) {
    // An unload by lot: a lot that cannot cover the row is told and the row left out, not written without its lot.
    apre("DT", "C1");
    imp.scaricoLotti = true;
    const auto f = leggi("P1;4;L1\rP1;7;L1\rP1;6;L1\r");
    ASSERT_FALSE(f.rifiuto);
    EXPECT_EQ(documents::ImportaRigheFile(*doc, f.righe, imp), 2);
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("P1 4.0000  1"), QStringLiteral("P1 6.0000  1")}));
    EXPECT_EQ(avvisi, QStringList{QStringLiteral(
                          "prodotto P1\r\nLotto=L1\r\n quantita 7 superiore alla riamenza del lotto 6")});

    // A load of a lot already loaded is asked about; no leaves the row out.
    doc->pulisci();
    apre("DF", "F1");
    EXPECT_EQ(documents::ImportaRigheFile(*doc, leggi("P1;1;L1\rP2;1;L1\r").righe, imp), 1);
    EXPECT_EQ(domande, QStringList{QStringLiteral("prodotto P1\r\nLotto L1 già caricato\nproseguo ugualmente")});
    EXPECT_EQ(righe(), QStringList{QStringLiteral("P2 1.0000 L1 0")});

    // Taking the import back leaves the rows that were there before.
    const qint32 segno = documents::UltimaPosizione(*doc);
    documents::ImportaRigheFile(*doc, leggi("P2;2\rP2;3\r").righe, imp);
    ASSERT_EQ(doc->righe().size(), 3u);
    documents::EliminaRigheImportate(*doc, segno);
    EXPECT_EQ(righe(), QStringList{QStringLiteral("P2 1.0000 L1 0")});
}

TEST_F(Barcode, KeyboardReadWritesOneRowPerCode) {
    apre("DT", "C1");
    EXPECT_EQ(documents::LeggeBarcode(*doc, imp, QStringLiteral("   "), m("1"), {}).esito, Lettura::Vuota);
    auto l = documents::LeggeBarcode(*doc, imp, QStringLiteral("zz"), m("1"), {});
    EXPECT_EQ(l.esito, Lettura::NonEsiste);
    EXPECT_EQ(l.descrizione, QStringLiteral("ZZ\r\nnon esiste"));
    l = documents::LeggeBarcode(*doc, imp, QStringLiteral(" p1 "), m("3"), {});
    EXPECT_EQ(l.esito, Lettura::Scritta);
    EXPECT_EQ(l.descrizione, QStringLiteral("P1\r\nFarina"));
    EXPECT_EQ(righe(), QStringList{QStringLiteral("P1 3.0000  0")});
    EXPECT_FALSE(doc->rigaInModifica());

    // With lots on an unload: a lot that does not cover the row leaves no row.
    imp.righeConLotti = true;
    l = documents::LeggeBarcode(*doc, imp, QStringLiteral("P1"), m("11"), QStringLiteral("L1"));
    EXPECT_EQ(l.esito, Lettura::Rifiutata);
    EXPECT_EQ(doc->righe().size(), 1u);
    EXPECT_FALSE(doc->rigaInModifica());
    EXPECT_EQ(documents::LeggeBarcode(*doc, imp, QStringLiteral("P1"), m("2"), QStringLiteral("L1")).esito,
              Lettura::Scritta);
    EXPECT_EQ(doc->righe().back().NL2, 1);
    EXPECT_EQ(doc->righe().back().Descrizione, QStringLiteral("Farina\r\nLotto N. L1"));
}

} // namespace

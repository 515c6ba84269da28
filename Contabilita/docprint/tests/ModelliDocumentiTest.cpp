// The shipped layouts of the sales documents and orders: the header below the letterhead picture, row columns that
// never print over each other, and every document kind read back from its PDF with its values whole and apart.
#include "Contabilita/docprint/tests/DocPrintFixture.h"
#include "Mpu/LayoutTemplate.h"
#include "testing/BuildPaths.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using docprint::RichiestaStampa;
using documents_test::m;

// Courier's advance is 0.6 of its size; a point is 0.3528 mm.
double larghezza(const tamrisk::ModelloCampo& c, qsizetype caratteri) {
    return double(caratteri) * c.Dimensione * 0.6 * 0.3528;
}

TEST(ModelliSpediti, TheHeaderStaysBelowTheLetterheadAndTheRowColumnsApart) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const char* n :
         {"KJFATTURA", "KJFATTURARA", "KJFATTURARifCli", "KJFATTACC", "KJFATTACCRA", "KJBOLLA", "KJBOLLAPR",
          "KJBOLLARifCli", "KJScontrinoScarico", "KJMOVIMENTO", "KJORDCLI", "KJORDCLIRifCli", "KJORDFOR"}) {
        const QString nome = QLatin1String(n) + QStringLiteral(".mod");
        SCOPED_TRACE(nome.toStdString());
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(nome), m).has_value());
        const bool personale = nome.contains(QStringLiteral("RifCli")) || nome.contains(QStringLiteral("PR."));
        std::vector<const tamrisk::ModelloCampo*> righe;
        for (const tamrisk::ModelloCampo& c : m.campi) {
            if (c.Nome.startsWith(QStringLiteral("R_"), Qt::CaseInsensitive)) {
                righe.push_back(&c);
            } else if (m.Tipo != QLatin1String("MOVIMENTO") && c.Y > 0) {
                EXPECT_GE(c.Y, 45) << c.Nome.toStdString() << " under the 45 mm of the letterhead";
            }
        }
        for (const tamrisk::ModelloCornice& c : m.cornici) {
            if (m.Tipo != QLatin1String("MOVIMENTO")) {
                EXPECT_GE(c.Y, 45) << c.Nome.toStdString();
            }
        }
        std::sort(righe.begin(), righe.end(), [](auto* a, auto* b) { return a->X < b->X; });
        for (size_t i = 0; i < righe.size(); ++i) {
            const tamrisk::ModelloCampo& c = *righe[i];
            // The standard layouts print quantity and price with the company's 13-character pictures.
            const bool cifre = c.Nome == QLatin1String("R_Quantita") || c.Nome == QLatin1String("R_Prezzo");
            const double fine = c.X + larghezza(c, cifre && !personale ? 13 : c.Maschera.size());
            EXPECT_LE(fine, 200) << c.Nome.toStdString() << " inside the page";
            if (i + 1 < righe.size()) {
                EXPECT_LE(fine, righe[i + 1]->X)
                    << c.Nome.toStdString() << " over " << righe[i + 1]->Nome.toStdString();
            }
        }
    }
}

// The statement prints the company's letterhead in the top 45 mm: its title and fields start below it.
TEST(ModelliSpediti, TheStatementStartsBelowTheLetterhead) {
    tamrisk::LayoutTemplate m;
    ASSERT_FALSE(
        tamrisk::loadTemplate(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KjEC.mod"), m).has_value());
    for (const tamrisk::ModelloCampo& c : m.campi)
        EXPECT_GE(c.Y, 45) << c.Nome.toStdString();
    for (const tamrisk::ModelloCornice& c : m.cornici)
        EXPECT_GE(c.Y, 45) << c.Nome.toStdString();
}

// The row fields that the reports print together on one line, for the layouts whose rows are of several kinds: two
// row fields that share no line here never meet on paper, whatever their places in the layout.
struct RigheDelModello {
    const char* modello;
    std::vector<std::vector<const char*>> righe;
};
const RigheDelModello kRighe[] = {
    {"KjGio",
     {{"R_Dt", "R_nart", "R_conto"},
      {"R_DESCRARTICOLO", "R_conto"},
      {"R_DESCRIZIONE", "R_conto", "R_DARE", "R_AVERE"}}},
    {"KjSitCommesse",
     {{"R_COMMESSA"},
      {"R_SCRITTA", "R_DESCRIZIONE"},
      {"R_CODICERIGA", "R_DESCRIZIONE1", "R_TIPO", "R_QUANTITA", "R_PREZZO", "R_IMPORTO"}}},
    {"KjSITORDCLIFOR",
     {{"R_ORDN", "R_CLIFOR"},
      {"R_CODICERIGA", "R_DESCRIZIONE", "R_SALDATO", "R_OCS", "R_QUANTITA", "R_CONSEGNATO", "R_DACONSEGNARE",
       "R_PREZZO", "R_SCONTI", "R_IMPORTO", "R_DTCONS"}}},
    {"KjSPC",
     {{"R_NUM", "R_DT", "R_NFAT", "R_DTFAT", "R_NPROT", "R_DESCRIZIONE", "R_PAGATA", "R_IMPORTO", "R_TIPO", "R_STATO"},
      {"R_DESCRIZIONE1"}}},
    {"KjSPD",
     {{"R_NUM", "R_DT", "R_DESCRIZIONE", "R_NFAT", "R_DTFAT", "R_pagamento", "R_IMPORTORB", "R_IMPORTOALTRI",
       "R_PAGATA", "R_TIPO", "R_STATO"},
      {"R_DESCRIZIONE1"}}},
};

// A document prints on an A4 sheet, 4 mm in from its edges: every field of the shipped document and order layouts
// ends on the sheet, its line's height (1.13 of its size for Courier and Arial) included.
TEST(ModelliSpediti, EveryFieldOfADocumentLayoutEndsOnTheSheet) {
    constexpr double foglio = 297, margine = 4, punto = 0.3528;
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const char* n :
         {"KJFATTURA", "KJFATTURARA", "KJFATTURARifCli", "KJFATTACC", "KJFATTACCRA", "KJBOLLA", "KJBOLLAPR",
          "KJBOLLARifCli", "KJScontrinoScarico", "KJMOVIMENTO", "KJORDCLI", "KJORDCLIRifCli", "KJORDFOR"}) {
        SCOPED_TRACE(n);
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(QLatin1String(n) + QStringLiteral(".mod")), m));
        for (const tamrisk::ModelloCampo& c : m.campi)
            EXPECT_LE(margine + c.Y + c.Dimensione * 1.13 * punto, foglio) << c.Nome.toStdString() << " at " << c.Y;
    }
}

// Every field of the shipped document, order, register and report layouts, as the page holds it: no field over
// another one of its line, none over a frame's border, every picture inside the page.
TEST(ModelliSpediti, NoFieldPrintsOverAnotherOrOverAFrameBorder) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    QStringList nomi;
    for (const char* n : {"KJFATTURA",      "KJFATTURARA",   "KJFATTURARifCli",
                          "KJFATTACC",      "KJFATTACCRA",   "KJBOLLA",
                          "KJBOLLAPR",      "KJBOLLARifCli", "KJScontrinoScarico",
                          "KJMOVIMENTO",    "KJORDCLI",      "KJORDCLIRifCli",
                          "KJORDFOR",       "KjRiva",        "KjEC",
                          "KjPatr",         "KjChiuIva",     "KjGio",
                          "KjComm",         "KjSPC",         "KjSitCommesse",
                          "KjSITORDCLIFOR", "KjBV",          "KjConfr",
                          "KjMPC",          "KjSPD",         "KjXProd",
                          "KjXProdNoMoivim"})
        nomi << QLatin1String(n) + QStringLiteral(".mod");
    // Arial's letters average about half their size; Courier's are 0.6 of it.
    const auto fine = [](const tamrisk::ModelloCampo& c) {
        const double passo = c.NomeFont.startsWith(QStringLiteral("Courier"), Qt::CaseInsensitive) ? 0.6 : 0.5;
        return c.X + double(c.Maschera.size()) * c.Dimensione * passo * 0.3528;
    };
    const auto altezza = [](const tamrisk::ModelloCampo& c) { return c.Dimensione * 0.3528; };
    for (const QString& nome : nomi) {
        SCOPED_TRACE(nome.toStdString());
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(nome), m).has_value());
        // A frame's caption prints a millimetre in from its corner, in the frame's font: a field beside it must clear
        // it as it clears another field.
        for (const tamrisk::ModelloCornice& c : m.cornici) {
            if (c.Testo.isEmpty() || c.Dimensione <= 0)
                continue;
            tamrisk::ModelloCampo didascalia;
            didascalia.Nome = c.Nome;
            didascalia.Maschera = c.Testo;
            didascalia.X = c.X + 1;
            didascalia.Y = c.Y + 0.4;
            didascalia.NomeFont = c.NomeFont;
            didascalia.Dimensione = c.Dimensione;
            m.campi.push_back(didascalia);
        }
        const bool personale = nome.contains(QStringLiteral("RifCli")) || nome.contains(QStringLiteral("PR."));
        const auto* righe = std::find_if(std::begin(kRighe), std::end(kRighe), [&](const RigheDelModello& r) {
            return nome == QLatin1String(r.modello) + QStringLiteral(".mod");
        });
        const auto inRiga = [](const std::vector<const char*>& riga, const QString& campo) {
            return std::any_of(riga.begin(), riga.end(), [&](const char* c) {
                return campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
            });
        };
        // Row fields of different lines; a row field the table leaves out meets every other one.
        const auto righeDiverse = [&](const QString& a, const QString& b) {
            if (righe == std::end(kRighe))
                return false;
            bool a_ = false, b_ = false;
            for (const auto& riga : righe->righe) {
                if (inRiga(riga, a) && inRiga(riga, b))
                    return false;
                a_ = a_ || inRiga(riga, a);
                b_ = b_ || inRiga(riga, b);
            }
            return a_ && b_;
        };
        for (size_t i = 0; i < m.campi.size(); ++i) {
            const tamrisk::ModelloCampo& a = m.campi[i];
            if (a.Nome.isEmpty() || a.Maschera.isEmpty())
                continue;
            EXPECT_LE(fine(a), 200.5) << a.Nome.toStdString() << " inside the page";
            // A field at X 0 keeps the cursor's column, the start of the line, and so misses the print's left offset
            // that its frames and the other fields take.
            EXPECT_GT(a.X, 0) << a.Nome.toStdString() << " at the offset";
            for (size_t j = i + 1; j < m.campi.size(); ++j) {
                const tamrisk::ModelloCampo& b = m.campi[j];
                // Two fields in the same place are alternatives: one or the other prints there; a note takes a line
                // of its own.
                const auto nota = [](const tamrisk::ModelloCampo& c) {
                    return c.Nome.contains(QStringLiteral("SCRITTA"), Qt::CaseInsensitive);
                };
                if (b.Nome.isEmpty() || b.Maschera.isEmpty() || b.X == a.X || nota(a) || nota(b) ||
                    righeDiverse(a.Nome, b.Nome))
                    continue;
                if (std::abs(a.Y - b.Y) >= std::min(altezza(a), altezza(b)) * 0.8)
                    continue;
                const auto& [primo, secondo] = a.X < b.X ? std::pair{&a, &b} : std::pair{&b, &a};
                // The standard layouts widen quantity and price to the company's 13-character pictures.
                const bool cifre =
                    (primo->Nome == QLatin1String("R_Quantita") || primo->Nome == QLatin1String("R_Prezzo")) &&
                    !personale;
                tamrisk::ModelloCampo largo = *primo;
                if (cifre)
                    largo.Maschera = QString(std::max<qsizetype>(13, largo.Maschera.size()), u'#');
                EXPECT_LE(fine(largo), secondo->X + 0.2)
                    << primo->Nome.toStdString() << " over " << secondo->Nome.toStdString();
            }
            for (const tamrisk::ModelloCornice& c : m.cornici) {
                if (c.Largh <= 0 || c.Alt <= 0 || a.Y < c.Y - 0.5 || a.Y > c.Y + c.Alt - 0.5)
                    continue;
                EXPECT_FALSE(std::abs(a.X - c.X) < 0.8)
                    << a.Nome.toStdString() << " on the left border of " << c.Nome.toStdString();
                if (a.X > c.X && a.X < c.X + c.Largh) {
                    EXPECT_LE(fine(a), c.X + c.Largh + 0.2)
                        << a.Nome.toStdString() << " over the right border of " << c.Nome.toStdString();
                }
            }
        }
        for (const tamrisk::ModelloImmagine& im : m.immagini)
            if (!im.NomeFile.isEmpty()) {
                EXPECT_LE(im.X + im.Largh, 200.5) << im.NomeFile.toStdString();
            }
    }
}

// A field inside a frame ends above the frame's bottom border, a text line lower than its top.
TEST(ModelliSpediti, NoFieldRunsIntoTheBottomBorderOfItsFrame) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    const QStringList nomi = modelli.entryList({QStringLiteral("*.mod")}, QDir::Files);
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& nome : nomi) {
        SCOPED_TRACE(nome.toStdString());
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(nome), m).has_value());
        for (const tamrisk::ModelloCampo& a : m.campi) {
            if (a.Nome.isEmpty() || a.Maschera.isEmpty() ||
                a.Maschera.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
                continue;
            const double fondo = a.Y + a.Dimensione * 0.3528 * 1.15;
            for (const tamrisk::ModelloCornice& c : m.cornici)
                if (c.Largh > 0 && c.Alt > 0 && a.X > c.X && a.X < c.X + c.Largh && a.Y >= c.Y - 0.5 &&
                    a.Y < c.Y + c.Alt) {
                    EXPECT_LE(fondo, c.Y + c.Alt)
                        << a.Nome.toStdString() << " on the bottom border of " << c.Nome.toStdString();
                }
        }
    }
}

// A text field's picture holds the longest value its source can hold: a code cut short reads as another code.
TEST(ModelliSpediti, ATextFieldHoldsTheLongestValueOfItsSource) {
    struct Caso {
        const char* modello;
        const char* campo;
        int caratteri; // of the source column, or of the text the print makes
    };
    const Caso casi[] = {
        {"KjEC", "R_codpag", 10}, // Pagamento.Cod
        {"KjEC", "R_dtfat", 10},  // dd/MM/yyyy
        {"KjEC", "R_dtscad", 10}, // dd/MM/yyyy
        {"KjEC", "ragsoc1", 40},  // Clienti.RagSoc1
        {"KJFATTURA", "Dt", 10},  // dd/MM/yyyy
        {"KJFATTURA", "ragsoc1", 40},
        // "Aliquota ridotta 10 per cento" and its like, in the room the summary has before the tax amount
        {"KJFATTURA", "Z1_Aliquota", 31},
        {"KJFATTURARA", "Z4_Aliquota", 31},
        {"KJFATTURARifCli", "Z2_Aliquota", 31},
        {"KJFATTACC", "Z3_Aliquota", 31},
        {"KJFATTACCRA", "Z3_Aliquota", 31},
        {"KJORDCLI", "Z1_Aliquota", 31},
        {"KJORDCLIRifCli", "Z1_Aliquota", 31},
    };
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const Caso& c : casi) {
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(QLatin1String(c.modello) + QStringLiteral(".mod")), m));
        const auto it = std::find_if(m.campi.begin(), m.campi.end(), [&](const tamrisk::ModelloCampo& f) {
            return f.Nome.compare(QLatin1String(c.campo), Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(it, m.campi.end()) << c.modello << ' ' << c.campo;
        EXPECT_GE(it->Maschera.size(), c.caratteri) << c.modello << ' ' << c.campo;
    }
}

// The layout editor puts a field back to its default picture: an amount field's default holds what it prints, so
// that putting it back never narrows it.
TEST(ModelliSpediti, AnAmountFieldsDefaultPictureIsTheOneItShipsWith) {
    const QDir modelli(testing_support::inBuild(MPU_TEMPLATE_DIR));
    for (const QString& nome : modelli.entryList({QStringLiteral("*.mod")})) {
        SCOPED_TRACE(nome.toStdString());
        tamrisk::LayoutTemplate m;
        ASSERT_FALSE(tamrisk::loadTemplate(modelli.filePath(nome), m).has_value());
        for (const tamrisk::ModelloCampo& c : m.campi)
            if (c.Maschera.contains(QStringLiteral(",#"))) {
                EXPECT_EQ(c.MascheraDefault, c.Maschera) << c.Nome.toStdString();
            }
    }
}

class ModelliStampati : public docprint_test::DittaStampe {
protected:
    // One document of `tipo`: a row by the hour with two discounts, a negative row.
    void righe(const char* tipo, qint32 numero, const QVariantMap& campi = {}) {
        documento(tipo, numero, "C1", {}, campi);
        const auto riga = [&](int posi, const char* um, const char* q, const char* p, const char* sc1, const char* sc2,
                              const char* importo) {
            db->Execute(QStringLiteral("INSERT INTO FattureCli_r (Anno, NumDoc, TipoDoc, Posi, CodiceRiga, "
                                       "Descrizione, UM, Quantita, Prezzo, Sc1, Sc2, Importo, CodIva) VALUES "
                                       "(?, ?, ?, ?, 'MAN', 'Manutenzione', ?, ?, ?, ?, ?, ?, '22')"),
                        {anno, numero, QLatin1String(tipo), posi, QLatin1String(um), QVariant::fromValue(m(q)),
                         QVariant::fromValue(m(p)), QVariant::fromValue(m(sc1)), QVariant::fromValue(m(sc2)),
                         QVariant::fromValue(m(importo))});
        };
        riga(10, "ORE", "2", "45", "10", "5", "76.95");
        riga(20, "NR", "-1", "10", "0", "0", "-10");
    }
    QString testo(const char* tipo, qint32 numero) {
        RichiestaStampa r{
            .tipo = QLatin1String(tipo), .numero = numero, .anno = anno, .copie = 1, .senzaDomande = true};
        const QString file = pdf("modello.pdf");
        QFile::remove(file);
        const quendal::Esito e = stampa(r, file);
        EXPECT_FALSE(e.has_value()) << e->messaggio.toStdString();
        return pagine(file).join(u' ');
    }
};

TEST_F(ModelliStampati, EveryKindPrintsItsRowsAndTotalsWholeAndApart) {
    db->Execute(QStringLiteral("UPDATE CodiciIva SET Descrizione = 'Aliquota ordinaria 22%' WHERE Cod = '22'"));
    const QVariantMap trasporto{{QStringLiteral("Aspetto"), QStringLiteral("Scatole")},
                                {QStringLiteral("Colli"), 2},
                                {QStringLiteral("Trasporto"), QStringLiteral("M")}};
    struct Caso {
        const char* tipo;
        const char* modulo; // a personal layout of the shipped ones, or the standard one
        bool prezzi, riepilogo, colli;
    } casi[] = {
        {"FT", "", true, true, false},  {"FT", "KJFATTURARifCli", true, true, false}, {"FA", "", true, true, true},
        {"DT", "", false, false, true}, {"DT", "KJBOLLAPR", true, false, true},       {"SC", "", true, false, false},
        {"MV", "", true, false, false},
    };
    qint32 numero = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.modulo);
        db->Execute(QStringLiteral("UPDATE TipiFattureCli SET TracciatoPersonal = ?, Modulo = ? WHERE Cod = ?"),
                    {*c.modulo != 0, QLatin1String(c.modulo), QLatin1String(c.tipo)});
        righe(c.tipo, ++numero, c.colli ? trasporto : QVariantMap{});
        const QString t = testo(c.tipo, numero);
        EXPECT_TRUE(t.contains(QStringLiteral(" ORE "))) << t.toStdString();
        if (c.prezzi) {
            EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(" 45,0+ 10\\+5 76,95 ")))) << t.toStdString();
            if (QLatin1String(c.tipo) != QLatin1String("MV")) {
                EXPECT_TRUE(t.contains(QStringLiteral("10,00- 22"))) << "a blank before the VAT code";
            }
            for (const char* titolo : {"quantità", "prezzo", "sconti", "importo"}) {
                EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;
            }
        }
        if (c.riepilogo) {
            EXPECT_TRUE(t.contains(QStringLiteral("Aliquota ordinaria 22%"))) << t.toStdString();
            for (const char* titolo : {"imponibile", "imposta", "totale imponibile", "totale iva", "totale fattura"}) {
                EXPECT_TRUE(t.contains(QLatin1String(titolo))) << titolo;
            }
        }
        if (c.colli) {
            EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Scatole 2\\b")))) << t.toStdString();
        }
        if (QLatin1String(c.tipo) == QLatin1String("MV")) {
            const QString a = QString::number(anno);
            EXPECT_TRUE(t.contains(QStringLiteral("/") + a + u' ' + a + u' ')) << "the year beside the date";
        }
    }
}

} // namespace

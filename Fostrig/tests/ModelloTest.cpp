/*
 * Checks the template data and the rules behind the designer's boxes without opening its windows.
 * The Modello tests load, edit, confirm and save a template and then compare the file or read it
 * back with a second Modello; the Regole tests call free functions, mostly from tables of cases.
 * Modello methods number records from one, while the vectors in its member t start at zero. The
 * conferma methods take the boxes as typed text and return an empty string on success or the
 * message to show on refusal.
 */
#include "Fostrig/Modello.h"
#include "Fostrig/Regole.h"
#include "Fostrig/Stato.h"
#include "Mpu/PrinterFonts.h"
#include "testing/BuildPaths.h"
#include "testing/ScriptedDialogs.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fostrig::Modello;
using fostrig::Tipo;

// Opened without text translation, so line endings are compared as they are on disk.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The shipped supplier-order template copied into a template folder.
struct Cartella {
    QTemporaryDir dir;
    Modello m;
    // Folder and name are set before the copy because percorso, the target, is the path of the
    // template they designate.
    Cartella() {
        m.CartellaModelli = dir.path() + u'/';
        m.NomeModello = QStringLiteral("Ordine.Mod");
        QFile::copy(testing_support::inBuild(MPU_TEMPLATE_DIR) + QStringLiteral("/KJORDFOR.mod"), m.percorso());
        // QFile::copy carries over the permissions of the source, and a read-only layout in the
        // build folder would make every save in these tests fail.
        QFile::setPermissions(m.percorso(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

// The first save may change the shipped file, so the reference bytes are taken after it. From then
// on a read followed by a save has to reproduce the file exactly, and reading alone must leave the
// template unmodified.
TEST(FostrigModello, OpenAndSaveUnchangedKeepsEveryByte) {
    Cartella c;
    ASSERT_TRUE(c.m.LeggeModello());
    ASSERT_TRUE(c.m.SalvaModello()); // fills the shipped file's empty continuation text
    const QByteArray before = readAll(c.m.percorso());
    ASSERT_TRUE(c.m.LeggeModello());
    EXPECT_FALSE(c.m.ModelloModificato);
    ASSERT_TRUE(c.m.SalvaModello());
    EXPECT_EQ(readAll(c.m.percorso()), before);
}

TEST(FostrigModello, AddMoveDeleteAndSave) {
    Cartella c;
    ASSERT_TRUE(c.m.LeggeModello());
    const int campi = c.m.numero(Tipo::Campo);
    const int cornici = c.m.numero(Tipo::Cornice);
    ASSERT_GE(campi, 2);

    const int nuovo = c.m.aggiungiCornice(10, 10);
    ASSERT_EQ(nuovo, cornici + 1);
    // Frames keep whole millimetres, so this position is read back as 33 and 45.
    c.m.sposta(Tipo::Cornice, nuovo, QPointF(33.4, 44.6));
    // The width rounds to 60. A height of 1 mm is below the minimum of 150 twips, which is 150 /
    // 1440 x 25.4 = 2.65 mm, and so comes back as 3.
    c.m.ridimensiona(Tipo::Cornice, nuovo, QSizeF(60.2, 1));
    const QString eliminato = c.m.nome(Tipo::Campo, 1);
    c.m.elimina(Tipo::Campo, 1);
    EXPECT_TRUE(c.m.ModelloModificato);
    ASSERT_TRUE(c.m.SalvaModello());

    Modello letto;
    letto.CartellaModelli = c.m.CartellaModelli;
    letto.NomeModello = c.m.NomeModello;
    ASSERT_TRUE(letto.LeggeModello());
    ASSERT_EQ(letto.numero(Tipo::Campo), campi - 1);
    // In memory a deleted record keeps its place, so number 2 is still number 2 in c.m after the
    // save. In the file the gap is closed, and the same field is number 1 for the next reader.
    EXPECT_EQ(letto.nome(Tipo::Campo, 1), c.m.nome(Tipo::Campo, 2)) << "the rest closes up";
    EXPECT_NE(letto.nome(Tipo::Campo, 1), eliminato);
    ASSERT_EQ(letto.numero(Tipo::Cornice), cornici + 1);
    EXPECT_EQ(letto.posizione(Tipo::Cornice, nuovo), QPointF(33, 45));
    EXPECT_EQ(letto.dimensione(Tipo::Cornice, nuovo), QSizeF(60, 3)) << "no lower than 150 twips";
}

TEST(FostrigModello, UnreadableTemplateIsReportedAndSaveFailureKeepsTheModel) {
    Cartella c;
    c.m.NomeModello = QStringLiteral("manca.Mod");
    {
        testing_support::ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("impossibile leggere file manca.Mod\n 53\n"));
        EXPECT_FALSE(c.m.LeggeModello());
    }
    // The same object is used again, so a failed read must not prevent a later good one.
    c.m.NomeModello = QStringLiteral("Ordine.Mod");
    ASSERT_TRUE(c.m.LeggeModello());
    c.m.aggiungiCampo(5, 5);
    // The folder does not exist, so the save fails. The added field must still count as unsaved,
    // or closing the designer would drop it without asking.
    c.m.CartellaModelli += QStringLiteral("nessuna/");
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("impossibile scrivere file Ordine.Mod\n 75\n"));
    EXPECT_FALSE(c.m.SalvaModello());
    EXPECT_TRUE(c.m.ModelloModificato);
}

// The limit is tried with frames. Refusal returns 0, which cannot be mistaken for a record because
// numbers start at one.
TEST(FostrigModello, KindsStopAtOneHundredRecords) {
    Modello m;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(m.aggiungiCornice(1, 1), i + 1);
    testing_support::ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("Non si possono inserire più di 100 cornici"));
    EXPECT_EQ(m.aggiungiCornice(1, 1), 0);
    QStringList nomi;
    // Upper case on purpose: names that differ only in case would count as the same, so the
    // generated ones must differ in more than that.
    for (int i = 1; i <= 100; ++i)
        nomi << m.nome(Tipo::Cornice, i).toUpper();
    nomi.removeDuplicates();
    EXPECT_EQ(nomi.size(), 100) << "new frame names never collide";
}

// The values are name, sample, mask, X and Y as typed. Six characters do not fit a mask of five,
// but the mask "no", in any case, means the field is not printed and its length is not checked.
// Another field's name is taken even if written in other capitals.
TEST(FostrigModello, FieldConfirmation) {
    struct Case {
        const char* name;
        fostrig::DatiCampo d;
        const char* refusal;
    } cases[] = {
        {"sample_longer_than_mask",
         {"Totale", "123456", "$$$$$", "10", "10"},
         "Testo di prova più lungo della maschera"},
        {"not_printed_skips_length", {"Totale", "123456", "no", "10", "10"}, ""},
        {"other_field_name_other_case", {"ALTRO", "1", "$$", "10", "10"}, "nome già esistente"},
        {"x_not_a_number", {"Totale", "1", "$$", "abc", "10"}, "Valore di X non valido"},
        {"y_above_400", {"Totale", "1", "$$", "10", "400,5"}, "Valore di Y non valido"},
        {"comma_decimal_is_read_whole", {"Totale", "1", "$$", "12,6", "0"}, ""},
    };
    for (const Case& c : cases) {
        Modello m;
        m.aggiungiCampo(1, 1);
        m.aggiungiCampo(1, 1);
        // The second field exists only to own a name the first one may not take.
        m.t.campi[1].Nome = QStringLiteral("altro");
        const QString r = m.confermaCampo(1, c.d);
        // An empty answer passes only where no refusal is expected. Otherwise the start of the
        // message is enough, so the cases need not repeat its full wording.
        EXPECT_TRUE(r.isEmpty() ? *c.refusal == 0 : r.startsWith(QString::fromUtf8(c.refusal)))
            << c.name << ": " << r.toStdString();
        if (*c.refusal == 0)
            EXPECT_EQ(m.t.campi[0].Nome, QStringLiteral("Totale")) << c.name;
        else
            EXPECT_NE(m.t.campi[0].Nome, QStringLiteral("Totale")) << c.name << ": nothing written";
    }
    Modello m;
    m.aggiungiCampo(1, 1);
    ASSERT_EQ(m.confermaCampo(1, {"Totale", "1", "$$", "12,6", "0"}), QString());
    // Field positions are whole millimetres: 12,6 is read with its decimals and then rounded to
    // 13.
    EXPECT_EQ(m.t.campi[0].X, 13);
}

// The last five texts are width, height, border, border colour and text colour. A frame needs a
// border or a text, or nothing of it would be seen. Colours are palette numbers, with 16 and -1
// just outside the range, and the border is accepted with a decimal point too.
TEST(FostrigModello, FrameConfirmation) {
    struct Case {
        const char* name;
        fostrig::DatiCornice d;
        const char* refusal;
    } cases[] = {
        {"no_border_no_text",
         {"c", "", "1", "1", "Arial", 8, false, "10", "5", "0", "0", "0"},
         "non si può impostare cornice senza bordo e senza etichetta"},
        {"zero_width",
         {"c", "T", "1", "1", "Arial", 8, false, "0", "5", "1", "0", "0"},
         "non si può LARGHEZZA cornice ZERO o minore di zero"},
        {"text_colour_16", {"c", "T", "1", "1", "Arial", 8, false, "10", "5", "1", "0", "16"}, "Colore errato"},
        {"text_colour_word", {"c", "T", "1", "1", "Arial", 8, false, "10", "5", "1", "0", "rosso"}, "Colore errato"},
        {"border_colour_minus_one",
         {"c", "T", "1", "1", "Arial", 8, false, "10", "5", "1", "-1", "0"},
         "Colore cornice errato"},
        {"height_garbage",
         {"c", "T", "1", "1", "Arial", 8, false, "10", "x", "1", "0", "0"},
         "Valore di Altezza non valido"},
        {"border_one_point_two", {"c", "T", "1", "1", "Arial", 8, false, "10", "5", "1.2", "0", "0"}, ""},
    };
    for (const Case& c : cases) {
        Modello m;
        m.aggiungiCornice(1, 1);
        const QString r = m.confermaCornice(1, c.d);
        EXPECT_TRUE(r.isEmpty() ? *c.refusal == 0 : r.startsWith(QString::fromUtf8(c.refusal))) << c.name;
    }
    Modello m;
    m.aggiungiCornice(1, 1);
    // No border, which is allowed because there is a text.
    fostrig::DatiCornice etichetta{"e", "Totale", "1", "1", "Arial", 12, true, "10", "5", "0", "0", "0"};
    etichetta.Etichetta = true;
    // For a label the measured text replaces the typed 10 x 5: 14.2 + 1 = 15.2 gives 15 and 4.6 +
    // 1 = 5.6 gives 6.
    etichetta.misuraTesto = QSizeF(14.2, 4.6);
    ASSERT_EQ(m.confermaCornice(1, etichetta), QString());
    EXPECT_EQ(m.dimensione(Tipo::Cornice, 1), QSizeF(15, 6)) << "a label is its text plus 1 mm";
}

TEST(FostrigModello, ImageConfirmation) {
    Modello m;
    m.aggiungiImmagine(1, 1);
    m.aggiungiImmagine(1, 1);
    m.t.immagini[1].NomeFile = QStringLiteral("Logo.jpg");
    // File names are compared without regard to case, so this is the picture already held by
    // record 2.
    EXPECT_EQ(m.confermaImmagine(1, {"logo.JPG", "1", "1", "10", "10"}), QStringLiteral("immagine già esistente"));
    EXPECT_TRUE(m.confermaImmagine(1, {"a.jpg", "1", "1", "", "10"}).startsWith(QStringLiteral("Valore di Larghezza")));
    EXPECT_EQ(m.confermaImmagine(1, {"a.jpg", "12,5", "1", "50", "10"}), QString());
    // Pictures keep fractions of a millimetre, whereas fields and frames are rounded to whole
    // ones.
    EXPECT_EQ(m.posizione(Tipo::Immagine, 1), QPointF(12.5, 1));
    // Confirming without a file is refused and also deletes the record, so no picture without a
    // file stays in the template.
    EXPECT_EQ(m.confermaImmagine(2, {"", "1", "1", "10", "10"}), QStringLiteral("non è stata selezionata un immagine"));
    EXPECT_TRUE(m.eliminato(Tipo::Immagine, 2));
}

TEST(FostrigModello, BulkMoveAndRows) {
    Modello m;
    m.t.yInizio = 100;
    m.aggiungiCampo(10, 20);
    m.aggiungiCampo(10, 100);
    // The R_ prefix marks a field of the repeated rows, whose height follows yInizio and not its
    // own moves.
    m.t.campi[1].Nome = QStringLiteral("R_Descrizione");
    m.aggiungiCornice(10, 20);
    m.aggiungiImmagine(10, 20);
    // A step of 0.4 mm is lost on fields and frames, where 20.4 rounds back to 20, while the
    // picture does move. Repeating such small steps would therefore shift pictures away from the
    // rest.
    m.spostaTutti(Tipo::Campo, 0, 0.4);
    m.spostaTutti(Tipo::Cornice, 0, 0.4);
    m.spostaTutti(Tipo::Immagine, 0, 0.4);
    EXPECT_EQ(m.posizione(Tipo::Campo, 1), QPointF(10, 20));
    EXPECT_EQ(m.posizione(Tipo::Cornice, 1), QPointF(10, 20));
    EXPECT_EQ(m.posizione(Tipo::Immagine, 1), QPointF(10, 20.4));
    m.spostaTutti(Tipo::Campo, 0, 15);
    EXPECT_EQ(m.posizione(Tipo::Campo, 1), QPointF(10, 35));
    EXPECT_EQ(m.posizione(Tipo::Campo, 2), QPointF(10, 100)) << "row fields stay on the rows' start";

    EXPECT_EQ(m.confermaRighe("120", "250", "0", "0", "segue"),
              QStringLiteral("L'interlinea tra le righe deve essere un numero di millimetri maggiore di zero"));
    // Accepting the new start of 120 also takes the row fields there, which the next check sees on
    // field 2.
    EXPECT_EQ(m.confermaRighe("120", "250", "4,5", "0", "segue"), QString());
    EXPECT_EQ(m.posizione(Tipo::Campo, 2).y(), 120);
    // The simulated rows lie strictly between start and end: 100 and 130 are left out. From 100 to
    // 105 the first row would already fall on the end, so there are none, and a negative spacing
    // gives an empty list too.
    EXPECT_EQ(fostrig::righeSimulate(100, 130, 5), (std::vector<double>{105, 110, 115, 120, 125}));
    EXPECT_TRUE(fostrig::righeSimulate(100, 105, 5).empty());
    EXPECT_TRUE(fostrig::righeSimulate(100, 130, -1).empty());
}

// An empty answer counts as a cancel and not as an error. Names starting with KJ are kept for
// development mode, but separators and ".." are refused in either mode, because the answer becomes
// a file name in the template folder.
TEST(FostrigRegole, NewTemplateNames) {
    struct Case {
        const char* answer;
        bool sviluppo;
        fostrig::NomeNuovo::Esito esito;
        const char* result; // message or file name
    } cases[] = {
        {"", false, fostrig::NomeNuovo::Annullato, ""},
        {"fattura2", false, fostrig::NomeNuovo::Valido, "fattura2.Mod"},
        {"fattura", false, fostrig::NomeNuovo::Rifiutato, "inserire un mome diverso"},
        {"KJprova", false, fostrig::NomeNuovo::Rifiutato, "Ipossibile usare nomi che iniziano con KJ"},
        {"KJprova", true, fostrig::NomeNuovo::Valido, "KJprova.Mod"},
        {"../../etc/x", false, fostrig::NomeNuovo::Rifiutato, "nome non valido"},
        {"..", true, fostrig::NomeNuovo::Rifiutato, "nome non valido"},
        {"sub\\x", false, fostrig::NomeNuovo::Rifiutato, "nome non valido"},
        {"/tmp/x", false, fostrig::NomeNuovo::Rifiutato, "nome non valido"},
    };
    for (const Case& c : cases) {
        const auto r = fostrig::verificaNomeNuovo(QString::fromUtf8(c.answer), c.sviluppo);
        EXPECT_EQ(r.esito, c.esito) << c.answer;
        // A valid name is checked by its file name and the other outcomes by their message, which
        // is empty for a cancel.
        const QString got = r.esito == fostrig::NomeNuovo::Valido ? r.nomeFile : r.messaggio;
        EXPECT_TRUE(got.isEmpty() ? *c.result == 0 : got.startsWith(QString::fromUtf8(c.result)))
            << c.answer << ": " << got.toStdString();
    }
}

TEST(FostrigRegole, TemplateListAndDevelopmentMode) {
    QTemporaryDir dir;
    // Only the names matter here, so the files stay empty. The KJ prefix hides a template in
    // either case, the extension is removed even when doubled, and other file types are not
    // listed. Development mode therefore shows three names and the user's list one.
    for (const char* f : {"KJFATTURA.mod", "kjprova.mod", "Prova.mod.mod", "Nota.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(f)));
        file.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(fostrig::modelliDellaCartella(dir.path(), false), QStringList{QStringLiteral("Prova")});
    EXPECT_EQ(fostrig::modelliDellaCartella(dir.path(), true).size(), 3);
    // The two paths differ only in one capital letter, so the test for development mode is
    // case-sensitive.
    EXPECT_FALSE(fostrig::modoSviluppo(QStringLiteral("/opt/q19/bin")));
    EXPECT_TRUE(fostrig::modoSviluppo(QStringLiteral("/opt/Q19/bin")));
}

// A measure takes a comma or a point, ignores blanks around it and must lie between 0 and 400,
// with 400 itself accepted. Trailing letters and exponents are refused as a whole; nothing is read
// up to the first bad character.
TEST(FostrigRegole, NumbersInBoxes) {
    struct Case {
        const char* text;
        std::optional<double> misura;
    } cases[] = {{"12,5", 12.5},           {"12.5", 12.5},       {" 400 ", 400},
                 {"400,01", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt},
                 {"12a", std::nullopt},    {",5", 0.5},          {"1e3", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(fostrig::leggiMisura(QString::fromLatin1(c.text)), c.misura) << c.text;
    EXPECT_EQ(fostrig::mostraNumero(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(fostrig::leggiNumero(fostrig::mostraNumero(120.25)), 120.25) << "shown and read by one rule";
}

// Correcting the box and applying the zoom are separate results. "3.5" at zoom 3 rewrites the box
// but applies nothing, since 3 is already in force. Unlike in the measure boxes, only the point is
// a decimal sign: "2,5" applies 2. Text that reads as zero changes nothing, while 0.5 is raised to
// 1.
TEST(FostrigRegole, ZoomTypedIsBroughtWithinOneToThreeAndAppliedOnlyWhenItChanges) {
    struct Case {
        const char* text;
        double attuale;
        std::optional<QString> testo; // what the box is turned into
        std::optional<double> zoom;   // what is applied
    } cases[] = {
        {"7", 1, QStringLiteral("3"), 3},
        {"3.5", 3, QStringLiteral("3"), std::nullopt},
        {"0.5", 2, QStringLiteral("1"), 1},
        {"0.5", 1, QStringLiteral("1"), std::nullopt},
        {"2,5", 1, std::nullopt, 2},
        {"2.5", 1, std::nullopt, 2.5},
        {" 3", 1, std::nullopt, 3},
        {"1", 2, std::nullopt, 1},
        {"2", 2, std::nullopt, std::nullopt},
        {"0", 2, std::nullopt, std::nullopt},
        {"", 2, std::nullopt, std::nullopt},
        {"ab", 2, std::nullopt, std::nullopt},
        {",5", 2, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at zoom " + std::to_string(c.attuale));
        const fostrig::ZoomDigitato z = fostrig::zoomDigitato(QString::fromLatin1(c.text), c.attuale);
        EXPECT_EQ(z.testo, c.testo);
        EXPECT_EQ(z.zoom, c.zoom);
    }
}

TEST(FostrigRegole, AFieldsRoomEndsAtTheNextFieldThatStartsOnItsLine) {
    const auto campo = [](const char* nome, double x, double y, int dimensione = 10, const char* maschera = "$$$") {
        tamrisk::ModelloCampo c;
        c.Nome = QString::fromLatin1(nome);
        c.X = x;
        c.Y = y;
        c.Dimensione = dimensione;
        c.Maschera = QString::fromLatin1(maschera);
        return c;
    };
    // 10 points are 3.5 mm high: a field 3 mm lower still shares the line, one 4 mm lower does not.
    const std::vector<tamrisk::ModelloCampo> campi = {
        campo("a", 10, 10),           campo("b", 40, 10), campo("c", 25, 13), campo("", 15, 10),  campo("d", 60, 14),
        campo("e", 40, 30, 10, "NO"), campo("f", 20, 30), campo("g", 10, 30), campo("h", 10, 30),
    };
    // Room is the distance to the nearest start further right on the same line. Field a at 10 is
    // stopped by c at 25, giving 15; the unnamed field at 15 is a deleted one and is passed over.
    // f at 20 reaches e at 40, giving 20. g and h start at the same x, so they do not limit each
    // other, and both end at f, giving 10.
    const std::vector<std::optional<double>> attesi = {15, std::nullopt, 15, std::nullopt, std::nullopt, std::nullopt,
                                                       20, 10,           10};
    EXPECT_EQ(fostrig::spazioCampi(campi), attesi) << "deleted fields take no room";
    // The filter decides which fields count as obstacles. Without e, nothing on the line of f
    // starts further right, so its room becomes unlimited.
    const auto stampati = fostrig::spazioCampi(
        campi, [](const tamrisk::ModelloCampo& c) { return c.Maschera.toUpper() != QStringLiteral("NO"); });
    EXPECT_EQ(stampati[6], std::nullopt) << "a field not printed limits nothing";
    EXPECT_EQ(stampati[5], std::nullopt);

    const tamrisk::ModelloCampo& a = campi[0];
    const QString nome = QStringLiteral("nuovocampo1 con un nome lungo");
    EXPECT_EQ(fostrig::testoNelloSpazio(nome, a, std::nullopt), nome);
    EXPECT_EQ(fostrig::testoNelloSpazio(nome, a, 300), nome);
    // Text that fits, or has no limit, comes back whole; here it is cut and ends in the ellipsis
    // character.
    const QString tagliato = fostrig::testoNelloSpazio(nome, a, 15);
    EXPECT_TRUE(tagliato.endsWith(QChar(0x2026))) << tagliato.toStdString();
    // Must be the same family and size the function measures with, or the width compared below
    // would belong to another font.
    QFont f(tamrisk::freeFamily(a.NomeFont));
    f.setPointSizeF(a.Dimensione);
    const QFontMetricsF fm(f);
    // Pixels x 25.4 / dpi gives millimetres. Of the 15 mm of room, 1 mm stays free before the next
    // field, and the extra 0.01 allows for rounding in the arithmetic.
    EXPECT_LE(fm.horizontalAdvance(tagliato) * 25.4 / fm.fontDpi(), 14.01);
}

// The proposal is the percentage that brings the side that is too long back to the area: 200 / 400
// for the width and 287 / 574 for the height both give 50. A picture that already fits gets no
// proposal and is not enlarged.
TEST(FostrigRegole, PictureReductionAgainstThePrintableArea) {
    const QSizeF a4(200, 287);
    EXPECT_EQ(fostrig::riduzioneProposta(QSizeF(40, 20), a4), std::nullopt) << "a logo fits as it is";
    EXPECT_EQ(fostrig::riduzioneProposta(QSizeF(400, 100), a4), 50);
    EXPECT_EQ(fostrig::riduzioneProposta(QSizeF(100, 574), a4), 50);
}

TEST(FostrigRegole, ColourLegendNamesThePaletteColours) {
    const QString legenda = fostrig::legendaColori(QStringLiteral("Colore:"));
    // The leading blank keeps " 2=" from matching inside "12=". The palette checks below tie the
    // words to the colours really drawn, so legend and palette have to be changed together.
    EXPECT_TRUE(legenda.contains(QStringLiteral(" 2=verde ")));
    EXPECT_TRUE(legenda.contains(QStringLiteral(" 12=rosso ")));
    EXPECT_EQ(tamrisk::paletteColour(2), QColor(0, 128, 0));
    EXPECT_EQ(tamrisk::paletteColour(12), QColor(255, 0, 0));
}

} // namespace

namespace {

// What is installed differs between machines, so a face is required in the list only where
// fontInstalled finds it; elsewhere that part checks nothing.
TEST(FostrigRegole, FontListOffersTheTemplatesOfficeFacesWhenTheirTwinsAreInstalled) {
    const QStringList fonts = fostrig::fontStampante();
    for (const char* nome : {"Arial", "Courier New"})
        if (tamrisk::fontInstalled(QString::fromLatin1(nome))) {
            EXPECT_TRUE(fonts.contains(QString::fromLatin1(nome))) << nome;
        }
    EXPECT_LE(fonts.size(), 2000);
}

} // namespace

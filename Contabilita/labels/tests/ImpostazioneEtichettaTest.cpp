// The address-label layout and its file: numbers and font tags as the file holds them, a layout written and read
// back, what a damaged or oversized file leaves, and a write that fails leaving the former file whole.
#include "Contabilita/labels/ImpostazioneEtichetta.h"

#include "testing/ScriptedDialogs.h"
#include "testing/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace labels;

// Numbers are written with the locale's decimal separator, so the Italian one is needed for the
// commas expected below.
class ConLocaleItaliano : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    // The default locale belongs to the whole process. Left Italian, it would carry over into
    // tests that run later.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    QString percorso(const char* nome) const { return dir.path() + QLatin1Char('/') + QString::fromLatin1(nome); }
    static void scrive(const QString& path, const QByteArray& testo) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed, and its contents written out, when `f` goes out of scope at the end
        // of this helper. The tests can then read it at once.
        f.write(testo);
    }
    static QByteArray legge(const QString& path) {
        QFile f(path);
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Top comes before left, the reverse of the usual x and y. Both are floats, so swapping them
// compiles without a warning.
CampoEtichetta campo(const char* nome, const char* testo, float top, float left, const char* tag) {
    return {QString::fromUtf8(nome), QString::fromUtf8(testo), top, left, QString::fromUtf8(tag)};
}

// A file of `n` items as another installation would write it, with "." decimals.
QByteArray fileDi(int n, int righeUltimo = 25) {
    // Six lines followed by the reserved ones make a header of 26. The second line is the one a
    // test below turns into -3, and the third is PassoVert.
    QByteArray t = "6\r\n2\r\n45.5\r\n130\r\n1\r\n1\r\n";
    for (int i = 0; i < RigheRiservate; ++i)
        t += "0\r\n";
    for (int k = 1; k <= n; ++k) {
        // An item takes 25 lines: name, text, top, left and font tag, then zeros up to the 25th.
        // The numbers have a blank on each side, as in files written by the program.
        const QByteArray item[] = {"ragsoc1", "Rossi " + QByteArray::number(k), " 2.5 ", " 3 ",
                                   "FONTArial|DIM10|BOLD0|"};
        // The last item can be given fewer lines, which makes a file that breaks off in the middle
        // of it.
        const int righe = k == n ? righeUltimo : 25;
        for (int i = 0; i < righe; ++i)
            t += (i < 5 ? item[i] : QByteArray("0")) + "\r\n";
    }
    return t;
}

// After leading blanks the first character must be a digit, which refuses "-3", " ,5" and an empty
// line. In "1.234,5" the first separator counts as the decimal one and the comma is passed over,
// giving 1.2345 and not 1234.5.
TEST(NumeroEtichetta, EitherSeparatorReadsTheSameAndALineNotStartingWithADigitIsRefused) {
    const struct {
        const char* riga;
        std::optional<double> valore;
    } casi[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"  12,5  ", 12.5}, {" 7 ", 7.0},       {"0,0625", 0.0625},
                {"-3", {}},     {"", {}},       {" ,5", {}},        {"1.234,5", 1.2345}};
    for (const auto& c : casi)
        EXPECT_EQ(LeggeNumero(QString::fromLatin1(c.riga)), c.valore) << c.riga;
}

// Each value runs from its key to the next bar. "DIM10,5" stops at the comma and gives 10, while
// 12.5 is read whole and rounds to the even 12. In the last tag FONT has its bar and DIM has none,
// so the font is found and the size is 0.
TEST(TagFont, KeysAreCutOutAndTheSizeTakesOnlyAPointAsDecimalSeparator) {
    const struct {
        const char* tag;
        const char* font;
        int dimensione;
        bool bold;
    } casi[] = {
        {"FONTArial|DIM 8|BOLD1|", "Arial", 8, true},
        {"FONTTimes New Roman|DIM10,5|BOLD0|", "Times New Roman", 10, false},
        {"FONTArial|DIM12.5|BOLD0|", "Arial", 12, false}, // half to the even neighbour
        {"FONTArial|DIM10", "Arial", 0, false},           // no closing bar: nothing can be cut out
    };
    for (const auto& c : casi) {
        const CampoEtichetta k{QStringLiteral("cod"), QStringLiteral("x"), 0, 0, QString::fromUtf8(c.tag)};
        EXPECT_EQ(k.font(), QString::fromUtf8(c.font)) << c.tag;
        EXPECT_EQ(k.dimensione(), c.dimensione) << c.tag;
        EXPECT_EQ(k.bold(), c.bold) << c.tag;
    }
    // The size goes in as text with its blank kept, giving "DIM 8", which the first case above
    // reads back as 8.
    EXPECT_EQ(TagFont(QStringLiteral("Arial"), QStringLiteral(" 8"), false), QStringLiteral("FONTArial|DIM 8|BOLD0|"));
    // Fixed text is recognised by the item's name, here in mixed case and with an empty tag.
    EXPECT_TRUE(campo("testo FISSO da riportare", "x", 0, 0, "").testoFisso());
}

TEST_F(ConLocaleItaliano, ALayoutIsWrittenLineByLineAndReadsBackTheSame) {
    ImpostazioneEtichetta imp;
    imp.PassoVert = 37.125;
    imp.PassoOriz = 70;
    imp.campi = {
        campo("ragsoc1", "Mario Rossi", 12.5f, 0.3f, "FONTArial|DIM 8|BOLD1|"),
        campo(TestoFissoEtichetta().toUtf8().constData(), "Spett.le ditta", 2, 107.1234f, "FONTArial|DIM10|BOLD0|")};
    ASSERT_TRUE(ScriveFileEtichetta(percorso("prova.eticf"), imp).isEmpty());

    // Splitting at the line feed leaves the carriage return at the end of each piece, and one
    // empty piece after the last line. That is the + 1 in the count below: 26 + 50 + 1 = 77.
    const QList<QByteArray> righe = legge(percorso("prova.eticf")).split('\n');
    ASSERT_EQ(righe.size(), 26 + 2 * 25 + 1) << "CR LF after every line";
    EXPECT_EQ(righe.at(0), " 6 \r");
    EXPECT_EQ(righe.at(2), " 37,125 \r");
    // The first reserved line. It is a bare 0, without the blanks that surround the written
    // numbers.
    EXPECT_EQ(righe.at(6), "0\r");
    EXPECT_EQ(righe.at(26), "ragsoc1\r");
    EXPECT_EQ(righe.at(28), " 12,5 \r");
    EXPECT_EQ(righe.at(29), " 0,3 \r") << "a leading zero, or the line could not be read back";
    EXPECT_EQ(righe.at(30), "FONTArial|DIM 8|BOLD1|\r");
    EXPECT_EQ(righe.at(54), " 107,1234 \r");

    ImpostazioneEtichetta letta;
    const EsitoLettura e = LeggeFileEtichetta(percorso("prova.eticf"), letta);
    EXPECT_TRUE(e.riuscita);
    EXPECT_TRUE(e.messaggi.isEmpty());
    EXPECT_EQ(letta.PassoVert, 37.125);
    ASSERT_EQ(letta.campi.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(letta.campi[i].nomeCampo, imp.campi[i].nomeCampo);
        EXPECT_EQ(letta.campi[i].testo, imp.campi[i].testo);
        EXPECT_FLOAT_EQ(letta.campi[i].Top, imp.campi[i].Top);
        EXPECT_FLOAT_EQ(letta.campi[i].Left, imp.campi[i].Left);
        EXPECT_EQ(letta.campi[i].tag, imp.campi[i].tag);
    }

    ASSERT_TRUE(ScriveFileEtichetta(percorso("vuota.eticf"), ImpostazioneEtichetta()).isEmpty());
    EXPECT_EQ(legge(percorso("vuota.eticf")).count('\n'), 26);
    EXPECT_TRUE(LeggeFileEtichetta(percorso("vuota.eticf"), letta).riuscita);
    // `letta` still held two items from the read above, so reading replaces the list and does not
    // add to it.
    EXPECT_TRUE(letta.campi.empty());
}

TEST_F(ConLocaleItaliano, AWriteThatFailsLeavesTheFormerFileWhole) {
    const QString cartella = percorso("chiusa");
    // A folder for this test alone, so that the listing at the end shows anything a failed write
    // leaves beside the file.
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString file = cartella + QStringLiteral("/indirizzi.eticf");
    ImpostazioneEtichetta prima;
    prima.campi = {campo("ragsoc1", "Rossi", 1, 1, "FONTArial|DIM10|BOLD0|")};
    ASSERT_TRUE(ScriveFileEtichetta(file, prima).isEmpty());
    const QByteArray vecchio = legge(file);

    ImpostazioneEtichetta dopo;
    {
        // The folder is locked, not the file, so a new file cannot be created in it or put in the
        // old one's place. The lock lasts as long as this object.
        testing_support::UnwritableFile bloccata(cartella);
        if (!bloccata.ok())
            GTEST_SKIP() << "no immutable flag on this file system";
        // The result is the error text. Empty means written, so here it must hold something.
        EXPECT_FALSE(ScriveFileEtichetta(file, dopo).isEmpty());
    }
    EXPECT_EQ(legge(file), vecchio);
    // No temporary or half-written file stays next to the old one.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("indirizzi.eticf")});
}

TEST_F(ConLocaleItaliano, FiftyItemsLoadAndAFiftyFirstIsLeftOutWithAMessage) {
    scrive(percorso("50.eticf"), fileDi(50));
    scrive(percorso("51.eticf"), fileDi(51));
    ImpostazioneEtichetta imp;
    EsitoLettura e = LeggeFileEtichetta(percorso("50.eticf"), imp);
    EXPECT_TRUE(e.riuscita);
    EXPECT_EQ(imp.campi.size(), 50u);
    // The file has a point as decimal separator and the locale a comma, yet 45.5 is read right.
    EXPECT_EQ(imp.PassoVert, 45.5);
    EXPECT_FLOAT_EQ(imp.campi.back().Top, 2.5f);
    // The same object is used for the second file. It ends with 50 items, not 100, and the read
    // still counts as successful although an item was left out.
    e = LeggeFileEtichetta(percorso("51.eticf"), imp);
    EXPECT_TRUE(e.riuscita);
    EXPECT_EQ(imp.campi.size(), 50u);
    EXPECT_EQ(e.messaggi, QStringList{QStringLiteral("sull'etichetta ci sono più di 50 campi")});
}

TEST_F(ConLocaleItaliano, AFileThatCannotBeReadFailsKeepingWhatWasReadBefore) {
    QByteArray meno = fileDi(1);
    // The pattern takes in the line breaks and the next value, so that it matches the second
    // header line and no other 2.
    meno.replace("\r\n2\r\n45.5", "\r\n-3\r\n45.5");
    QByteArray vuota = fileDi(1);
    vuota.replace("\r\n130\r\n", "\r\n\r\n");
    const struct {
        const char* nome;
        QByteArray testo;
        const char* errore;
        size_t campi;
    } casi[] = {
        {"tronco.eticf", fileDi(2, 3), "62 Input oltre la fine del file", 2}, // ends after the item's third line
        {"meno.eticf", meno, "13 Tipo non corrispondente", 0},
        {"vuota.eticf", vuota, "13 Tipo non corrispondente", 0},
    };
    for (const auto& c : casi) {
        scrive(percorso(c.nome), c.testo);
        ImpostazioneEtichetta imp;
        // An item is put in beforehand. The two files with a bad header leave 0 items, which shows
        // that the list is emptied before the header is read through.
        imp.campi = {campo("cod", "x", 0, 0, "")};
        const EsitoLettura e = LeggeFileEtichetta(percorso(c.nome), imp);
        EXPECT_FALSE(e.riuscita) << c.nome;
        EXPECT_EQ(e.messaggi, QStringList{QStringLiteral("ci sono errori nel caricamento del file") + percorso(c.nome) +
                                          QLatin1Char('\n') + QString::fromUtf8(c.errore) + QLatin1Char('\n')})
            << c.nome;
        EXPECT_EQ(imp.campi.size(), c.campi) << c.nome;
    }
    // A file that is not there gets a different opening sentence from one that opens but fails
    // while being read.
    ImpostazioneEtichetta imp;
    const EsitoLettura e = LeggeFileEtichetta(percorso("manca.eticf"), imp);
    EXPECT_FALSE(e.riuscita);
    EXPECT_EQ(e.messaggi, QStringList{QStringLiteral("Impossibile aprire il file ") + percorso("manca.eticf") +
                                      QStringLiteral("\n53 Impossibile trovare il file\n")});
}

TEST(DimensioniEtichetta, TheFirstItemStickingOutNamesTheSideThatIsTooSmall) {
    ImpostazioneEtichetta imp;
    imp.PassoOriz = 100;
    imp.PassoVert = 20;
    // The caller supplies the measuring of an item, so the check needs no fonts or window. Here
    // each item is 10 mm wide and 5 mm high.
    const EstensioneCampo dieciPerCinque = [](const CampoEtichetta&) { return QSizeF(10, 5); };
    const struct {
        float top, left;
        const char* messaggio;
    } casi[] = {{15, 90, ""},
                {15, 90.5f, "larghezza etichetta troppo piccola per i campi inseriti"},
                {15.5f, 90, "altezza etichetta troppo piccola per i campi inseriti"},
                {16, 91, "larghezza etichetta troppo piccola per i campi inseriti"}};
    for (const auto& c : casi) {
        // The first item fits at the corner, so the check has to go on to the second to find the
        // one that sticks out.
        imp.campi = {campo("cod", "x", 0, 0, ""), campo("cod", "x", c.top, c.left, "")};
        EXPECT_EQ(ControllaDimensioni(imp, dieciPerCinque), QString::fromUtf8(c.messaggio)) << c.top << ' ' << c.left;
    }
}

// The name is taken after the last separator, slash or backslash, and compared without regard to
// case. A folder called KJ does not count, and neither does "kj" further on in the name.
TEST(NomeFileEtichetta, OnlyAFileNameBeginningWithKjIsReserved) {
    EXPECT_TRUE(NomeFileRiservato(QStringLiteral("/dati/ini/kjmia.eticf")));
    EXPECT_TRUE(NomeFileRiservato(QStringLiteral("C:\\dati\\ini\\KJETICHETTA.ETICF")));
    EXPECT_FALSE(NomeFileRiservato(QStringLiteral("/dati/KJ/mia.eticf")));
    EXPECT_FALSE(NomeFileRiservato(QStringLiteral("/dati/ini/mia_kj.eticf")));
}

} // namespace

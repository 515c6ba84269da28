/*
 * Checks the browse grid, its property page and its look-up window against database files created
 * in the work folder. The first tests call the formatting, search and print functions directly;
 * the later ones put a grid on a form, drive it with keys, clicks, the wheel and the scroll bar,
 * and read the outcome from its model and from child widgets found by object name. The fixture
 * sets the grid's delays to zero, so typed searches and held buttons act without waiting. A
 * message a step will raise has to be announced through dialogs before that step runs.
 */
#include "OCX/Grid/Grid.h"
#include "Corvasto/mRecordSet.h"
#include "Mpu/OutputDialog.h"
#include "Mpu/PrintWindows.h"
#include "OCX/Grid/CampoPosizione.h"
#include "OCX/Grid/GridModel.h"
#include "OCX/Grid/gridpp.h"
#include "OCX/Grid/inte.h"
#include "OCX/Rt/Interrogazione.h"
#include "OCX/Rt/Rt.h"
#include "OCX/common/tests/Finestra.h"
#include "platform/Money.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

namespace {

// Answers the output dialog with the screen preview and keeps the rows the preview would show.
class AnteprimaRegistrata final : public tamrisk::OutputDialog, public tamrisk::PreviewPresenter {
public:
    // Registers this object as both the output dialog and the preview presenter, so it has to
    // exist before a test calls Stampa. The destructor puts null back in both places, which keeps
    // later tests from reaching an object that is gone.
    AnteprimaRegistrata() {
        tamrisk::installOutputDialog(this);
        tamrisk::installPreviewPresenter(this);
    }
    ~AnteprimaRegistrata() override {
        tamrisk::installOutputDialog(nullptr);
        tamrisk::installPreviewPresenter(nullptr);
    }
    tamrisk::OutputChoice choose(const tamrisk::OutputRequest&) override {
        tamrisk::OutputChoice c;
        c.scelta = 6;
        return c;
    }
    // The rows are replaced, not appended, so after a second print the list holds that print
    // alone.
    void show(const QStringList& r, int, double) override { righe = r; }
    QStringList righe;
};

// Inside this namespace the plain name Grid means the fixture. The widget has to be written ::Grid
// throughout, or the compiler picks the test class.
class Grid : public FinestraTest {
protected:
    // The delays belong to the class, not to one grid, so they are set before a test creates its
    // first grid and put back to the defaults in TearDown. The base class is set up first and
    // taken down last.
    void SetUp() override {
        FinestraTest::SetUp();
        ::Grid::setTempi({0, 0});
    }
    void TearDown() override {
        ::Grid::setTempi({});
        FinestraTest::TearDown();
    }

    // Articoli: A0001 … A<n> with a few texts that hold quotes and wildcards.
    QString articoli(int n) {
        // Later tests rely on the exact contents. Record i has the code A plus i padded to four
        // digits, so codes sort as numbers do up to A9999. Its price is i * 1.5, its quantity i,
        // and Attivo is true for even i. Records 1 to 4 carry the special descriptions and the
        // rest read "Articolo i". For example, record 5 is A0005, "Articolo 5", 7.5, 5, false.
        // Record 2 alone has a note, of two lines; in the others it is Null.
        const QString p = company.workDir() + QStringLiteral("/Articoli.mdb");
        MEngine e;
        EXPECT_TRUE(e.MCreateDatabase(p));
        auto db = e.OpenDatabase(p);
        // The text columns compare without regard to case, which is why tests can type "articolo
        // 3" or "d'a" and still reach records stored with capitals.
        db->Execute(QStringLiteral(
            "CREATE TABLE Articoli (Cod TEXT(10) COLLATE NOCASE NOT NULL PRIMARY KEY, Descr TEXT(60) COLLATE NOCASE, "
            "Prezzo CURRENCY, Qta LONG, Attivo BOOLEAN, Note MEMO COLLATE NOCASE)"));
        db->Execute(QStringLiteral("CREATE INDEX ArticoliDescr ON Articoli (Descr)"));
        // One transaction spans the inserts, so a table of thousands of rows is committed once
        // rather than row by row.
        e.BeginTrans();
        const QStringList speciali = {QStringLiteral("D'Amico"), QStringLiteral("50% sconto"), QStringLiteral("A_B"),
                                      QStringLiteral("C*D")};
        for (int i = 1; i <= n; ++i) {
            const QString descr = i <= speciali.size() ? speciali[i - 1] : QStringLiteral("Articolo %1").arg(i);
            // Values are bound, so "D'Amico" and "50% sconto" are stored character for character
            // without any quoting.
            db->Execute(QStringLiteral("INSERT INTO Articoli VALUES (?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')), descr, i * 1.5, i, i % 2 == 0,
                         i == 2 ? QVariant(QStringLiteral("prima riga\r\nseconda riga")) : QVariant()});
        }
        e.CommitTrans();
        db->mClose();
        return p;
    }

    ::Grid* griglia(const QString& db, int altezza = 260) {
        // Gives back a grid that is configured but not loaded: the test still has to call Refresh,
        // and can change the source or the fields before that. The form is its parent. The fixed
        // height decides how many rows are on screen, and with them the length of a page step.
        auto* g = new ::Grid(frm.get(), QStringLiteral("Griglia"));
        g->setDatabaseName(db);
        g->setRecordSource(QStringLiteral("Articoli"));
        g->setCampoIngresso(QStringLiteral("Cod"));
        g->setCampoRitorno(QStringLiteral("Cod"));
        g->setFormattazione(false);
        g->setFixedSize(700, altezza);
        layout->addWidget(g);
        return g;
    }

    // The view's cell of the record at absolute position `posizione`, which must be in the window of rows.
    static QModelIndex indice(::Grid* g, int posizione, int colonna) {
        // Positions here count from 0, while PosizioneCorrente and the "1 di 2000" label count
        // from 1; callers that start from the current record therefore subtract 1. A record
        // outside the loaded window has no row, and the expectation names its position.
        const int riga = g->modello()->rigaDi(posizione);
        EXPECT_GE(riga, 0) << "position " << posizione << " is not in the window";
        return g->modello()->index(riga, colonna);
    }
    static QString cella(::Grid* g, int posizione, const QString& campo) {
        // The field's place in the list is shifted by PrimaColonnaCampo, because the tick and
        // position columns are no fields. The name has to match the model's spelling: for an
        // unknown one indexOf gives -1 and the sum would point at the column before the first
        // field.
        const int c = g->modello()->campi().indexOf(campo) + GridModel::PrimaColonnaCampo;
        return g->modello()->data(indice(g, posizione, c)).toString();
    }
    static QString posizione(::Grid* g) { return g->findChild<CampoPosizione*>(QStringLiteral("RecUnoDi"))->text(); }
    static QLineEdit* ricerca(::Grid* g) { return g->findChild<QLineEdit*>(QStringLiteral("TextDaCercare")); }
    static QLineEdit* filtro(::Grid* g) { return g->findChild<QLineEdit*>(QStringLiteral("Text2")); }
    static void tasto(::Grid* g, Qt::Key k) { QTest::keyClick(g->Gr(), k); }
    static QString codiceCorrente(::Grid* g) { return cella(g, g->PosizioneCorrente() - 1, QStringLiteral("Cod")); }
};

// ---- rules

TEST_F(Grid, CellsShowValuesByFieldType) {
    // The cases run under two formats, a plain one and one with formatting on and two decimals.
    // The type number alone does not decide the text: for type 7 the field name matters too.
    const griglia::Formato semplice{false, std::nullopt, false, {}};
    const griglia::Formato formattato{true, 2, true, {}};
    // Money's raw number is the amount times 10000, so 12345678900 is 1234567.89 and 15000 is 1.5.
    // The rows pair the formats to show where they differ: 14:30 on a date appears when formatted
    // and is dropped when plain, while a time of midnight is left out in both. A field name ending
    // in _Ore, in either case, shows the time alone. Type 5 stays without thousands points, but
    // type 99 has them.
    const struct {
        QVariant valore;
        int tipo;
        const char* campo;
        griglia::Formato f;
        const char* testo;
    } casi[] = {
        {QVariant(), 1, "Descr", semplice, ""},
        {QVariant::fromValue(Money()), 3, "Prezzo", formattato, ""},
        {QVariant(), 3, "Prezzo", formattato, ""},
        {QVariant::fromValue(Money::fromRaw(12345678900)), 3, "Prezzo", formattato, "1.234.567,89"},
        {QVariant::fromValue(Money::fromRaw(15000)), 3, "Prezzo", semplice, "1,5"},
        {QVariant(), 5, "Qta", semplice, "0"},
        {QVariant(1234567), 5, "Qta", formattato, "1234567"},
        {QVariant(qlonglong(-9876543210)), 5, "Qta", semplice, "-9876543210"},
        {QVariant(QStringLiteral("12a")), 4, "Qta", semplice, "12a"}, // what a loosely typed file holds, as it is
        {QVariant(), 6, "Attivo", semplice, "No"},
        {QVariant(true), 6, "Attivo", semplice, "Sì"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), 7, "Data_Ore", semplice, "14:30"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), 7, "Data", formattato, "05/03/2024 14:30:00"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))), 7, "Data", semplice, "05/03/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), 7, "Data", formattato, "05/03/2024"},
        {QVariant(QDate(2024, 3, 5)), 7, "Data", formattato, "05/03/2024"},
        {QVariant(QDate(2024, 12, 31)), 7, "Data", semplice, "31/12/2024"},
        {QVariant(QDate(1980, 1, 1)), 7, "Data", semplice, "01/01/1980"},
        {QVariant(QDate(999, 10, 9)), 7, "Data", semplice, "09/10/0999"},
        {QVariant(QDate(2024, 3, 5)), 7, "data_ore", semplice, "00:00"},
        {QVariant(QDate()), 7, "Data", formattato, ""},
        {QVariant(QDate()), 7, "Data_Ore", formattato, "00:00"}, // as an unreadable stored date has shown it
        {QVariant(QStringLiteral("2024-03-05")), 7, "Data", formattato, "05/03/2024"},
        {QVariant(2.5), 99, "Peso", semplice, "2,5"},
        // Numbers as fields show them: thousands points and a decimal comma.
        {QVariant(1234567.25), 99, "Peso", semplice, "1.234.567,25"},
        {QVariant(-1234.5), 99, "Peso", semplice, "-1.234,5"},
        {QVariant(123.0), 99, "Peso", semplice, "123"},
        {QVariant(1e20), 99, "Peso", semplice, "1e+20"},
        {QVariant::fromValue(Money::fromRaw(-12345678900)), 3, "Prezzo", semplice, "-1.234.567,89"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        // The expected text is read as UTF-8 because "Sì" holds a character beyond ASCII; the
        // field names are plain Latin.
        EXPECT_EQ(griglia::FormattaCella(c.valore, c.tipo, QString::fromLatin1(c.campo), c.f),
                  QString::fromUtf8(c.testo));
    }
    // The result has two levels of optional. For 6 the outer one is empty, so there is no format;
    // for 0 the outer one is filled and the inner one empty, which is a valid format without a
    // number of decimals. Comparing with a plain empty optional would mix up the two.
    EXPECT_FALSE(griglia::FormatoValuta(6).has_value());
    EXPECT_EQ(griglia::FormatoValuta(0), std::optional<std::optional<int>>(std::optional<int>()));
}

// An amount column a window ties to its field's decimals shows what the field shows, in a plain grid too; the other
// columns keep their own rules.
TEST_F(Grid, AmountColumnsShowTheDecimalsOfTheirFields) {
    // Formatting is off here, so any padding to a fixed number of decimals comes from
    // decimaliCampi. Names match regardless of case, as IMPORTO and importo show. The tie covers
    // types 3 and 99: 79.9 becomes "79,90" and 1220 becomes "1.220,00". Type 5 ignores it and
    // shows "1220", and Sc1, which is not listed, keeps "79,9". An empty Money stays blank,
    // whereas an invalid value of type 99 becomes "0,00".
    griglia::Formato f{false, std::nullopt, false, {}};
    f.decimaliCampi = {{QStringLiteral("Importo"), 2}, {QStringLiteral("Prezzo"), 4}};
    const struct {
        QVariant valore;
        int tipo;
        const char* campo;
        const char* testo;
    } casi[] = {
        {QVariant::fromValue(*Money::parse(u"79.9")), 3, "Importo", "79,90"},
        {QVariant::fromValue(*Money::parse(u"1220")), 3, "IMPORTO", "1.220,00"},
        {QVariant(qlonglong(1220)), 99, "Importo", "1.220,00"},
        {QVariant(92.6), 99, "importo", "92,60"},
        {QVariant::fromValue(*Money::parse(u"3.4567")), 3, "Prezzo", "3,4567"},
        {QVariant::fromValue(Money()), 3, "Importo", ""},
        {QVariant(), 99, "Importo", "0,00"},
        {QVariant::fromValue(*Money::parse(u"79.9")), 3, "Sc1", "79,9"},
        {QVariant(qlonglong(1220)), 5, "Importo", "1220"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(griglia::FormattaCella(c.valore, c.tipo, QString::fromLatin1(c.campo), f).toStdString(), c.testo);
    }
}

TEST_F(Grid, TypedTextsBecomeBoundValuesAndLiteralPatterns) {
    EXPECT_EQ(griglia::ValoreRicerca(QStringLiteral("40000"), 4), QVariant(0)); // above the integer limit
    // Digits are taken up to the first other character, so "12abc" searches for 12. Text that is
    // no date becomes 1 January 1980 rather than an error, and type 99 gives no value at all,
    // which is different from a zero.
    EXPECT_EQ(griglia::ValoreRicerca(QStringLiteral("12abc"), 5), QVariant(qlonglong(12)));
    EXPECT_EQ(griglia::ValoreRicerca(QStringLiteral("domani"), 7), QVariant(QDate(1980, 1, 1)));
    EXPECT_EQ(griglia::ValoreRicerca(QStringLiteral("5/3/2024"), 7), QVariant(QDate(2024, 3, 5)));
    EXPECT_FALSE(griglia::ValoreRicerca(QStringLiteral("x"), 99).has_value());

    // The typed text ends up in the parameters and the statement holds a placeholder in its place.
    // Quotes and SQL words in it are therefore compared as plain characters.
    const auto w = griglia::CreaWhere(QStringLiteral("Descr"), QStringLiteral(">="), QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(w.sql, QStringLiteral("`Descr` >= ?"));
    EXPECT_EQ(w.params, QVariantList{QStringLiteral("x' OR '1'='1")});

    // The typed text is the four characters 5 % _ and a backslash. The last three get a backslash
    // in front, matching the ESCAPE clause, and the whole is set between two % signs to mean
    // "contains". There is one condition and one parameter for each field, joined by OR.
    const auto f = griglia::CondizioneFiltro({QStringLiteral("Cod"), QStringLiteral("Descr")}, QStringLiteral("5%_\\"));
    EXPECT_EQ(f.sql, QStringLiteral("`Cod` LIKE ? ESCAPE '\\' OR `Descr` LIKE ? ESCAPE '\\'"));
    EXPECT_EQ(f.params, (QVariantList{QStringLiteral("%5\\%\\_\\\\%"), QStringLiteral("%5\\%\\_\\\\%")}));

    // The order text is rebuilt from the known field names instead of being passed on: "numdoc"
    // comes back as `NumDoc`, in the list's spelling and quoted. A part that does not name a
    // listed field makes the whole result empty, so neither a second statement nor the unknown
    // field Altro gets through.
    const QStringList campi{QStringLiteral("NumDoc"), QStringLiteral("Posi")};
    EXPECT_EQ(griglia::TestoOrdinamento(QStringLiteral("numdoc, Posi desc"), campi),
              std::optional<QString>(QStringLiteral("`NumDoc`, `Posi` DESC")));
    EXPECT_FALSE(griglia::TestoOrdinamento(QStringLiteral("NumDoc; DROP TABLE x"), campi).has_value());
    EXPECT_FALSE(griglia::TestoOrdinamento(QStringLiteral("Altro"), campi).has_value());
    // Reversing turns each direction round: ASC becomes DESC and desc becomes ASC. Read from its
    // start, the reversed order gives the last rows first.
    EXPECT_EQ(griglia::OrdinamentoInverso(QStringLiteral("numdoc ASC, Posi desc"), campi),
              std::optional<QString>(QStringLiteral("`NumDoc` DESC, `Posi` ASC")));
    EXPECT_FALSE(griglia::OrdinamentoInverso(QStringLiteral("Altro"), campi).has_value());
}

// The grid finds a searched value by halving the sorted rows: it must land where a find through every row does.
TEST_F(Grid, HalvingSearchAgreesWithTheFindThroughEveryRow) {
    const QString p = company.workDir() + QStringLiteral("/Ricerca.mdb");
    MEngine e;
    ASSERT_TRUE(e.MCreateDatabase(p));
    auto db = e.OpenDatabase(p);
    db->Execute(QStringLiteral("CREATE TABLE R (Id COUNTER PRIMARY KEY, T TEXT(20) COLLATE NOCASE, N LONG, "
                               "D DATETIME, P CURRENCY)"));
    // The texts mix case, accents, digits, punctuation and an empty string, the places where a
    // comparison made in code could part from the order the database sorts by.
    const QStringList testi = {"abete", "Abete", "ZETA", "èra", "Èra", "Era", "_x", "10", "9", "b'c", "", "Mela"};
    // The formulas give unsorted values with repeats, so that the first of several equal rows
    // matters. N runs from -3 to 7: i = 0 and i = 11 both give -3. P runs from 0 to 7.5 in steps
    // of 1.25, with 0 at i = 0 and i = 7. D goes from 1 January to 12 December, so a search for 4
    // March falls between two rows.
    for (int i = 0; i < testi.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO R (T, N, D, P) VALUES (?, ?, ?, ?)"),
                    {testi[i], (i * 37) % 11 - 3, QDate(2020, 1 + i, 1 + i), (i * 13) % 7 * 1.25});
    // The columns not named here stay Null, so this one row puts a Null into each of the four
    // searched fields.
    db->Execute(QStringLiteral("INSERT INTO R (T) VALUES (NULL)"));
    // The searched values include hits, gaps and both ends. For P, raw 12500 is 1.25 and is
    // present, while 12501 is 1.2501 and has to land on the next larger amount; 100 units lies
    // above all of them.
    const struct {
        const char* campo;
        int tipo;
        QVariantList cercati;
    } casi[] = {
        {"T", 1, {"", "a", "ABETE", "abf", "era", "È", "è", "z", "zz", "1", "_", "b'"}},
        {"N", 5, {-10, -3, 0, 2, 7, 100}},
        {"D", 7, {QDate(2019, 1, 1), QDate(2020, 3, 3), QDate(2020, 3, 4), QDate(2021, 1, 1)}},
        {"P",
         3,
         {QVariant::fromValue(Money()), QVariant::fromValue(Money::fromRaw(12500)),
          QVariant::fromValue(Money::fromRaw(12501)), QVariant::fromValue(Money::fromUnits(100))}},
    };
    for (const auto& c : casi)
        for (const bool discendente : {false, true}) {
            auto rs = db->OpenRecordSet(QStringLiteral("R"));
            rs->setSort(QLatin1Char('`') + QString::fromLatin1(c.campo) + (discendente ? "` DESC" : "`"));
            rs->ReQuery();
            // Going to the last row first makes RecordCount cover the whole set; the halving needs
            // that number as its upper limit.
            rs->MoveLast();
            const int n = rs->RecordCount();
            for (const QVariant& v : c.cercati) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.campo, v.toString()).arg(discendente).toStdString());
                // The target is the first row at or above the value when ascending. When
                // descending it is the first row below the value, hence "<".
                const auto w = griglia::CreaWhere(QString::fromLatin1(c.campo),
                                                  discendente ? QStringLiteral("<") : QStringLiteral(">="), v);
                // FindFirst returns true when nothing was found, the reverse of what its name
                // suggests. The position is copied before the halving starts, because the callback
                // below moves the same record set.
                const bool nessuno = rs->FindFirst(w.sql, false, false, w.params);
                const std::optional<int> atteso = nessuno ? std::nullopt : std::optional<int>(rs->AbsolutePosition());
                // The search sees nothing but positions: the callback moves the record set to
                // position i and returns the field there. An empty result means that no row
                // qualifies, as with FindFirst.
                const auto trovato = griglia::primaPosizione(n, v, c.tipo, discendente, [&](int i) {
                    rs->setAbsolutePosition(i);
                    return rs->value(QString::fromLatin1(c.campo));
                });
                EXPECT_EQ(trovato, atteso);
            }
            rs->mClose();
        }
    db->mClose();
}

TEST_F(Grid, PrintColumnsAndValues) {
    // Both strings start a column with a blank and give it the same width: 3 for the text, 2 for
    // the quantity and 6 for the price. That keeps the captions above their values; the caption
    // string has $ where the value string has # signs.
    const auto m = griglia::MaschereStampa(
        {{QStringLiteral("Cod"), 1, 3}, {QStringLiteral("Qta"), 5, 2}, {QStringLiteral("Prezzo"), 3, 2}});
    EXPECT_EQ(m.valori, QStringLiteral(" $$$ ## ##,###"));
    EXPECT_EQ(m.intestazioni, QStringLiteral(" $$$ $$ $$$$$$"));
    // The type decides what a Null prints as: an empty text for type 1, "No" for type 6 and an
    // empty amount for type 5.
    EXPECT_EQ(griglia::ValoreStampa(QVariant(), 1), QVariant(QString())); // not "0"
    EXPECT_EQ(griglia::ValoreStampa(QVariant(), 6), QVariant(QStringLiteral("No")));
    EXPECT_EQ(griglia::ValoreStampa(QVariant(), 5), QVariant::fromValue(Money()));
}

// ---- the grid, driven as a user

TEST_F(Grid, ScrollsATableLargerThanTheWindowReadingOnlyWhatItShows) {
    auto* g = griglia(articoli(2000));
    mostra();
    g->Refresh();
    EXPECT_EQ(g->RecordCount(), 2000);
    EXPECT_EQ(posizione(g), QStringLiteral("1 di 2000"));
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0001"));

    g->Gr()->setFocus();
    tasto(g, Qt::Key_Down);
    tasto(g, Qt::Key_Down);
    EXPECT_EQ(posizione(g), QStringLiteral("3 di 2000"));
    tasto(g, Qt::Key_PageDown);
    // The size of a page depends on the font and the style, so only a range is checked: it moves
    // from record 3 by more than one row, yet by fewer than 37.
    EXPECT_GT(g->PosizioneCorrente(), 4);
    EXPECT_LT(g->PosizioneCorrente(), 40);

    g->findChild<QToolButton*>(QStringLiteral("Ultimo"))->click();
    // Pending events are handled first, so that scrolling and layout are finished before the last
    // row's rectangle is compared with the viewport.
    QCoreApplication::processEvents();
    EXPECT_EQ(posizione(g), QStringLiteral("2000 di 2000"));
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A2000"));
    const QRect ultima = g->Gr()->visualRect(indice(g, 1999, GridModel::PrimaColonnaCampo));
    EXPECT_TRUE(g->Gr()->viewport()->rect().intersects(ultima));
    tasto(g, Qt::Key_Down); // past the last record nothing moves
    EXPECT_EQ(posizione(g), QStringLiteral("2000 di 2000"));

    g->findChild<QToolButton*>(QStringLiteral("Su"))->click();
    EXPECT_EQ(posizione(g), QStringLiteral("1999 di 2000"));
    g->findChild<QToolButton*>(QStringLiteral("Primo"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(posizione(g), QStringLiteral("1 di 2000"));
    // Only the pages on screen were read, not the table.
    EXPECT_LE(g->modello()->pagineLette(), 6);
}

TEST_F(Grid, TheLastRowsShowWithoutReadingEveryKeyAndAChoiceThereGivesTheRowShown) {
    // Attivo ties by the thousand: the rows read from the end must be those the record set has in those places.
    const QString db = articoli(2000);
    for (const bool discendente : {false, true}) {
        SCOPED_TRACE(discendente);
        // Each direction gets a new grid, because the number of keys read so far would otherwise
        // carry over from the first pass and spoil the limit checked below.
        auto* g = griglia(db);
        QSignalSpy trovato(g, &::Grid::Trovato);
        mostra();
        g->Refresh();
        g->findChild<QCheckBox*>(QStringLiteral("CheckOrdinamDesc"))->setChecked(discendente);
        auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
        sort->setCurrentIndex(sort->findText(QStringLiteral("Attivo")));
        ASSERT_EQ(g->RecordCount(), 2000);
        g->findChild<QToolButton*>(QStringLiteral("Ultimo"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(posizione(g), QStringLiteral("2000 di 2000"));
        // Reaching record 2000 with fewer than 1000 keys read means the rows were taken from the
        // far end. This has to be checked before the loop further down, which walks the record set
        // to those positions.
        EXPECT_LT(g->Rs()->Reached(), 1000) << "the keys before the last rows were not read";
        // The window's rows, and those before it that moving up would show.
        QStringList mostrati;
        const int cod = g->modello()->campi().indexOf(QStringLiteral("Cod"));
        // Sixty rows are noted as the model shows them, positions 1940 to 1999. The window holds
        // the last 31 of them: with AmpiezzaFinestra at 30 the next loop starts at 2000 - 30 - 1 =
        // 1969, which is entry 29 of the list.
        for (int r = 1940; r < 2000; ++r)
            mostrati << g->modello()->testo(r, cod);
        for (int r = 2000 - ::Grid::AmpiezzaFinestra - 1; r < 2000; ++r)
            EXPECT_EQ(cella(g, r, QStringLiteral("Cod")), mostrati[r - 1940]);

        g->Gr()->setFocus();
        // Enter has to hand over the record on screen. With so many equal values of Attivo, rows
        // read from the end could easily sit in another order than the record set's own; the code
        // and the position 1999 together show that they agree.
        tasto(g, Qt::Key_Return);
        ASSERT_EQ(trovato.count(), 1);
        EXPECT_EQ(trovato[0][0].toString(), mostrati.last());
        EXPECT_EQ(trovato[0][1], QVariant(1999));
        // Compares with the record set placed on the same positions. This is where the order among
        // equal values is tested for the whole stretch of sixty rows.
        for (int r = 1940; r < 2000; ++r) {
            g->Rs()->setAbsolutePosition(r);
            ASSERT_EQ(g->Rs()->value(QStringLiteral("Cod")).toString(), mostrati[r - 1940]) << "row " << r;
        }
        g->ChiudeDb();
        delete g;
    }
}

// The view holds a window of 31 records around the current one, whatever the table's size: moving down past its
// last row makes the record the last row, moving up past its first makes it the first; the keys, the buttons, the
// wheel and the track move over the whole table; ticks and the choice go by the record, not the row.
TEST_F(Grid, TheRowsAreAWindowOfThirtyOneRecordsAroundTheCurrentOne) {
    auto* g = griglia(articoli(5000));
    // With the tick column on, Enter ticks a record instead of choosing it. The spy therefore
    // stays silent until CheckTrue raises the one ticked record.
    g->setCheck(true);
    QSignalSpy trovato(g, &::Grid::Trovato);
    mostra();
    g->Refresh();
    // Opening reads the rows of the pages the window shows, not a page of the recordset more.
    EXPECT_EQ(g->Rs()->Reached(), g->modello()->righeAllApertura() + 1);
    g->Gr()->setFocus();
    auto* su = g->findChild<QToolButton*>(QStringLiteral("Su"));
    auto* giu = g->findChild<QToolButton*>(QStringLiteral("Giu"));
    auto* traccia = g->findChild<QScrollBar*>(QStringLiteral("VertScroll"));
    ASSERT_NE(traccia, nullptr);
    const auto clic = [](QToolButton* b, int volte) {
        for (int i = 0; i < volte; ++i)
            b->click();
    };
    // Drags the thumb as a user would. Its rectangle is worked out from the style with the scroll
    // bar's present range and position, since it moves and changes size with them. The press has
    // to hit the thumb, because a press beside it would step or page instead. A y beyond either
    // end takes the track to its limit.
    const auto trascina = [&](int y) {
        QStyleOptionSlider o;
        o.initFrom(traccia);
        o.orientation = Qt::Vertical;
        o.minimum = traccia->minimum();
        o.maximum = traccia->maximum();
        o.sliderPosition = o.sliderValue = traccia->sliderPosition();
        o.pageStep = traccia->pageStep();
        o.singleStep = traccia->singleStep();
        const QRect pollice = traccia->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider);
        QTest::mousePress(traccia, Qt::LeftButton, {}, pollice.center());
        QTest::mouseMove(traccia, QPoint(pollice.center().x(), y));
        QTest::mouseRelease(traccia, Qt::LeftButton, {}, QPoint(pollice.center().x(), y));
    };
    // One notch of the wheel is 120 units and a negative angle turns towards later records, so a
    // positive argument moves down and -1 moves back up by one notch.
    const auto rotella = [&](int scatti) {
        const QPointF in(10, 10);
        QWheelEvent e(in, g->Gr()->viewport()->mapToGlobal(in), {}, QPoint(0, -120 * scatti), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(g->Gr()->viewport(), &e);
    };
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    QCoreApplication::processEvents(); // the columns widened to the rows: the view's final height
    // The page step is measured by going down and up again, which leaves record 1 current. The
    // steps below use this number and so hold for any font or style.
    const int pagina = [&] {           // Page Down moves by the rows on screen but one
        const int primo = g->PosizioneCorrente();
        tasto(g, Qt::Key_PageDown);
        const int passo = g->PosizioneCorrente() - primo;
        tasto(g, Qt::Key_PageUp);
        return passo;
    }();
    ASSERT_GT(pagina, 2);
    const int righe = ::Grid::AmpiezzaFinestra + 1;
    // The steps run in order and each starts where the one before it ended. Position 0 means that
    // the label is not checked for that step. Take "Page Down out" with a page of 8: the step
    // before it ended on 9, 31 - 16 = 15 clicks lead to 24, and Page Down reaches 32. This is one
    // past the window that began at 1, so the window now begins at 2. "Page Up out" goes back from
    // 32 by 31 - 8 = 23 clicks to 9, then to 1.
    const struct {
        const char* passo;
        std::function<void()> fai;
        int posizione;
        int primaCaricata; // 0: wherever the rules put it; -1: the current record
    } passi[] = {
        {"open", [] {}, 1, 1},
        {"Giu to 31", [&] { clic(giu, 30); }, 31, 1}, // 31 records fill the window
        {"Giu to 32", [&] { clic(giu, 1); }, 32, 2},  // reloaded, 32 the last row
        {"Enter ticks 32", [&] { tasto(g, Qt::Key_Return); }, 32, 2},
        {"Su to 2", [&] { clic(su, 30); }, 2, 2},
        {"Su to 1", [&] { clic(su, 1); }, 1, 1}, // back to 1: reloaded from 1
        {"Page Down", [&] { tasto(g, Qt::Key_PageDown); }, 1 + pagina, 1},
        {"Page Down out",
         [&] {
             clic(giu, righe - 2 * pagina);
             tasto(g, Qt::Key_PageDown);
         },
         righe + 1, 2},
        {"Page Up out",
         [&] {
             clic(su, righe - pagina);
             tasto(g, Qt::Key_PageUp);
         },
         1, 1},
        {"track dragged to the bottom", [&] { trascina(traccia->height() + 50); }, 5000, 5000 - righe + 1},
        {"Up", [&] { tasto(g, Qt::Key_Up); }, 4999, 5000 - righe + 1},
        {"Su past the first row", [&] { clic(su, righe - 1); }, 5000 - righe, 5000 - righe}, // now the first row
        {"track dragged to the top", [&] { trascina(-50); }, 1, 1},
        {"wheel down", [&] { rotella(12); }, 1 + 12 * QApplication::wheelScrollLines(), 0},
        {"wheel up", [&] { rotella(-1); }, 1 + 11 * QApplication::wheelScrollLines(), 0},
        {"Ctrl+End", [&] { QTest::keyClick(g->Gr(), Qt::Key_End, Qt::ControlModifier); }, 5000, 5000 - righe + 1},
        {"Primo", [&] { g->findChild<QToolButton*>(QStringLiteral("Primo"))->click(); }, 1, 1},
        {"CheckTrue goes to the ticked record", [&] { g->CheckTrue(); }, 32, 2},
        {"search",
         [&] {
             sort->setCurrentIndex(sort->findText(QStringLiteral("Descr")));
             ricerca(g)->setText(QStringLiteral("Articolo 2500")); // one search
         },
         0, -1}, // the record found leads the window
    };
    // Besides its own numbers, each step has to keep the general rules: 31 rows in the model and
    // in the view, the current row visible, and the track on the current record. A step may
    // therefore be added with just its action and its two numbers.
    for (const auto& p : passi) {
        SCOPED_TRACE(p.passo);
        p.fai();
        QCoreApplication::processEvents();
        if (p.posizione > 0) {
            EXPECT_EQ(posizione(g), QStringLiteral("%1 di 5000").arg(p.posizione));
        }
        if (p.primaCaricata != 0) {
            // primaRiga counts from 0 and the table of steps from 1.
            EXPECT_EQ(g->modello()->primaRiga() + 1, p.primaCaricata > 0 ? p.primaCaricata : g->PosizioneCorrente());
        }
        EXPECT_EQ(g->modello()->rowCount(), righe);
        EXPECT_EQ(g->Gr()->verticalHeader()->count(), righe) << "the view keeps a row of its own for each record";
        // The selected row is the current record's, on screen, and the track's thumb stands on it.
        EXPECT_EQ(g->Gr()->currentIndex().row(), g->modello()->rigaDi(g->PosizioneCorrente() - 1));
        const QRect riga = g->Gr()->visualRect(indice(g, g->PosizioneCorrente() - 1, GridModel::PrimaColonnaCampo));
        EXPECT_TRUE(g->Gr()->viewport()->rect().contains(riga.center()));
        // The track's value counts from 0 over the whole table, not over the 31 loaded rows.
        EXPECT_EQ(traccia->value(), g->PosizioneCorrente() - 1);
        // Its hidden position column holds the record's absolute position.
        EXPECT_EQ(g->modello()->data(indice(g, g->PosizioneCorrente() - 1, GridModel::ColonnaPosizione)).toString(),
                  QString::number(g->PosizioneCorrente() - 1));
    }
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A2500"));
    // The tick stayed with record 32 while the window moved.
    ASSERT_EQ(trovato.count(), 1);
    // Just one record was ticked, 32, long before the later jumps. Its code shows that the tick
    // was kept by record and not by the row it stood in.
    EXPECT_EQ(trovato[0][0], QVariant(QStringLiteral("A0032")));
}

// A grid taller than 31 rows holds as many records as it shows, at the end of the table too.
TEST_F(Grid, ATallGridIsNeverHalfEmpty) {
    // At a height of 1400 more than 31 rows fit, so the model has to load more than its usual
    // window.
    auto* g = griglia(articoli(200), 1400);
    mostra();
    g->Refresh();
    g->findChild<QToolButton*>(QStringLiteral("Ultimo"))->click();
    QCoreApplication::processEvents();
    QTableView* v = g->Gr();
    EXPECT_GT(g->modello()->rowCount(), ::Grid::AmpiezzaFinestra + 1);
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0200"));
    // The rows fill the view from its top to the last record at its bottom.
    EXPECT_EQ(cella(g, g->modello()->posizioneDi(v->rowAt(0)), QStringLiteral("Cod")).isEmpty(), false);
    EXPECT_GT(v->rowViewportPosition(v->rowAt(0)) + v->viewport()->height(), 0);
    // The row at the top edge starts at or above the edge, and the bottom of the last row reaches
    // the viewport's lower end. Two pixels are allowed for rounding. Together this shows that no
    // blank space is left although there are no records after the last one.
    EXPECT_LE(v->rowViewportPosition(v->rowAt(0)), 0);
    EXPECT_GE(v->rowViewportPosition(g->modello()->rowCount() - 1) + v->rowHeight(0), v->viewport()->height() - 2);
}

TEST_F(Grid, ALowGridKeepsOnlyTheOneStepButtons) {
    // The height of 110 leaves no room for the full column of buttons. When the grid becomes 400
    // high, the hidden ones have to come back without a new load.
    auto* g = griglia(articoli(3), 110);
    g->setRicerca(false);
    mostra();
    auto* primo = g->findChild<QToolButton*>(QStringLiteral("Primo"));
    auto* su = g->findChild<QToolButton*>(QStringLiteral("Su"));
    EXPECT_FALSE(primo->isVisible());
    EXPECT_TRUE(su->isVisible());
    g->setFixedHeight(400);
    QCoreApplication::processEvents();
    EXPECT_TRUE(primo->isVisible());
}

TEST_F(Grid, FirstColumnCanBeScrolledBackTo) {
    // The width of 160 is too narrow for the columns, so moving right has to scroll. There are
    // three steps right and four left: the extra one goes beyond the first field, to bring back
    // the tick column in front of it.
    auto* g = griglia(articoli(5), 200);
    g->setFixedWidth(160);
    g->setCheck(true);
    mostra();
    g->Refresh();
    g->Gr()->setFocus();
    QScrollBar* barra = g->Gr()->horizontalScrollBar();
    tasto(g, Qt::Key_Right);
    tasto(g, Qt::Key_Right);
    tasto(g, Qt::Key_Right);
    EXPECT_GT(barra->value(), 0);
    tasto(g, Qt::Key_Left);
    tasto(g, Qt::Key_Left);
    tasto(g, Qt::Key_Left);
    tasto(g, Qt::Key_Left);
    EXPECT_EQ(barra->value(), 0); // the tick column is in view again
}

TEST_F(Grid, SearchJumpsToTheTypedTextTakenLiterally) {
    auto* g = griglia(articoli(300));
    mostra();
    g->Refresh();
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    sort->setCurrentIndex(sort->findText(QStringLiteral("Descr")));
    // The search goes to the first description at or after the text. "zzz" has none, so the last
    // record is taken. The text beginning with ') sorts before every description and leads to the
    // first one, "50% sconto". "Articolo 29" stands before "Articolo 290", so record 29 wins.
    const struct {
        const char* digitato;
        const char* codice;
    } casi[] = {
        {"d'a", "A0001"},                            // the apostrophe is searched, not dropped
        {"50%", "A0002"},                            // no wildcard
        {"Articolo 29", "A0029"},  {"zzz", "A0001"}, // above every record: the last one, "D'Amico"
        {"') OR 1=1 --", "A0002"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato);
        // The box is emptied first, so that the new text does not continue the one typed for the
        // previous case.
        ricerca(g)->clear();
        scrive(ricerca(g), QString::fromUtf8(c.digitato));
        EXPECT_EQ(codiceCorrente(g), QString::fromLatin1(c.codice));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Typed on the rows, the text goes to the search.
    ricerca(g)->clear();
    g->Gr()->setFocus();
    QTest::keyClicks(g->Gr(), QStringLiteral("articolo 3"));
    EXPECT_EQ(ricerca(g)->text(), QStringLiteral("articolo 3"));
    // Record 3 has the description "A_B", so there is no "Articolo 3". The first match at or after
    // the typed text is "Articolo 30".
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0030"));
    // A load empties the search text, without searching the empty text.
    g->Refresh();
    EXPECT_EQ(ricerca(g)->text(), QString());
    EXPECT_EQ(g->PosizioneCorrente(), 1);
    ricerca(g)->clear();

    // A number field is searched by its value.
    sort->setCurrentIndex(sort->findText(QStringLiteral("Qta")));
    scrive(ricerca(g), QStringLiteral("250"));
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0250"));
}

TEST_F(Grid, ASearchBeforeTheKeysAreReadLandsWhereTheHalvingDoes) {
    const QString file = articoli(2000);
    {
        MEngine e;
        auto db = e.OpenDatabase(file);
        // Twenty records, 97 to 1940 in steps of 97, lose their quantity. The Nulls come first or
        // last according to the direction, and both ways of searching have to treat them alike.
        db->Execute(QStringLiteral("UPDATE Articoli SET Qta = NULL WHERE Qta % 97 = 0")); // Nulls sort at one end
        db->mClose();
    }
    auto* g = griglia(file);
    mostra();
    g->Refresh();
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    auto* discendente = g->findChild<QCheckBox*>(QStringLiteral("CheckOrdinamDesc"));
    const struct {
        const char* campo;
        bool discendente;
        const char* digitato;
    } casi[] = {
        {"Descr", false, "articolo 15"},
        {"Descr", true, "articolo 15"},
        {"Descr", false, "zzz"},
        {"Descr", true, "zzz"},
        {"Descr", true, "0"},
        {"Qta", false, "1500"},
        {"Qta", true, "1500"},
        {"Qta", false, "0"},
        {"Qta", true, "0"},
        {"Prezzo", true, "3"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + (c.discendente ? " desc " : " ") + c.digitato);
        discendente->setChecked(c.discendente);
        sort->setCurrentIndex(sort->findText(QString::fromLatin1(c.campo)));
        // Reloading makes the record set begin again with few keys read; the previous case ended
        // with all 2000 of them read.
        g->Refresh();
        scrive(ricerca(g), QString::fromLatin1(c.digitato));
        const std::string trovato = (posizione(g) + QLatin1Char(' ') + codiceCorrente(g)).toStdString();
        // The first search has to go straight to its record. The count below then reads all the
        // keys, and that call is what switches the second search to halving, so these two checks
        // cannot change places.
        EXPECT_LT(g->Rs()->Reached(), 1000) << "the keys before the record found were not read";
        ASSERT_EQ(g->Rs()->RecordCount(), 2000); // every key read: the grid halves the positions
        // The text is cleared and typed again because a search starts from a change of the text.
        // Position and code are compared together, so landing on an equal value in another row
        // counts as a difference.
        ricerca(g)->clear();
        scrive(ricerca(g), QString::fromLatin1(c.digitato));
        EXPECT_EQ(trovato, (posizione(g) + QLatin1Char(' ') + codiceCorrente(g)).toStdString());
        ricerca(g)->clear();
    }
}

TEST_F(Grid, FilterKeepsRecordsContainingTheTextWithQuotesAndWildcardsLiteral) {
    auto* g = griglia(articoli(40));
    mostra();
    g->Refresh();
    // A character that is a wildcard in SQL or in Access patterns has to find itself alone: "%"
    // finds "50% sconto" and "_" finds "A_B". As a pattern, either would match all 40 records.
    // "a0" really is in each code, which also shows that case is ignored. The last text matches
    // nothing and leaves the grid empty without an error.
    const struct {
        const char* testo;
        int trovati;
        const char* primo;
    } casi[] = {
        {"'", 1, "A0001"},   {"d'amico", 1, "A0001"}, {"%", 1, "A0002"},   {"_", 1, "A0003"},       {"*", 1, "A0004"},
        {"C*D", 1, "A0004"}, {"A_", 1, "A0003"},      {"a0", 40, "A0001"}, {"') OR 1=1 --", 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        filtro(g)->clear();
        scrive(filtro(g), QString::fromUtf8(c.testo));
        // The filter waits for Enter, unlike the search, which follows the typing.
        QTest::keyClick(filtro(g), Qt::Key_Return);
        EXPECT_EQ(g->RecordCount(), c.trovati);
        if (c.trovati > 0) {
            EXPECT_EQ(cella(g, 0, QStringLiteral("Cod")), QString::fromLatin1(c.primo));
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // In the sort field only: "1" is in every code but only in some descriptions.
    g->findChild<QCheckBox*>(QStringLiteral("CheckFiltraInTuttiCampi"))->setChecked(false);
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    // Changing the sort field while a filter is set raises a question. The answer No keeps the
    // filter text and still changes the field.
    dialogs.expectMessage(QStringLiteral("Rimuovo filtro"), platform::Answer::No);
    sort->setCurrentIndex(sort->findText(QStringLiteral("Descr")));
    g->SettaText2(QStringLiteral("o 1"));
    EXPECT_EQ(g->RecordCount(), 10); // Articolo 10 … 19: every code holds "1" too

    // The answer Yes empties the filter box and brings back all 40 records.
    dialogs.expectMessage(QStringLiteral("Rimuovo filtro"), platform::Answer::Yes);
    sort->setCurrentIndex(sort->findText(QStringLiteral("Qta")));
    EXPECT_EQ(g->RecordCount(), 40);
    EXPECT_EQ(filtro(g)->text(), QString());
}

TEST_F(Grid, ClickingAColumnHeaderSortsByItAndAgainTurnsTheOrder) {
    auto* g = griglia(articoli(30));
    mostra();
    g->Refresh();
    QHeaderView* h = g->Gr()->horizontalHeader();
    const int descr = g->modello()->campi().indexOf(QStringLiteral("Descr")) + GridModel::PrimaColonnaCampo;
    const int qta = g->modello()->campi().indexOf(QStringLiteral("Qta")) + GridModel::PrimaColonnaCampo;
    // The click lands in the middle of the section. Near an edge the header would take it as the
    // start of a resize.
    auto clic = [&](int c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    };
    // In ascending order "50% sconto" comes first, since digits sort before letters, and "D'Amico"
    // last. The second click on the same column swaps these two.
    clic(descr);
    EXPECT_EQ(cella(g, 0, QStringLiteral("Descr")), QStringLiteral("50% sconto"));
    EXPECT_EQ(cella(g, 29, QStringLiteral("Descr")), QStringLiteral("D'Amico"));
    clic(descr);
    EXPECT_EQ(cella(g, 0, QStringLiteral("Descr")), QStringLiteral("D'Amico"));
    clic(qta);
    EXPECT_EQ(cella(g, 0, QStringLiteral("Qta")), QStringLiteral("30")); // descending stays ticked
    // The sort field is remembered for the source.
    EXPECT_EQ(platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Grid"), QStringLiteral("Articoli")),
              QStringLiteral("Qta"));
    // A second grid on the same source starts with the sort field the first one saved. It has had
    // no click of its own, so Qta can come from the settings alone.
    auto* g2 = griglia(g->DatabaseName());
    g2->Refresh();
    EXPECT_EQ(g2->findChild<QComboBox*>(QStringLiteral("ComboSortX"))->currentText(), QStringLiteral("Qta"));
}

TEST_F(Grid, SortAvanzatoStaysUntilAnOrdinamentoEntryReplacesIt) {
    auto* g = griglia(articoli(30));
    mostra();
    g->Refresh();
    // True sorts first when Attivo descends, which leaves the even records in front, and quantity
    // descending then puts 30 at the top. The names are given in lower case and are still
    // recognised.
    g->SortAvanzato(QStringLiteral("attivo desc, qta desc"));
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0030"));

    // The sort list changes the remembered field, not the order.
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    sort->setCurrentIndex(sort->findText(QStringLiteral("Descr")));
    // The record stays the same, which shows that the advanced order is still in force although
    // the list and the saved setting now say Descr.
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0030"));
    EXPECT_EQ(platform::Settings::get(QStringLiteral("Vorelta"), QStringLiteral("Grid"), QStringLiteral("Articoli")),
              QStringLiteral("Descr"));

    // The context menu, then its "Ordinamento" submenu opened from the keyboard: one entry per sortable field.
    QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(20, 20),
                             g->Gr()->viewport()->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(g->Gr()->viewport(), &destro);
    auto* menu = g->findChild<QMenu*>(QStringLiteral("menu"));
    ASSERT_TRUE(menu->isVisible());
    QMenu* ordinamento = nullptr;
    for (QAction* a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("Ordinamento"))
            ordinamento = a->menu();
    ASSERT_NE(ordinamento, nullptr);
    // Down marks the first entry of the menu and Right opens its submenu, so this depends on
    // Ordinamento being the first entry that can be selected.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_TRUE(ordinamento->isVisible());
    QStringList voci;
    for (QAction* a : ordinamento->actions())
        voci << a->text();
    EXPECT_EQ(voci, (QStringList{"Cod", "Descr", "Prezzo", "Qta", "Attivo"})) << "no entry for the memo field";
    // Triggering an entry drops the advanced order: the first row is then the lowest description,
    // no longer record 30.
    for (QAction* a : ordinamento->actions())
        if (a->text() == QStringLiteral("Descr"))
            a->trigger();
    menu->hide();
    EXPECT_EQ(cella(g, 0, QStringLiteral("Descr")), QStringLiteral("50% sconto"));
}

TEST_F(Grid, ChoiceRaisesTrovatoWithTheReturnFieldAndLeavesRsOnTheRecord) {
    auto* g = griglia(articoli(50));
    // The field returned differs from the one the grid is sorted by, so the test can tell which of
    // the two the signal carries.
    g->setCampoRitorno(QStringLiteral("Descr"));
    QSignalSpy trovato(g, &::Grid::Trovato);
    mostra();
    g->Refresh();
    g->Gr()->setFocus();
    tasto(g, Qt::Key_Down);
    tasto(g, Qt::Key_Return);
    ASSERT_EQ(trovato.count(), 1);
    EXPECT_EQ(trovato[0][0], QVariant(QStringLiteral("50% sconto")));
    // The second argument is the position counted from 0: the second record gives 1.
    EXPECT_EQ(trovato[0][1], QVariant(1));
    // A receiver of the signal can read the other fields of the chosen record from Rs, because the
    // record set was placed on it.
    EXPECT_EQ(g->Rs()->value(QStringLiteral("Cod")), QVariant(QStringLiteral("A0002")));

    // Position 4 is record 5. The double click makes it the current record as well, which is why
    // the label further down reads 5.
    const QRect r = g->Gr()->visualRect(indice(g, 4, GridModel::PrimaColonnaCampo));
    QTest::mouseDClick(g->Gr()->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(trovato.count(), 2);
    EXPECT_EQ(trovato[1][0], QVariant(QStringLiteral("Articolo 5")));

    // Chooses by position without the user: 9 is record 10, and the signal is raised although the
    // current row stays on record 5.
    g->DblClickAuto(9);
    EXPECT_EQ(trovato.last()[0], QVariant(QStringLiteral("Articolo 10")));
    EXPECT_EQ(posizione(g), QStringLiteral("5 di 50")); // the display did not move

    // With a return field the source lacks, Enter shows a message naming it and raises no signal,
    // so the count stays at 3.
    g->setCampoRitorno(QStringLiteral("Manca"));
    dialogs.expectMessage(QStringLiteral("camporitorno=Manca"));
    tasto(g, Qt::Key_Return);
    EXPECT_EQ(trovato.count(), 3);
}

TEST_F(Grid, AnEngineErrorDuringTheUsersWorkIsShownAndTheGridGoesOn) {
    const QString db = articoli(10);
    auto* g = griglia(db);
    mostra();
    g->Refresh();
    {
        MEngine e; // another program takes the table away
        auto d = e.OpenDatabase(db);
        d->Execute(QStringLiteral("DROP TABLE Articoli"));
        d->mClose();
    }
    dialogs.expectMessage(QStringLiteral("Errore"));
    // The filter makes the grid query a table that no longer exists. The failure has to end in one
    // message, with an empty grid that is still on screen; an exception leaving the event handler
    // would end the test instead.
    scrive(filtro(g), QStringLiteral("x"));
    QTest::keyClick(filtro(g), Qt::Key_Return);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->modello()->rowCount(), 0) << "no rows left of the table that failed";
}

TEST_F(Grid, EmptySourceShowsTheHeaderOnlyAndEnterDoesNothing) {
    auto* g = griglia(articoli(0));
    // The source names a Posi field so that UltPosi can be asked for its highest value; over no
    // records the answer is 0. The table has no rows, so the label is blank rather than "0 di 0".
    g->setRecordSource(QStringLiteral("SELECT Cod, Qta AS Posi FROM Articoli"));
    QSignalSpy trovato(g, &::Grid::Trovato);
    mostra();
    g->Refresh();
    EXPECT_EQ(g->RecordCount(), 0);
    EXPECT_EQ(posizione(g), QString());
    EXPECT_EQ(g->modello()->rowCount(), 0);
    g->Gr()->setFocus();
    tasto(g, Qt::Key_Return);
    g->CheckTrue();
    EXPECT_EQ(trovato.count(), 0);
    EXPECT_EQ(g->UltPosi(), 0);
}

TEST_F(Grid, RefreshKeepsOrReopensTheRecordSetAndChiudeDbSwitchesDatabase) {
    const QString db = articoli(5);
    auto* g = griglia(db);
    g->ChiudeDb(); // never refreshed: nothing to close
    g->Refresh();
    mRecordSet* primo = g->Rs();
    g->Refresh();
    // A plain Refresh reads again through the same record set, so a pointer taken from Rs stays
    // good across it. Refresh(true) opens the source again, and the test compares no pointer after
    // that.
    EXPECT_EQ(g->Rs(), primo);
    g->Refresh(true);
    EXPECT_EQ(g->RecordCount(), 5);

    // Another company's archive with the same table.
    const QString altro = company.workDir() + QStringLiteral("/Altro.mdb");
    QFile::copy(db, altro);
    {
        MEngine e;
        auto d = e.OpenDatabase(altro);
        // Only A0001 and A0002 are left in the copy. A count of 2 therefore proves that the grid
        // reads the new file, since the first one still has 5 records.
        d->Execute(QStringLiteral("DELETE FROM Articoli WHERE Cod > 'A0002'"));
        d->mClose();
    }
    // Closing drops the record set, and Rs is null until the next Refresh opens the database named
    // by then.
    g->ChiudeDb();
    EXPECT_EQ(g->Rs(), nullptr);
    g->setDatabaseName(altro);
    g->Refresh();
    EXPECT_EQ(g->RecordCount(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Grid, SettaText1ShowsTheRecordAsStoredAndKeepsItSelected) {
    const QString db = articoli(60);
    auto* g = griglia(db);
    mostra();
    g->Refresh();
    g->Gr()->setFocus();
    MEngine e;
    auto d = e.OpenDatabase(db);
    // In the first window and in one moved down the table: the record keeps its window and its row.
    for (const int n : {5, 45}) {
        SCOPED_TRACE(n);
        while (g->PosizioneCorrente() < n)
            tasto(g, Qt::Key_Down);
        const QString cod = QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
        ASSERT_EQ(codiceCorrente(g), cod);
        const int prima = g->modello()->primaRiga();
        const int riga = g->Gr()->currentIndex().row();
        // The change is made through another engine, behind the grid's back. SettaText1 with the
        // code already current has to read the record again rather than keep the text it shows.
        d->Execute(QStringLiteral("UPDATE Articoli SET Descr = 'Cambiato' WHERE Cod = ?"), {cod});
        g->SettaText1(cod);
        EXPECT_EQ(codiceCorrente(g), cod);
        EXPECT_EQ(cella(g, n - 1, QStringLiteral("Descr")), QStringLiteral("Cambiato"));
        EXPECT_EQ(g->modello()->primaRiga(), prima);
        EXPECT_EQ(g->Gr()->currentIndex().row(), riga);
    }

    // A record added elsewhere: the grid loads again and finds it.
    d->Execute(QStringLiteral("INSERT INTO Articoli (Cod, Descr) VALUES ('A0030B', 'Nuovo')"));
    d->mClose();
    // The new code is not among the keys the grid has read, so it has to load again; the count
    // rises from 60 to 61.
    g->SettaText1(QStringLiteral("A0030B"));
    EXPECT_EQ(g->RecordCount(), 61);
    EXPECT_EQ(codiceCorrente(g), QStringLiteral("A0030B"));
}

TEST_F(Grid, SortListHoldsEveryFieldButMemosAndAWrongCampoIngressoIsNamed) {
    auto* g = griglia(articoli(3));
    auto* sort = g->findChild<QComboBox*>(QStringLiteral("ComboSortX"));
    // A memo field cannot be sorted by, so Note is refused as the starting field even though the
    // table has it.
    g->setCampoIngresso(QStringLiteral("Note"));
    dialogs.expectMessage(QStringLiteral("CampoIngresso Note errato"));
    g->Refresh();
    QStringList voci;
    for (int i = 0; i < sort->count(); ++i)
        voci << sort->itemText(i);
    EXPECT_EQ(voci, (QStringList{"Cod", "Descr", "Prezzo", "Qta", "Attivo"}));

    // With no CampoIngresso the grid says so and takes the first field of the source, Cod, both as
    // the property and as the selection in the list.
    g->setCampoIngresso(QString());
    dialogs.expectMessage(QStringLiteral("Griglia\n manca CampoIngresso"));
    g->Refresh(true);
    EXPECT_EQ(g->CampoIngresso(), QStringLiteral("Cod"));
    EXPECT_EQ(sort->currentText(), QStringLiteral("Cod"));

    // Reopened on another source, the list holds that source's fields; a wrong CampoIngresso leaves the selection.
    g->setRecordSource(QStringLiteral("SELECT Qta, Descr FROM Articoli"));
    g->setCampoIngresso(QStringLiteral("Descr"));
    g->Refresh(true);
    voci.clear();
    for (int i = 0; i < sort->count(); ++i)
        voci << sort->itemText(i);
    EXPECT_EQ(voci, (QStringList{"Qta", "Descr"}));
    EXPECT_EQ(sort->currentText(), QStringLiteral("Descr"));
    // Cod is a field of the table but not of the query now in use. The list still holds Descr from
    // the load before, and the selection stays there.
    g->setCampoIngresso(QStringLiteral("Cod"));
    dialogs.expectMessage(QStringLiteral("CampoIngresso Cod errato"));
    g->Refresh(true);
    EXPECT_EQ(sort->currentText(), QStringLiteral("Descr"));
}

TEST_F(Grid, UltPosiIsTheHighestPosi) {
    auto* g = griglia(articoli(12));
    // The quantities 1, 2 and 10 tell a numeric maximum from a textual one, which would be 2. The
    // query is also sorted so that the highest is not the first record.
    g->setRecordSource(QStringLiteral("SELECT Cod, Qta AS Posi FROM Articoli WHERE Qta IN (1, 2, 10)"));
    g->Refresh();
    EXPECT_EQ(g->UltPosi(), 10);
    EXPECT_EQ(posizione(g), QStringLiteral("1 di 3")); // the grid's own record set did not move
}

TEST_F(Grid, TickColumnTogglesWithSpaceAndDoubleClickAndCheckTrueRaisesTheTicked) {
    auto* g = griglia(articoli(20));
    g->setCheck(true);
    g->setRicerca(false);
    QSignalSpy trovato(g, &::Grid::Trovato);
    mostra();
    g->Refresh();
    EXPECT_FALSE(g->Gr()->isColumnHidden(GridModel::ColonnaSpunta));
    g->Gr()->setFocus();
    // Three steps down lead to position 3, record A0004. Two steps up from there lead to A0002,
    // where Enter ticks as Space does, because the tick column is on.
    tasto(g, Qt::Key_Down);
    tasto(g, Qt::Key_Down);
    tasto(g, Qt::Key_Down);
    tasto(g, Qt::Key_Space); // A0004
    tasto(g, Qt::Key_Up);
    tasto(g, Qt::Key_Up);
    tasto(g, Qt::Key_Return); // A0002
    const QRect r = g->Gr()->visualRect(indice(g, 5, GridModel::PrimaColonnaCampo));
    QTest::mouseDClick(g->Gr()->viewport(), Qt::LeftButton, {}, r.center()); // A0006
    QTest::mouseDClick(g->Gr()->viewport(), Qt::LeftButton, {}, r.center()); // and off again
    EXPECT_EQ(trovato.count(), 0);
    auto spunta = [&](int riga) { return g->modello()->data(indice(g, riga, GridModel::ColonnaSpunta)).toString(); };
    EXPECT_EQ(spunta(1), QStringLiteral("X"));
    EXPECT_EQ(spunta(3), QStringLiteral("X"));
    EXPECT_EQ(spunta(5), QString());

    g->CheckTrue();
    // The records come in the grid's order, A0002 and then A0004, though A0004 was ticked first.
    // A0006 was ticked and cleared again and is missing. The record set stays on the last one
    // raised.
    ASSERT_EQ(trovato.count(), 2);
    EXPECT_EQ(trovato[0][0], QVariant(QStringLiteral("A0002")));
    EXPECT_EQ(trovato[1][0], QVariant(QStringLiteral("A0004")));
    EXPECT_EQ(g->Rs()->value(QStringLiteral("Cod")), QVariant(QStringLiteral("A0004")));

    g->Refresh(); // a new load clears the ticks
    EXPECT_EQ(spunta(1), QString());
}

TEST_F(Grid, MemoViewShowsEveryLineAndHoldingTheButtonShowsTheRowsDetail) {
    auto* g = griglia(articoli(60));
    mostra();
    g->Refresh();
    EXPECT_FALSE(g->VistaEstesaMemo());
    EXPECT_EQ(cella(g, 1, QStringLiteral("Note")), QStringLiteral("prima riga"));
    const int alta = g->Gr()->rowHeight(1);

    auto* memo = g->findChild<QCheckBox*>(QStringLiteral("CheckAdattaMemo"));
    // The click goes to the left end of the check box, where its square is. A click on the empty
    // part of a wide box would change nothing.
    QTest::mouseClick(memo, Qt::LeftButton, {}, QPoint(5, memo->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(g->VistaEstesaMemo());
    EXPECT_EQ(cella(g, 1, QStringLiteral("Note")), QStringLiteral("prima riga\r\nseconda riga"));
    EXPECT_GT(g->Gr()->rowHeight(1), alta);

    // The heights go with the records as the window moves: at the end every row on screen is one line high; a
    // search that makes record 2 the first row makes that row tall and the next one, tall before, one line.
    const auto altezza = [&](int posizione) { return g->Gr()->rowHeight(indice(g, posizione, 0).row()); };
    const int unaRiga = g->Gr()->verticalHeader()->defaultSectionSize();
    g->findChild<QToolButton*>(QStringLiteral("Ultimo"))->click();
    QCoreApplication::processEvents();
    for (int r = g->Gr()->rowAt(0); r >= 0 && r <= g->Gr()->rowAt(g->Gr()->viewport()->height() - 1); ++r)
        EXPECT_EQ(g->Gr()->rowHeight(r), unaRiga) << "row " << r;
    // The search puts record 2 at the top of the window, so primaRiga is 1. A row height left over
    // from the former contents would show up in one of the two checks that follow.
    ricerca(g)->setText(QStringLiteral("A0002"));
    QCoreApplication::processEvents();
    ASSERT_EQ(g->modello()->primaRiga(), 1);
    EXPECT_GT(altezza(1), unaRiga);
    EXPECT_EQ(altezza(2), unaRiga);
    g->findChild<QToolButton*>(QStringLiteral("Primo"))->click();

    // The left button held on a row shows its fields, a line each.
    const QRect r = g->Gr()->visualRect(indice(g, 1, GridModel::PrimaColonnaCampo));
    QTest::mousePress(g->Gr()->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents(); // the hold delay is 0 here
    EXPECT_TRUE(g->findChild<QFrame*>(QStringLiteral("P2"))->isVisible());
    QTest::mouseRelease(g->Gr()->viewport(), Qt::LeftButton, {}, r.center());
    const QString dettaglio = g->findChild<QTextEdit*>(QStringLiteral("P1"))->toPlainText();
    // The second line of the note starts with a tab, so it lines up under the first line, in the
    // column of the values.
    EXPECT_TRUE(dettaglio.contains(QStringLiteral("Cod\tA0002"))) << dettaglio.toStdString();
    EXPECT_TRUE(dettaglio.contains(QStringLiteral("Note\tprima riga\n\tseconda riga"))) << dettaglio.toStdString();

    // And off again from the context menu's entry: one line a row.
    QAction* voce = nullptr;
    for (QAction* a : g->findChild<QMenu*>(QStringLiteral("menu"))->actions())
        if (a->text() == QStringLiteral("Visualiz.estesa campi memo"))
            voce = a;
    ASSERT_NE(voce, nullptr);
    // The menu entry and the check box stand for the same setting: triggering one has to clear the
    // other and bring back the former row height.
    voce->trigger();
    EXPECT_FALSE(memo->isChecked());
    EXPECT_EQ(cella(g, 1, QStringLiteral("Note")), QStringLiteral("prima riga"));
    EXPECT_EQ(g->Gr()->rowHeight(1), alta);
}

// The texts of the rows read are made once; a change of format shows them again in the new one.
TEST_F(Grid, AChangeOfFormatShowsTheRowsReadInTheNewFormat) {
    auto* g = griglia(articoli(10));
    mostra();
    g->Refresh();
    EXPECT_EQ(cella(g, 0, QStringLiteral("Prezzo")), QStringLiteral("1,5"));
    // Record 1 costs 1.5. Its text was made when the row was read, so without making it anew the
    // cell would still say "1,5" after the format changes; three decimals then give "1,500".
    g->setFormattazione(true);
    EXPECT_EQ(cella(g, 0, QStringLiteral("Prezzo")), QStringLiteral("1,50"));
    g->setDecimaliCurrency(3);
    EXPECT_EQ(cella(g, 0, QStringLiteral("Prezzo")), QStringLiteral("1,500"));
}

// Each column on screen is at least as wide as the widest of its texts there, measured in the grid's font: a
// Latin text by its characters, any other text whole.
TEST_F(Grid, ColumnsWidenToTheTextsOnScreen) {
    const QString p = articoli(10);
    {
        MEngine e;
        auto db = e.OpenDatabase(p);
        // Thirty capital W are far wider than an average text of the same length, so a width
        // guessed from the number of characters would be too small. The second text mixes Greek
        // and Chinese characters, which take the other way of measuring.
        db->Execute(QStringLiteral("UPDATE Articoli SET Descr = ? WHERE Cod = 'A0005'"),
                    {QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")});
        db->Execute(QStringLiteral("UPDATE Articoli SET Descr = ? WHERE Cod = 'A0006'"),
                    {QStringLiteral("Ελληνικά κείμενα και 漢字 μαζί σε μια γραμμή που είναι πολύ μακριά")});
        db->mClose();
    }
    auto* g = griglia(p);
    mostra();
    g->Refresh();
    QCoreApplication::processEvents();
    const QFontMetrics fm(g->Gr()->font());
    const int c = g->modello()->campi().indexOf(QStringLiteral("Descr")) + GridModel::PrimaColonnaCampo;
    // Positions 4 and 5 are the codes A0005 and A0006 changed above.
    for (int riga : {4, 5}) {
        const QString t = cella(g, riga, QStringLiteral("Descr"));
        SCOPED_TRACE(t.toStdString());
        EXPECT_GE(g->Gr()->columnWidth(c), fm.horizontalAdvance(t));
    }
}

// The header's height is measured once per font: a larger font makes it taller, and the view gives it that height.
TEST_F(Grid, TheHeaderTakesTheHeightOfANewFont) {
    auto* g = griglia(articoli(3));
    mostra();
    g->Refresh();
    QCoreApplication::processEvents();
    QHeaderView* h = g->Gr()->horizontalHeader();
    const int prima = h->height();
    QFont f = g->font();
    f.setPointSize(f.pointSize() * 3);
    g->setFont(f);
    // The source is opened again after the font is set, and the height is read once the pending
    // layout events have run. Comparing with sizeHint shows that the view has really taken the new
    // height and not just computed it.
    g->Refresh(true);
    QCoreApplication::processEvents();
    EXPECT_GT(h->height(), prima);
    EXPECT_EQ(h->height(), h->sizeHint().height());
}

TEST_F(Grid, PrintShowsEveryRecordWithNullTextsEmpty) {
    // This has to exist before Stampa is called, since printing asks the installed dialog where to
    // go and the installed presenter takes the rows.
    AnteprimaRegistrata anteprima;
    auto* g = griglia(articoli(3));
    // Note is placed between Descr and Attivo on purpose. In the row of A0001 an empty note leaves
    // just blanks between "D'Amico" and "No", which is what the pattern below looks for; a "0"
    // printed for the Null would break the match.
    g->setRecordSource(QStringLiteral("SELECT Cod, Descr, Note, Attivo, Qta FROM Articoli"));
    frm->setWindowTitle(QStringLiteral("Articoli di prova"));
    mostra();
    g->Refresh();
    g->Stampa();
    const QString stampa = anteprima.righe.join(QLatin1Char('\n'));
    EXPECT_TRUE(stampa.contains(QStringLiteral("stampa griglia"))) << stampa.toStdString();
    EXPECT_TRUE(stampa.contains(QStringLiteral("Articoli di prova")));
    // A0001 has no note: nothing where the note goes, not "0".
    const QStringList righe1 = anteprima.righe.filter(QStringLiteral("A0001"));
    ASSERT_EQ(righe1.size(), 1) << stampa.toStdString();
    EXPECT_TRUE(righe1[0].contains(QRegularExpression(QStringLiteral("D'Amico\\s+No\\s+1\\b"))))
        << righe1[0].toStdString();
    EXPECT_EQ(anteprima.righe.filter(QStringLiteral("A0003")).value(0).contains(QStringLiteral("No")), true);
    // A0002 is the one active record of the three, so "Sì" can come from its row.
    EXPECT_TRUE(stampa.contains(QStringLiteral("Sì")));

    // A title passed to Stampa appears in the print; without one, the title of the grid's window
    // was used.
    g->Stampa(QStringLiteral("Listino"));
    EXPECT_TRUE(anteprima.righe.join(QLatin1Char('\n')).contains(QStringLiteral("Listino")));
}

TEST_F(Grid, PropertyPageShowsTheFirstGridAndAppliesToItOnly) {
    // Two grids start with the same defaults. Only the first is given a source and a memo length,
    // so the page's texts show which one was read; "descr" is the grid's own default for
    // CampoIngresso.
    auto* a = new ::Grid(frm.get(), QStringLiteral("A"));
    auto* b = new ::Grid(frm.get(), QStringLiteral("B"));
    a->setRecordSource(QStringLiteral("Clienti"));
    a->setLunMemo(45);
    gridpp pagina;
    pagina.SelectionChanged({a, b});
    auto* ricerca = pagina.findChild<QCheckBox*>(QStringLiteral("chkRicerca"));
    EXPECT_TRUE(ricerca->isChecked());
    EXPECT_EQ(pagina.findChild<QLineEdit*>(QStringLiteral("txtRecordSource"))->text(), QStringLiteral("Clienti"));
    EXPECT_EQ(pagina.findChild<QLineEdit*>(QStringLiteral("txtLunMemo"))->text(), QStringLiteral("45"));
    EXPECT_EQ(pagina.findChild<QLineEdit*>(QStringLiteral("txtCampoIngresso"))->text(), QStringLiteral("descr"));
    EXPECT_FALSE(pagina.Changed());

    // A real click is needed here: setChecked would alter the box without marking the page as
    // changed.
    QTest::mouseClick(ricerca, Qt::LeftButton, {}, QPoint(5, ricerca->height() / 2));
    EXPECT_TRUE(pagina.Changed());
    pagina.ApplyChanges();
    EXPECT_FALSE(a->Ricerca());
    // The second grid was in the list too, yet it keeps its value, so applying reaches the first
    // one alone.
    EXPECT_TRUE(b->Ricerca());
    EXPECT_EQ(a->RecordSource(), QStringLiteral("Clienti"));
}

TEST_F(Grid, LookUpWindowHandsTheChosenCodeToTheCodeField) {
    const QString db = articoli(200);
    auto* f = new Rt(frm.get(), QStringLiteral("CodArt"));
    f->setDatabaseName(db);
    f->setRecordSource(QStringLiteral("Articoli"));
    f->setCampoRicerca(QStringLiteral("Cod"));
    f->setCampoIngresso(QStringLiteral("Cod"));
    f->setDescr1(QStringLiteral("Descr"));
    layout->addWidget(f);
    QSignalSpy trovato(f, &Rt::Trovato);
    mostra();
    auto* codice = f->findChild<QLineEdit*>(QStringLiteral("Text1"));
    scrive(codice, QStringLiteral("A01"));

    // In the window: the search starts from the field's code; two rows down and Enter.
    QString titolo;
    // The look-up window blocks in its own event loop until it closes. The steps are therefore
    // queued before the key that opens it and run inside that loop; placed after the key press
    // they would never be reached while the window is open.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<inte*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        titolo = w->windowTitle();
        EXPECT_EQ(w->Griglia1()->findChild<QLineEdit*>(QStringLiteral("TextDaCercare"))->text(), QStringLiteral("A01"));
        // Among 200 records the first code at or after "A01" is A0100, and two rows down is A0102,
        // the code the field receives.
        QTest::keyClick(w->Griglia1()->Gr(), Qt::Key_Down);
        QTest::keyClick(w->Griglia1()->Gr(), Qt::Key_Down);
        QTest::keyClick(w->Griglia1()->Gr(), Qt::Key_Return);
    });
    QTest::keyClick(codice, Qt::Key_F4);
    EXPECT_EQ(titolo, QStringLiteral("Interrogazione Articoli"));
    EXPECT_EQ(codice->text(), QStringLiteral("A0102"));
    ASSERT_GE(trovato.count(), 1);
    EXPECT_EQ(trovato.last()[0], QVariant(QStringLiteral("A0102")));

    // Escape leaves the code as it was.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    EXPECT_EQ(codice->text(), QStringLiteral("A0102"));

    // Enter on a code that does not exist opens the window filtered by it, wildcards taken literally.
    codice->clear();
    scrive(codice, QStringLiteral("50%"));
    // Starts at -1 so that a window that never opened cannot be mistaken for one with no rows. The
    // filter text "50%" is taken literally and leaves a single record, A0002, which Enter then
    // returns.
    int righe = -1;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<inte*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        righe = w->Griglia1()->RecordCount();
        QTest::keyClick(w->Griglia1()->Gr(), Qt::Key_Return);
    });
    QTest::keyClick(codice, Qt::Key_Return);
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(codice->text(), QStringLiteral("A0002"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The grid draws its cells' texts itself, in one pass: what shows is what the style's own drawing shows, for texts
// aligned left, right and centred, texts wider than their column, the current row, the memo view, the ticks and a
// disabled grid.
TEST_F(Grid, CellsLookAsTheStyleDrawsThem) {
    auto* g = griglia(articoli(40));
    g->setFormattazione(true); // currencies formatted, memos in the extended view
    mostra();
    g->Refresh();
    QCoreApplication::processEvents();
    g->Gr()->setFocus();
    tasto(g, Qt::Key_Down);
    const auto colonna = [&](const char* campo) {
        return g->modello()->campi().indexOf(QLatin1String(campo)) + GridModel::PrimaColonnaCampo;
    };
    // The cases build on one another: the columns stay narrow for the later ones, and the disabled
    // grid still has its tick.
    const struct {
        const char* caso;
        std::function<void()> fai;
    } casi[] = {
        {"as opened", [] {}},
        {"narrow columns",
         [&] {
             g->Gr()->setColumnWidth(colonna("Descr"), 40);
             g->Gr()->setColumnWidth(colonna("Prezzo"), 30);
             g->Gr()->setColumnWidth(colonna("Attivo"), 20);
         }},
        {"memo view off", [&] { g->setVistaEstesaMemo(false); }},
        {"a record ticked", // the tick column's "X" is centred both ways
         [&] {
             g->setCheck(true);
             // The load puts the current row back on the first record, so Enter ticks position 0.
             g->Refresh();
             tasto(g, Qt::Key_Return);
             EXPECT_EQ(g->modello()->data(indice(g, 0, GridModel::ColonnaSpunta)).toString(), QStringLiteral("X"));
         }},
        {"disabled", [&] { g->setEnabled(false); }},
    };
    // Qt's standard delegate serves as the reference. A view does not take ownership of its
    // delegate, so the grid's own one is put back after each picture and this local object is
    // never left in the view.
    QStyledItemDelegate stile;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        c.fai();
        QCoreApplication::processEvents();
        // Both pictures are taken of the same viewport in the same state, and the comparison is
        // exact to the pixel.
        const QImage nostra = g->Gr()->viewport()->grab().toImage();
        QAbstractItemDelegate* propria = g->Gr()->itemDelegate();
        g->Gr()->setItemDelegate(&stile);
        const QImage loro = g->Gr()->viewport()->grab().toImage();
        g->Gr()->setItemDelegate(propria);
        EXPECT_TRUE(nostra == loro);
    }
}

// The position label is drawn as the read-only line edit it stands for, in every state it can show.
TEST_F(Grid, ThePositionLabelLooksAsAReadOnlyLineEdit) {
    auto* g = griglia(articoli(3));
    mostra();
    g->Refresh();
    QCoreApplication::processEvents();
    auto* campo = g->findChild<CampoPosizione*>(QStringLiteral("RecUnoDi"));
    ASSERT_NE(campo, nullptr);
    // The reference is a real line edit on the same form, given the size of the label. It takes no
    // focus, so no cursor or focus frame can make the pictures differ.
    QLineEdit modello(frm.get());
    modello.setReadOnly(true);
    modello.setFocusPolicy(Qt::NoFocus);
    modello.setGeometry(0, 0, campo->width(), campo->height());
    EXPECT_EQ(campo->sizeHint().height(), modello.sizeHint().height());
    const struct {
        const char* testo;
        bool attivo;
    } casi[] = {{"1 di 3", true}, {"1234567 di 1234567", true}, {"", true}, {"2 di 3", false}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        campo->setText(QString::fromUtf8(c.testo));
        modello.setText(QString::fromUtf8(c.testo));
        // Disabling the grid disables the label inside it. The reference is no child of the grid
        // and has to be switched separately.
        g->setEnabled(c.attivo);
        modello.setEnabled(c.attivo);
        EXPECT_TRUE(campo->grab().toImage() == modello.grab().toImage());
    }
}

} // namespace

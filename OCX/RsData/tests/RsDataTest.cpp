/*
 * Drives a record holder against a real database file: fields are bound to it, loaded from a row,
 * changed by simulated typing or setValue, and saved back. The fixture makes one table with a full
 * row (Numero 70000) and a nearly empty one (Numero 2), and a holder that has its source and
 * database but no record set yet, so a test calls Refresh before it loads or saves. Saved rows are
 * read back through the fixture's own database object, not through the holder's clone. The
 * remaining tests cover the refusals: a column type the field cannot take, a value out of range, a
 * holder not set up and a database without its engine.
 */
#include "OCX/RsData/RsData.h"
#include "Corvasto/DbError.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"
#include "OCX/common/tests/Finestra.h"
#include "platform/Money.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The text has a decimal point, not a comma, and must parse: the result is dereferenced without a
// check.
Money euro(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

// A document header with a column of every kind a field control binds to, and a table of codes for its code field.
class RsDataTest : public FinestraTest {
protected:
    void SetUp() override {
        FinestraTest::SetUp();
        path = database(QStringLiteral("Documenti.mdb"));
        engine = std::make_unique<MEngine>();
        db = engine->OpenDatabase(path);
        db->Execute(QStringLiteral(
            "CREATE TABLE Testate (ID COUNTER PRIMARY KEY, Numero LONG, Righe INTEGER, Cliente TEXT(8) COLLATE NOCASE, "
            "CodIva TEXT(10) COLLATE NOCASE, Note MEMO COLLATE NOCASE, Totale CURRENCY, Sconto CURRENCY, "
            "Data DATETIME, Pagato BOOLEAN, Peso DOUBLE)"));
        db->Execute(QStringLiteral("INSERT INTO Testate (Numero, Righe, Cliente, CodIva, Note, Totale, Sconto, Data, "
                                   "Pagato, Peso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {70000, 3, QStringLiteral("ROSSI"), QStringLiteral("22"), QStringLiteral("riga1\nriga2"),
                     QVariant::fromValue(euro("1234.5")), QVariant::fromValue(euro("0.125")), QDate(2026, 3, 9), true,
                     1.5});
        // Only Numero is given, so the other columns of this second row are null;
        // EmptyColumnsLoadAsEmptyFields moves to it.
        db->Execute(QStringLiteral("INSERT INTO Testate (Numero) VALUES (2)"));

        // The window owns the holder, which is why TearDown only has to reset frm to close the
        // clone.
        tainte = new RsData(frm.get(), QStringLiteral("tainte"));
        tainte->setRecordSource(QStringLiteral("Testate"));
        tainte->setDataBase(*db);
    }
    void TearDown() override {
        frm.reset(); // the holders close their clones while the engine is still there
        db->mClose();
        engine.reset();
        FinestraTest::TearDown();
    }

    // The default holder name is in capitals while the holder is called "tainte", so a test that
    // uses the default also relies on the match ignoring case.
    template <class T> T* lega(T* f, const QString& holder = QStringLiteral("TAINTE")) {
        f->setRsDatax(holder);
        layout->addWidget(f);
        return f;
    }
    // The object name doubles as the column name, since no NomeCampoField is set here.
    IDati* dati(const QString& name, int tipo) {
        auto* f = lega(new IDati(frm.get(), name));
        f->setTipo(tipo);
        return f;
    }

    QString path;
    std::unique_ptr<MEngine> engine;
    std::unique_ptr<Mdb> db;
    RsData* tainte = nullptr;
};

// `designed` is the type the field has before loading and `tipo` the one it must have afterwards.
// Numero goes from 12 to 13 and Righe from 12 to 10, each taking its column's type. The two
// currency columns differ: Totale, designed as 4, stays 4 and shows four decimals, while Sconto,
// designed as 12, becomes 2 and rounds 0.125 to 0,13, in its value as well as on screen.
TEST_F(RsDataTest, CaricaDatiLoadsEveryBoundFieldWithItsColumnsType) {
    struct Case {
        QString name;
        int designed;
        int tipo;
        QVariant value;
        QString shown;
    };
    const Case cases[] = {
        {"Numero", 12, 13, 70000, "70000"},
        {"Righe", 12, 10, 3, "3"},
        {"Cliente", 0, 12, QStringLiteral("ROSSI"), "ROSSI"},
        {"Totale", 4, 4, QVariant::fromValue(euro("1234.5")), "1.234,5000"}, // an amount keeps its decimals
        {"Sconto", 12, 2, QVariant::fromValue(euro("0.13")), "0,13"},
        {"Data", 12, 11, QDate(2026, 3, 9), "09/03/26"},
    };
    std::vector<IDati*> campi;
    for (const auto& c : cases)
        campi.push_back(dati(c.name, c.designed));
    auto* note = dati(QStringLiteral("Note"), 12);
    auto* pagato = dati(QStringLiteral("Pagato"), 12);
    // Bound to another holder's name but to a column that exists here, so only the RsDatax test
    // can keep the load away from it.
    auto* altroHolder = lega(new IDati(frm.get(), QStringLiteral("Numero")), QStringLiteral("tarighe"));
    altroHolder->setValue(QStringLiteral("intatto"));

    tainte->Refresh();
    tainte->CaricaDati(frm.get());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(campi[i]->Tipo(), c.tipo);
        EXPECT_EQ(campi[i]->Value(), c.value);
        EXPECT_EQ(campi[i]->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), c.shown);
        EXPECT_EQ(campi[i]->NomeCampoField(), c.name);
    }
    // Index 2 is Cliente, declared TEXT(8): the column's size becomes the field's limit.
    EXPECT_EQ(campi[2]->MaxLength(), 8);
    // A memo column turns the field into type 14 with a multi-line box, which keeps the line
    // break; a boolean one turns it into type 16 with a check box.
    EXPECT_EQ(note->Tipo(), 14);
    EXPECT_EQ(note->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("riga1\nriga2"));
    EXPECT_EQ(pagato->Tipo(), 16);
    EXPECT_TRUE(pagato->findChild<QCheckBox*>()->isChecked());
    EXPECT_EQ(altroHolder->Value(), QVariant(QStringLiteral("intatto")));
}

// The fields are filled first, so the test fails if a null column merely leaves the old content in
// place. An empty amount reads as zero and an empty date as 1 January 1980, though the amount's
// text is empty.
TEST_F(RsDataTest, EmptyColumnsLoadAsEmptyFields) {
    auto* cliente = dati(QStringLiteral("Cliente"), 12);
    auto* totale = dati(QStringLiteral("Totale"), 2);
    auto* data = dati(QStringLiteral("Data"), 11);
    cliente->setValue(QStringLiteral("prima"));
    totale->setValue(5);
    data->setValue(QDate(2020, 1, 1));
    tainte->Refresh();
    tainte->Rs()->MoveLast();
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(cliente->Testo(), QString());
    EXPECT_EQ(totale->Testo(), QString());
    EXPECT_EQ(totale->Value(), QVariant::fromValue(Money()));
    EXPECT_EQ(data->Value(), QVariant(QDate(1980, 1, 1)));
}

// The DOUBLE column holds 1.5 but the field is of type 2: the load shows a message, and type and
// value 7 both stay. A field of type 7 accepts the same column in
// AQuantityKeepsItsDecimalsAndANumberOutOfRangeStopsTheSave.
TEST_F(RsDataTest, FloatingPointColumnIsRefused) {
    auto* peso = dati(QStringLiteral("Peso"), 2);
    peso->setValue(7);
    tainte->Refresh();
    // Announced before the load, because the message comes up inside CaricaDati.
    dialogs.expectMessage(QStringLiteral("tipo non previsto in ocx"));
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(peso->Tipo(), 2);
    EXPECT_EQ(peso->Value(), QVariant::fromValue(euro("7")));
}

// The code field is given a source but no database name; it takes the path from the holder during
// the load and finds the description without any focus change.
TEST_F(RsDataTest, CodeFieldIsLoadedAndLookedUpInTheHoldersDatabase) {
    auto* codIva = lega(new Rt(frm.get(), QStringLiteral("CodIva")));
    codIva->setRecordSource(QStringLiteral("CodiciIva"));
    tainte->Refresh();
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(codIva->DatabaseName(), path);
    EXPECT_EQ(codIva->Value(), QVariant(QStringLiteral("22")));
    EXPECT_EQ(codIva->Descrizione()->text(), QStringLiteral("Iva 22%"));
}

TEST_F(RsDataTest, WhatTheUserTypesIsWrittenBackIntoTheRow) {
    auto* cliente = dati(QStringLiteral("Cliente"), 12);
    auto* totale = dati(QStringLiteral("Totale"), 2);
    auto* data = dati(QStringLiteral("Data"), 11);
    auto* righe = dati(QStringLiteral("Righe"), 10);
    auto* pagato = dati(QStringLiteral("Pagato"), 16);
    auto* nascosto = dati(QStringLiteral("Numero"), 13);
    // The object name differs from the column on purpose: the save has to go by NomeCampoField,
    // not by "Iva".
    auto* codIva = lega(new Rt(frm.get(), QStringLiteral("Iva")));
    codIva->setNomeCampoField(QStringLiteral("CodIva"));
    codIva->setRecordSource(QStringLiteral("CodiciIva"));
    mostra();
    tainte->Refresh();
    tainte->CaricaDati(frm.get());
    nascosto->hide();

    // Replaces the whole text by typing and then leaves the box, so the field's exit handling runs
    // before the save.
    auto tipo = [](IDati* f, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("Text1"));
        e->selectAll();
        scrive(e, text);
        esce(e);
    };
    tipo(cliente, QStringLiteral("bianchi"));
    tipo(totale, QStringLiteral("99,9"));
    // Six digits are read as day, month and two-digit year: 010427 is 1 April 2027.
    tipo(data, QStringLiteral("010427"));
    tipo(righe, QStringLiteral("12"));
    pagato->findChild<QCheckBox*>()->click();
    // A hidden field is saved too. The new number is also the key by which the row is found again
    // below, so a lost write would stop the test at the Eof check.
    nascosto->setValue(71000);
    auto* iva = codIva->findChild<QLineEdit*>(QStringLiteral("Text1"));
    iva->selectAll();
    // Typed in small letters and expected as ES15, since the code field turns what is typed into
    // capitals; Cliente, a plain text field, keeps "bianchi" as typed.
    scrive(iva, QStringLiteral("es15"));

    tainte->Rs()->Edit();
    tainte->AggiornaDati(frm.get());
    tainte->Rs()->Update();

    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Testate WHERE Numero = 71000"), true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("Cliente")), QVariant(QStringLiteral("bianchi")));
    EXPECT_EQ(rs->value(QStringLiteral("Totale")), QVariant::fromValue(euro("99.9")));
    EXPECT_EQ(rs->value(QStringLiteral("Data")), QVariant(QDate(2027, 4, 1)));
    EXPECT_EQ(rs->value(QStringLiteral("Righe")), QVariant(12));
    EXPECT_EQ(rs->value(QStringLiteral("Pagato")), QVariant(false));
    EXPECT_EQ(rs->value(QStringLiteral("Numero")), QVariant(71000));
    EXPECT_EQ(rs->value(QStringLiteral("CodIva")), QVariant(QStringLiteral("ES15")));
    EXPECT_EQ(rs->value(QStringLiteral("Note")), QVariant(QStringLiteral("riga1\nriga2"))); // no field, untouched
    rs->mClose();
}

TEST_F(RsDataTest, AQuantityKeepsItsDecimalsAndANumberOutOfRangeStopsTheSave) {
    auto* peso = dati(QStringLiteral("Peso"), 7);
    auto* righe = dati(QStringLiteral("Righe"), 10);
    mostra();
    tainte->Refresh();
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(peso->Testo(), QStringLiteral("1,5000000"));
    // Sets the text without leaving the box afterwards, so the bad number is still there when
    // AggiornaDati runs its own check.
    auto tipo = [](IDati* f, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("Text1"));
        e->setFocus();
        e->setText(text);
    };

    tipo(peso, QStringLiteral("2,1234567"));
    tipo(righe, QStringLiteral("40000"));
    tainte->Rs()->Edit();
    dialogs.expectMessage(QStringLiteral("Numero non valido: 40000"));
    EXPECT_THROW(tainte->AggiornaDati(frm.get()), corvasto::DbError);
    // The refused save leaves the row in Edit; this drops it before the next Edit.
    tainte->Rs()->CancelUpdate();
    // The refused text stays in the field for the user to correct.
    EXPECT_EQ(righe->Testo(), QStringLiteral("40000"));

    // Only Righe is corrected. Peso still holds 2,1234567 from before the refusal, and the second
    // save writes both.
    tipo(righe, QStringLiteral("4000"));
    tainte->Rs()->Edit();
    tainte->AggiornaDati(frm.get());
    tainte->Rs()->Update();
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT Peso, Righe FROM Testate WHERE Numero = 70000"), true);
    EXPECT_EQ(rs->value(QStringLiteral("Peso")), QVariant(2.1234567));
    EXPECT_EQ(rs->value(QStringLiteral("Righe")), QVariant(4000));
    rs->mClose();
}

// No CaricaDati here: the fields keep the types given by dati, and the untouched date and amount
// write 1 January 1980 and zero into the new row instead of null.
TEST_F(RsDataTest, NewRowTakesTheEmptyDateAndZeroFromEmptyFields) {
    dati(QStringLiteral("Cliente"), 12)->setValue(QStringLiteral("VERDI"));
    dati(QStringLiteral("Data"), 11);
    dati(QStringLiteral("Totale"), 2);
    tainte->Refresh();
    tainte->Rs()->AddNew();
    tainte->AggiornaDati(frm.get());
    tainte->Rs()->Update();
    auto rs = db->OpenRecordSet(QStringLiteral("SELECT * FROM Testate WHERE Cliente = 'VERDI'"), true);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->value(QStringLiteral("Data")), QVariant(QDate(1980, 1, 1)));
    EXPECT_EQ(rs->value(QStringLiteral("Totale")), QVariant::fromValue(Money()));
    rs->mClose();
}

TEST_F(RsDataTest, RefreshDropsAPendingEditAndReadsTheSourceAgain) {
    auto* cliente = dati(QStringLiteral("Cliente"), 12);
    tainte->Refresh();
    tainte->Rs()->Edit();
    tainte->Rs()->setValue(QStringLiteral("Cliente"), QStringLiteral("PERSO"));
    // Written through the other database object while the holder's edit is pending, so NERI can
    // only appear if Refresh has really read the row again and PERSO was dropped.
    db->Execute(QStringLiteral("UPDATE Testate SET Cliente = 'NERI' WHERE Numero = 70000"));
    tainte->Refresh();
    EXPECT_EQ(tainte->Rs()->EditMode(), 0);
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(cliente->Value(), QVariant(QStringLiteral("NERI")));
}

TEST_F(RsDataTest, StatementSourceTakesItsBoundValues) {
    auto* numero = dati(QStringLiteral("Numero"), 13);
    tainte->setRecordSource(QStringLiteral("SELECT * FROM Testate WHERE Numero = ?"), {2});
    tainte->Refresh();
    // An ASSERT, as the load below makes no sense without exactly the one row that the bound 2
    // selects.
    ASSERT_EQ(tainte->Rs()->RecordCount(), 1);
    tainte->CaricaDati(frm.get());
    EXPECT_EQ(numero->Value(), QVariant(2));
}

// This holder never gets a database, so Refresh stops on the null clone and the other two on the
// null record set.
TEST_F(RsDataTest, HolderWithoutDatabaseOrRecordSetFailsLoudly) {
    auto* vuoto = new RsData(frm.get(), QStringLiteral("vuoto"));
    EXPECT_THROW(vuoto->Refresh(), corvasto::DbError);
    EXPECT_THROW(vuoto->CaricaDati(frm.get()), corvasto::DbError);
    EXPECT_THROW(vuoto->AggiornaDati(frm.get()), corvasto::DbError);
}

TEST_F(RsDataTest, DatabaseWhoseEngineIsGoneIsRefused) {
    auto altro = std::make_unique<MEngine>();
    std::unique_ptr<Mdb> orfano = altro->OpenDatabase(path);
    // The engine goes before its database; the database object survives, and its engine() turns
    // null, which is what setDataBase tests.
    altro.reset();
    ASSERT_EQ(orfano->engine(), nullptr);
    auto* holder = new RsData(frm.get(), QStringLiteral("orfano"));
    // Caught by hand instead of with EXPECT_THROW, so that the error's number and text can be
    // checked too.
    try {
        holder->setDataBase(*orfano);
        ADD_FAILURE() << "bound to a database without engine";
    } catch (const corvasto::DbError& e) {
        EXPECT_EQ(e.number(), 3420);
        EXPECT_EQ(e.description(), QStringLiteral("Oggetto non valido o non più impostato."));
    }
}

} // namespace

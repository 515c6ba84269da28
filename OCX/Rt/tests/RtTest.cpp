/*
 * Drives the code field as a window and its user would, by keys, clicks and property calls, and
 * checks the code box, the description beside it, the record set, the signals and where the focus
 * ends. Each test builds its fields through campo(), calls mostra() where keys or focus matter,
 * then types with scrive() and leaves with esce(). The look-up window is played by a lambda that
 * some tests register and TearDown takes away. Signals are counted by spies, made after the steps
 * whose signals must not count.
 */
#include "OCX/Rt/Rt.h"
#include "Corvasto/mRecordSet.h"
#include "OCX/Rt/Interrogazione.h"
#include "OCX/common/tests/Finestra.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Keeps in db the path of the codes database that campo() hands to new fields. Tests reach the
// parts of a field by the object names of its children.
class RtTest : public FinestraTest {
protected:
    void SetUp() override {
        FinestraTest::SetUp();
        db = database();
    }
    void TearDown() override {
        // The registered lambdas capture locals of the test by reference, so they must not stay
        // registered once the test body has returned.
        brelano::registraFinestraRicerca({});
        FinestraTest::TearDown();
    }
    // A field on the CodiciIva table with the default search column "cod". The form owns it as its
    // parent, so no test deletes it. Nothing is looked up yet, because the code is still empty.
    Rt* campo(const QString& name = QStringLiteral("CodIva")) {
        auto* f = new Rt(frm.get(), name);
        f->setDatabaseName(db);
        f->setRecordSource(QStringLiteral("CodiciIva"));
        layout->addWidget(f);
        return f;
    }
    // Rt has no accessor for its code box, so it is found by object name; if the child were
    // renamed this would return null.
    static QLineEdit* entry(Rt* f) { return f->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    static QString descrizione(Rt* f) { return f->Descrizione()->text(); }

    QString db;
};

TEST_F(RtTest, TypedCodeIsLookedUpAsItChanges) {
    struct Case {
        QString typed;
        QString shown;       // the code box after typing, capitals by default
        QString descrizione; // beside it
        bool trovato;
    };
    // The quoted and "OR" texts would match every row if they were pasted into a statement. As a
    // bound value each is just a code that is not in the table, and so is "%", which must not act
    // as a wildcard.
    const Case cases[] = {
        {"22", "22", "Iva 22%", true},
        {"es15", "ES15", "Esente art. 15", true},
        {"2", "2", "NON ESISTE", false},
        {"22 OR 1=1", "22 OR 1=1", "NON ESISTE", false},
        {"22\" OR \"1\"=\"1", "22\" OR \"1\"=\"1", "NON ESISTE", false},
        {"%", "%", "NON ESISTE", false},
    };
    auto* f = campo();
    mostra();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Clearing comes before the spies are made, so that whatever it raises is not counted.
        entry(f)->clear();
        QSignalSpy trovato(f, &Rt::Trovato);
        QSignalSpy nonEsiste(f, &Rt::NonEsiste);
        scrive(entry(f), c.typed);
        EXPECT_EQ(entry(f)->text(), c.shown);
        EXPECT_EQ(descrizione(f), c.descrizione);
        ASSERT_NE(f->Rs(), nullptr);
        EXPECT_EQ(f->Rs()->Eof(), !c.trovato);
        if (c.trovato) {
            // At least one, and only the last is checked, because each key changes the text:
            // typing "22" first looks up "2", which does not exist, and then "22", which does.
            ASSERT_GE(trovato.count(), 1);
            EXPECT_EQ(trovato.last().at(0), QVariant(c.shown));
            // The stored code is raised to capitals before comparing, so the test does not depend
            // on the case in which the table holds it.
            EXPECT_EQ(f->Rs()->value(QStringLiteral("Cod")).toString().toUpper(), c.shown);
        } else {
            ASSERT_GE(nonEsiste.count(), 1);
            EXPECT_EQ(nonEsiste.last().at(0), QVariant(c.shown));
        }
    }
}

TEST_F(RtTest, LeavingIsRefusedWhileTheCodeDoesNotExistUnlessAllowed) {
    struct Case {
        QString typed;
        bool esciAnche;
        bool obbligatorio;
        bool lascia;
    };
    // An unknown code holds the focus unless EsciAncheSeNonEsiste is on, and an empty one lets it
    // go unless Obbligatorio is on. With both on, "99" is still refused: a mandatory field wants a
    // code that exists.
    const Case cases[] = {
        {"22", false, false, true}, {"99", false, false, false}, {"99", true, false, true}, {"", false, false, true},
        {"", false, true, false},   {"99", true, true, false},   {"22", false, true, true},
    };
    auto* f = campo();
    mostra();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("«%1» esci %2 obbligatorio %3")
                         .arg(c.typed)
                         .arg(c.esciAnche)
                         .arg(c.obbligatorio)
                         .toStdString());
        f->setEsciAncheSeNonEsiste(c.esciAnche);
        f->setObbligatorio(c.obbligatorio);
        // One field serves all the rows, so the code of the row before is removed first; the spy
        // comes after it.
        f->setValue(QString());
        QSignalSpy persi(f, &Rt::LostFocus);
        scrive(entry(f), c.typed);
        esce(entry(f));
        EXPECT_EQ(fuoco(), c.lascia ? static_cast<QWidget*>(altro) : entry(f));
        // A refused exit must not raise LostFocus, since for the window the field was never left.
        EXPECT_EQ(persi.count(), c.lascia ? 1 : 0);
        EXPECT_EQ(entry(f)->text(), c.typed);
    }
    // The refusals above happen without a message; only the focus stays where it was.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RtTest, ApostropheIsRefusedOnLeavingAndNothingTypedIsLost) {
    auto* f = campo();
    // Leaving with an unknown code is allowed here, so the refusal below can only come from the
    // apostrophe.
    f->setEsciAncheSeNonEsiste(true);
    mostra();
    scrive(entry(f), QStringLiteral("22"));
    QSignalSpy trovato(f, &Rt::Trovato);
    QSignalSpy nonEsiste(f, &Rt::NonEsiste);
    dialogs.expectMessage(QStringLiteral("Carattere non ammesso"));
    QTest::keyClicks(entry(f), QStringLiteral("' OR '1'='1"));
    esce(entry(f));
    EXPECT_EQ(fuoco(), entry(f));
    EXPECT_EQ(entry(f)->text(), QStringLiteral("22' OR '1'='1"));
    // The earlier look-up of "22" had filled the record set and the description. A text with an
    // apostrophe empties both and is not searched at all, so neither signal is raised.
    EXPECT_EQ(f->Rs(), nullptr);
    EXPECT_EQ(descrizione(f), QString());
    EXPECT_EQ(trovato.count() + nonEsiste.count(), 0);

    // Mended, it is looked up and may be left.
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(entry(f), Qt::Key_Backspace);
    // Eleven Backspaces remove the eleven characters added after "22". The apostrophe directly
    // after "22" goes last, so all the texts in between still hold one and a single look-up
    // follows.
    esce(entry(f));
    EXPECT_EQ(fuoco(), altro);
    EXPECT_EQ(descrizione(f), QStringLiteral("Iva 22%"));
    EXPECT_EQ(trovato.count(), 1);
}

TEST_F(RtTest, ValueSetByTheWindowIsLookedUpOnceWhileImmediateSearchIsOn) {
    auto* f = campo();
    QSignalSpy trovato(f, &Rt::Trovato);
    QSignalSpy nonEsiste(f, &Rt::NonEsiste);
    f->setValue(QStringLiteral("4"));
    // The same text again is no change, so it does not start a second look-up.
    f->setValue(QStringLiteral("4"));
    EXPECT_EQ(trovato.count(), 1);
    EXPECT_EQ(f->Rs()->value(QStringLiteral("Perc")), QVariant(4));
    f->setValue(QStringLiteral("X"));
    EXPECT_EQ(nonEsiste.count(), 1);
    EXPECT_EQ(descrizione(f), QStringLiteral("NON ESISTE"));
    f->setValue(QVariant());
    // A Null empties the box, and for the default Tipo 12 the value of an empty box is an empty
    // text, not a Null.
    EXPECT_EQ(f->Value(), QVariant(QString()));
    EXPECT_EQ(descrizione(f), QString());
    EXPECT_EQ(f->Rs(), nullptr);

    // Without immediate search the code is looked up when the field is left.
    f->setRicercaImmediata(false);
    mostra();
    f->setValue(QStringLiteral("22"));
    // The count is still the one from "4": setting "22" has only filled the box, and the
    // description stays empty until the look-up on leaving.
    EXPECT_EQ(trovato.count(), 1);
    EXPECT_EQ(descrizione(f), QString());
    entry(f)->setFocus();
    esce(entry(f));
    EXPECT_EQ(trovato.count(), 2);
    EXPECT_EQ(descrizione(f), QStringLiteral("Iva 22%"));
}

TEST_F(RtTest, WithoutADatabaseNothingIsLookedUpAndTheFieldMayBeLeft) {
    auto* f = campo();
    f->setDatabaseName(QString());
    QSignalSpy trovato(f, &Rt::Trovato);
    QSignalSpy nonEsiste(f, &Rt::NonEsiste);
    mostra();
    scrive(entry(f), QStringLiteral("99"));
    esce(entry(f));
    // "99" would hold the focus if it had been searched and not found. A code that could not be
    // searched does not count as missing.
    EXPECT_EQ(fuoco(), altro);
    EXPECT_EQ(trovato.count() + nonEsiste.count(), 0);
    EXPECT_EQ(descrizione(f), QString());
}

TEST_F(RtTest, StatementSourceKeepsItsOwnBoundValuesBeforeTheCode) {
    auto* f = campo();
    // The statement carries an "order by" and a closing semicolon, yet must still work as the
    // selection the code is searched in. Its placeholder takes 10 and the code is bound after it;
    // swapped, Perc would be compared with the code.
    f->setRecordSource(QStringLiteral("select * from CodiciIva where Perc >= ? order by Cod;"), {10});
    f->setDescr1(QStringLiteral("Note"));
    f->setDescr2(QStringLiteral("Perc"));
    f->setValue(QStringLiteral("22"));
    // Two different description columns are joined by a space; with the same column in both, as by
    // default, its text appears once.
    EXPECT_EQ(descrizione(f), QStringLiteral("ordinaria 22"));
    f->setValue(QStringLiteral("4")); // in the table, not in the selection
    EXPECT_EQ(descrizione(f), QStringLiteral("NON ESISTE"));
}

TEST_F(RtTest, NumericCodeIsComparedAsANumber) {
    auto* f = campo();
    f->setCampoRicerca(QStringLiteral("Perc"));
    // With Tipo 13 the value is an int, so the signal carries 4 and an empty box gives 0.
    f->setTipo(13);
    QSignalSpy trovato(f, &Rt::Trovato);
    f->setValue(4);
    ASSERT_EQ(trovato.count(), 1);
    EXPECT_EQ(trovato.at(0).at(0), QVariant(4));
    EXPECT_EQ(f->Rs()->value(QStringLiteral("Cod")), QVariant(QStringLiteral("4")));
    f->setValue(QVariant());
    EXPECT_EQ(f->Value(), QVariant(0));

    // Text that is no number is not the code 0, which exists.
    f->setValue(QStringLiteral("0"));
    EXPECT_EQ(descrizione(f), QStringLiteral("Esente art. 15"));
    mostra();
    // valoreDaTesto turns unreadable text into 0, and a row with Perc 0 exists, so without a check
    // of the text "abc" would be shown as "Esente art. 15". The last text is a number, but too
    // large for 32 bits.
    for (const char* t : {"abc", "4x", "99999999999"}) {
        SCOPED_TRACE(t);
        entry(f)->clear();
        scrive(entry(f), QString::fromLatin1(t));
        EXPECT_EQ(descrizione(f), QStringLiteral("NON ESISTE"));
    }
}

TEST_F(RtTest, BinocularsRaiseTheEventWhenTheWindowAsksForIt) {
    auto* f = campo();
    f->setEventoBinocolo(true);
    QSignalSpy binocolo(f, &Rt::BinocoloClick);
    mostra();
    scrive(entry(f), QStringLiteral("  22  "));
    QTest::keyClick(entry(f), Qt::Key_Return);
    f->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    ASSERT_EQ(binocolo.count(), 2);
    // The argument is Filtra: Enter on the untrimmed text asks for a filtered look-up, the click
    // that follows on the trimmed "22" for an unfiltered one.
    EXPECT_EQ(binocolo.at(0).at(0), QVariant(true));
    EXPECT_EQ(binocolo.at(1).at(0), QVariant(false));
    EXPECT_EQ(entry(f)->text(), QStringLiteral("22")); // Enter trims the code
    EXPECT_EQ(fuoco(), entry(f));
}

TEST_F(RtTest, BinocularsWithoutALookUpWindowDoNothing) {
    // Registering an empty function means that there is no look-up window to open.
    brelano::registraFinestraRicerca({});
    auto* f = campo();
    QSignalSpy binocolo(f, &Rt::BinocoloClick);
    f->setValue(QStringLiteral("22"));
    f->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    EXPECT_EQ(binocolo.count(), 0);
    EXPECT_EQ(f->Value(), QVariant(QStringLiteral("22")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RtTest, LookUpWindowGetsTheFieldsSettingsAndItsChoiceBecomesTheCode) {
    auto* f = campo();
    f->setCampoIngresso(QStringLiteral("Descrizione"));
    f->setAdattaColonne(true);
    std::vector<brelano::RichiestaRicerca> richieste;
    // Captured by reference, so the test changes what the window "chooses" between one opening and
    // the next.
    QVariant scelta;
    brelano::registraFinestraRicerca([&](const brelano::RichiestaRicerca& r, QWidget* opener) {
        EXPECT_EQ(opener, f);
        richieste.push_back(r);
        return scelta;
    });
    QSignalSpy trovato(f, &Rt::Trovato);
    mostra();
    scrive(entry(f), QStringLiteral("ES"));

    scelta = QStringLiteral("es15");
    QTest::keyClick(entry(f), Qt::Key_Return);
    ASSERT_EQ(richieste.size(), 1u);
    const auto& r = richieste[0];
    EXPECT_EQ(r.caption, QStringLiteral("Interrogazione CodiciIva")) << "a field without caption: its table";
    EXPECT_EQ(r.CampoRitorno, QStringLiteral("cod"));
    EXPECT_EQ(r.CampoIngresso, QStringLiteral("Descrizione"));
    EXPECT_EQ(r.DatabaseName, db);
    EXPECT_EQ(r.RecordSource, QStringLiteral("CodiciIva"));
    EXPECT_TRUE(r.AdattaColonne);
    EXPECT_FALSE(r.Formattazione);
    EXPECT_EQ(r.testo1, QStringLiteral("ES"));
    EXPECT_EQ(r.testo2, std::optional<QString>(QStringLiteral("ES"))); // Enter on a code not found filters
    // The choice goes in as it was returned: capitals are applied to typed text, not to a code set
    // by the program.
    EXPECT_EQ(entry(f)->text(), QStringLiteral("es15"));
    EXPECT_EQ(trovato.count(), 1);

    // The binoculars on a code found do not filter; a window closed without a choice leaves the code.
    scelta = QVariant();
    f->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_FALSE(richieste[1].testo2.has_value());
    // An empty text counts as no choice just like a Null; otherwise it would wipe the code.
    scelta = QString();
    f->findChild<QToolButton*>(QStringLiteral("Binocolo"))->click();
    EXPECT_EQ(entry(f)->text(), QStringLiteral("es15"));
    EXPECT_EQ(trovato.count(), 1);
}

// A field with a caption names its look-up after it, never after the table or view behind it.
TEST_F(RtTest, TheLookUpWindowIsNamedAfterTheFieldsCaption) {
    std::vector<QString> titoli;
    brelano::registraFinestraRicerca([&](const brelano::RichiestaRicerca& r, QWidget*) {
        titoli.push_back(r.caption);
        return QVariant();
    });
    const struct {
        const char* caption;
        // Blanks around the caption and its closing colon are left out of the title. A caption of
        // blanks counts as none, so the table name is used.
        const char* atteso;
    } casi[] = {{" Tipo documento:", "Interrogazione Tipo documento"}, {"  ", "Interrogazione CodiciIva"}};
    mostra();
    for (const auto& c : casi) {
        auto* f = campo(QStringLiteral("Campo") + QString::number(titoli.size()));
        f->setCaption(QString::fromUtf8(c.caption));
        // The window is already on screen when the field is made, and a child added to a visible
        // parent stays hidden until it is shown.
        f->show();
        entry(f)->setFocus();
        QTest::keyClick(entry(f), Qt::Key_F4);
        ASSERT_FALSE(titoli.empty());
        EXPECT_EQ(titoli.back(), QString::fromUtf8(c.atteso));
    }
    EXPECT_EQ(titoli.size(), 2u);
}

TEST_F(RtTest, EnterOnTextThatIsNoNumberSaysSoInsteadOfOpeningTheLookUp) {
    int richieste = 0;
    brelano::registraFinestraRicerca([&](const brelano::RichiestaRicerca&, QWidget*) {
        ++richieste;
        return QVariant();
    });
    const struct {
        int tipo;
        const char* testo;
        const char* messaggio; // empty: the look-up opens
    } casi[] = {
        {10, "ABC", "N.documento: \"ABC\" non è un numero"},
        {13, "12A", "N.documento: \"12A\" non è un numero"},
        {11, "31/02/2024", "N.documento: \"31/02/2024\" non è una data valida"},
        {10, "12", ""},
        {12, "ABC", ""},
    };
    std::vector<Rt*> campi;
    for (const auto& c : casi) {
        campi.push_back(campo(QStringLiteral("Rt") + QString::number(campi.size())));
        campi.back()->setCaption(QStringLiteral("N.documento"));
        campi.back()->setTipo(c.tipo);
    }
    mostra();
    for (size_t i = 0; i < std::size(casi); ++i) {
        const auto& c = casi[i];
        Rt* f = campi[i];
        SCOPED_TRACE(c.testo);
        scrive(entry(f), QString::fromLatin1(c.testo));
        // The counter runs over all the rows, so each row checks only its own increase: one
        // opening, or none when a message is due.
        const int prima = richieste;
        const QString messaggio = QString::fromUtf8(c.messaggio);
        if (!messaggio.isEmpty())
            dialogs.expectMessage(messaggio);
        QTest::keyClick(entry(f), Qt::Key_Return);
        EXPECT_EQ(richieste - prima, messaggio.isEmpty() ? 1 : 0);
        EXPECT_EQ(entry(f)->text(), QString::fromLatin1(c.testo)) << "kept to be corrected";
    }
}

TEST_F(RtTest, ThreeDotButtonShowsOnlyWithItsTextAndRaisesEventoLibero) {
    auto* f = campo();
    auto* libero = f->findChild<QToolButton*>(QStringLiteral("Libero"));
    mostra();
    EXPECT_FALSE(libero->isVisible());
    f->setGeneraEventoLibero(QStringLiteral("Apri anagrafica"));
    EXPECT_TRUE(libero->isVisible());
    EXPECT_EQ(libero->toolTip(), QStringLiteral("Apri anagrafica"));
    QSignalSpy evento(f, &Rt::EventoLibero);
    f->setValue(QStringLiteral("22"));
    libero->click();
    ASSERT_EQ(evento.count(), 1);
    // The text set in GeneraEventoLibero has three uses: it makes the button visible, is its tool
    // tip, and comes back as the second argument of the event.
    EXPECT_EQ(evento.at(0), (QVariantList{QStringLiteral("22"), QStringLiteral("Apri anagrafica")}));
}

TEST_F(RtTest, ChangingTheDatabaseLooksUpInTheNewOne) {
    auto* f = campo();
    f->setValue(QStringLiteral("22"));
    const QString altroDb = database(QStringLiteral("Altro.mdb"));
    {
        MEngine e;
        auto d = e.OpenDatabase(altroDb);
        // Only the second file is changed, so the description read later tells which of the two
        // databases was searched.
        d->Execute(QStringLiteral("UPDATE CodiciIva SET Descrizione = 'Ventidue' WHERE Cod = '22'"));
        d->mClose();
    }
    f->setDatabaseName(altroDb);
    // The box still holds "22", and setting an equal text starts no look-up; emptying it first
    // makes the next line a change.
    f->setValue(QString());
    f->setValue(QStringLiteral("22"));
    EXPECT_EQ(descrizione(f), QStringLiteral("Ventidue"));
}

TEST_F(RtTest, StoredQueryIsSearchedByItsStatement) {
    {
        MEngine e;
        auto d = e.OpenDatabase(db);
        // The first source is a query stored through CreaQuery, the second a view made by SQL. The
        // rows below also write a name in small letters and one in square brackets.
        d->CreaQuery(QStringLiteral("QIvaImponibile"), QStringLiteral("SELECT * FROM CodiciIva WHERE Perc > 0"));
        d->Execute(QStringLiteral("CREATE VIEW ZIvaEsente AS SELECT * FROM CodiciIva WHERE Perc = 0"));
        d->mClose();
    }
    struct Case {
        QString source;
        QString code;
        QString descrizione;
    };
    const Case cases[] = {
        {"QIvaImponibile", "22", "Iva 22%"},
        {"qivaimponibile", "ES15", "NON ESISTE"},
        {"ZIvaEsente", "ES15", "Esente art. 15"},
        {"[ZIvaEsente]", "22", "NON ESISTE"},
    };
    auto* f = campo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // Two rows in a row use "ES15"; without emptying the box the second would not be a change
        // and the old description would remain.
        f->setValue(QString());
        f->setRecordSource(c.source);
        f->setValue(c.code);
        EXPECT_EQ(descrizione(f), c.descrizione);
    }
}

TEST_F(RtTest, EngineErrorIsShownOnceAndTheFieldCanBeLeft) {
    struct Case {
        QString database; // relative to the working folder; empty for the codes' database
        QString source;
        QString campo;
        QString errore;
    };
    const Case cases[] = {
        {"Manca.mdb", "CodiciIva", "cod", "Errore 3024"},
        {"", "Nessuna", "cod", "Errore 3265"},
        {"", "CodiciIva", "Codice", "Errore"},
    };
    auto* f = campo();
    mostra();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errore.toStdString());
        // Emptied before the settings change, so that the next look-up starts with the typing,
        // after the message is expected.
        f->setValue(QString());
        f->setDatabaseName(c.database.isEmpty() ? db : company.workDir() + QLatin1Char('/') + c.database);
        f->setRecordSource(c.source);
        // Setting the search column also clears the failure remembered from the row before; while
        // it stood, the field would not search and no second error could appear.
        f->setCampoRicerca(c.campo);
        const auto prima = dialogs.texts().size();
        dialogs.expectMessage(c.errore);
        scrive(entry(f), QStringLiteral("22"));
        esce(entry(f));
        // Two keys and the exit are three occasions to look up, but only the first failure is
        // reported. The field can then be left, as the code was never found to be missing.
        EXPECT_EQ(dialogs.texts().size(), prima + 1);
        EXPECT_EQ(fuoco(), altro);
        EXPECT_EQ(descrizione(f), QString());
    }
}

} // namespace

// The product-label layouts and the element panel's rules, without a window.
#include "Contabilita/labels/EtichetteModello.h"

#include "Contabilita/labels/tests/DittaEtichette.h"

namespace {

using labels::ElementoModello;
using labels::ModelloEtichetta;
using labels::TipoElemento;

// The base fixture supplies the database with two stored layouts: SCAFFALE with three rows and MOV
// with one. The counts expected in the tests below start from these.
class Modello : public labels_test::DittaEtichette {
protected:
    // Adds and confirms an element of `tipo` with the text given.
    void aggiungi(ModelloEtichetta& m, TipoElemento tipo, const char* scritta) {
        // A failed ASSERT_ ends this helper but not the test that called it, so the test would go
        // on with no element open.
        ASSERT_FALSE(m.aggiungi(tipo).has_value());
        m.impostaScritta(QString::fromUtf8(scritta));
        // Confirming an image without a chosen file is refused, so the helper names one.
        if (tipo == TipoElemento::Immagine)
            m.aperto().FileImm = QStringLiteral("logo.bmp");
        // confermaCampo takes the final size from its caller. Passing the open element's own width
        // and height leaves the size as it was.
        ASSERT_FALSE(m.confermaCampo(m.aperto().Width, m.aperto().Height).has_value());
    }
};

TEST_F(Modello, ANewLayoutStartsWithItsTypeSheetAndNoElements) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    const labels::TestataModello& t = m.testata();
    EXPECT_TRUE(m.nuovaEtichetta());
    EXPECT_TRUE(t.Cod.isEmpty());
    EXPECT_EQ(t.Descrizione, QStringLiteral("Anagrafica prodotti"));
    EXPECT_EQ(t.PassoOriz, 100);
    EXPECT_EQ(t.PassoVert, 50);
    EXPECT_EQ(t.NumEtichetteOriz, 1);
    EXPECT_EQ(t.NumEtichetteVert, 1);
    EXPECT_EQ(t.MargSup, 1);
    EXPECT_EQ(t.MargLat, 1);
    EXPECT_EQ(m.numCampi(), 0);
    EXPECT_FALSE(m.aggiungi(TipoElemento::Campo).has_value());

    // The data field added just above is still open and unconfirmed. Starting another layout
    // discards it, otherwise the text added two lines below would be refused, because one element
    // may be open at a time.
    ASSERT_FALSE(m.nuova(QStringLiteral("90")).has_value());
    EXPECT_TRUE(m.aggiungi(TipoElemento::Campo).has_value()) << "free labels carry no data fields";
    EXPECT_FALSE(m.aggiungi(TipoElemento::Testo).has_value());
}

// salva checks the code before it writes. A refusal leaves the layout open with its contents, so
// the same model can be given another code and saved again, as happens after the loop.
TEST_F(Modello, SavingANewLayoutNeedsAFreeCodeAndWritesNothingWhenRefused) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    aggiungi(m, TipoElemento::Testo, "Prezzo");
    for (const auto& [codice, rifiuto] : std::vector<std::pair<const char*, QString>>{
             {"", QStringLiteral("inserire un codice")},
             {"  ", QStringLiteral("inserire un codice")},
             {"mov", Globale::MsgGiaEsistente()}, // a code of another type is taken too
         }) {
        // The code is compared after blanks are discounted and without regard to case: two blanks
        // count as no code, and "mov" collides with the stored MOV although that layout has
        // another type.
        m.testata().Cod = QString::fromLatin1(codice);
        const quendal::Esito e = m.salva();
        ASSERT_TRUE(e.has_value()) << codice;
        EXPECT_EQ(e->messaggio, rifiuto) << codice;
        EXPECT_TRUE(m.aperta());
    }
    // Still the two seeded headers, so no refused attempt left a header behind.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Etichette")).toInt(), 2);
    EXPECT_EQ(righe("MOV"), 1);

    m.testata().Cod = QStringLiteral("prezzi");
    ASSERT_FALSE(m.salva().has_value());
    // A successful save also closes the layout, unlike a refused one.
    EXPECT_FALSE(m.aperta());
    // Each stored row reads as position, layout type, field code and text. Fixed text is stored
    // under the field code 00.
    EXPECT_EQ(memorizzati("PREZZI"), QStringList{QStringLiteral("10 02 00 Prezzo")});
    EXPECT_EQ(primo(QStringLiteral("SELECT Cod FROM Etichette WHERE Cod = 'PREZZI'")).toString(),
              QStringLiteral("PREZZI"))
        << "codes are stored in capitals";
}

TEST_F(Modello, ALayoutSavedAndOpenedAgainKeepsEveryValueAndIsNumberedFromOne) {
    {
        // This model lives in a block of its own, so the values checked afterwards come from a
        // second model that had to read them from the database.
        ModelloEtichetta m(ge, *db);
        ASSERT_FALSE(m.apri(QStringLiteral("scaffale")).has_value());
        EXPECT_EQ(m.numCampi(), 3);
        // NumCampo counts from 1 while the vector is indexed from 0, hence the n - 1 in the check.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(m.elementi()[size_t(n - 1)].NumCampo, n) << "renumbered whatever was stored";
        m.testata().PassoOriz = 70.1234;
        m.testata().StampoCornice = false;
        ASSERT_FALSE(m.apreCampo(1).has_value());
        m.aperto().Left = 3.125;
        m.aperto().Scritta = QStringLiteral("Ripiano\r\nA");
        // The size given here replaces the one the element had: 21.5 is what comes back as Width
        // after reopening. Until this call the changes to aperto() belong to the open element
        // alone.
        ASSERT_FALSE(m.confermaCampo(21.5, 9).has_value());
        ASSERT_FALSE(m.salva().has_value());
    }
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value());
    EXPECT_NEAR(m.testata().PassoOriz, 70.1234, 1e-9);
    EXPECT_FALSE(m.testata().StampoCornice);
    EXPECT_EQ(m.testata().NumEtichetteVert, 8);
    const ElementoModello& t = m.elementi()[0];
    EXPECT_EQ(t.Scritta, QStringLiteral("Ripiano\r\nA"));
    // The comparison is made in single precision, so the test asks no more of the stored value
    // than a float can hold.
    EXPECT_FLOAT_EQ(t.Left, 3.125f);
    EXPECT_FLOAT_EQ(t.Width, 21.5f);
    EXPECT_TRUE(t.FontBold);
    const ElementoModello& b = m.elementi()[1];
    EXPECT_EQ(b.tipobarcode, 2);
    EXPECT_EQ(b.Campo, QStringLiteral("01"));
    const ElementoModello& c = m.elementi()[2];
    EXPECT_NEAR(c.Sp, 0.3, 1e-9);
    // Posi is kept as stored, 30 here, although the same element has NumCampo 3. The two
    // numberings are independent: one orders the rows in the table, the other names the element in
    // the open layout.
    EXPECT_EQ(c.Posi, 30);
}

TEST_F(Modello, RenamingMovesEveryRowOfTheOldCodeWhateverItsType) {
    // A row left under another type by an older program: the layout owns it by its code.
    esegui(
        {"INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta) VALUES ('SCAFFALE', '01', 40, '00', 'vecchio')"});
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value());
    EXPECT_EQ(m.testata().Tipo, QStringLiteral("02")) << "opened under its stored type";
    // The three seeded rows and the stray one. Rows are picked by code alone, so a row's own type
    // does not keep it out.
    EXPECT_EQ(m.numCampi(), 4);
    m.testata().Cod = QStringLiteral("Ripiani");
    ASSERT_FALSE(m.salva().has_value());
    // A rename must leave nothing under the old code, neither rows nor header. A delete limited to
    // the layout's type would leave the '01' row behind.
    EXPECT_EQ(righe("SCAFFALE"), 0);
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Etichette WHERE Cod = 'SCAFFALE'")).toInt(), 0);
    // The stray row was inserted with type 01 and comes back as "40 02 00 vecchio": saving writes
    // the header's type on the rows. The code typed as "Ripiani" is stored in capitals here too.
    EXPECT_EQ(memorizzati("RIPIANI"),
              (QStringList{"10 02 00 Ripiano", "20 02 01 ABC123", "30 02 CO ", "40 02 00 vecchio"}));
    EXPECT_EQ(primo(QStringLiteral("SELECT PassoOriz FROM Etichette WHERE Cod = 'RIPIANI'")).toDouble(), 70);
}

// sdoppia loads the source's header and elements but marks the layout as new. The save therefore
// goes through the free-code check and inserts, where a layout opened with apri would replace its
// own rows.
TEST_F(Modello, ACopyIsANewLayoutAndLeavesItsSourceUntouched) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.sdoppia(QStringLiteral("SCAFFALE")).has_value());
    EXPECT_TRUE(m.nuovaEtichetta());
    // The copy starts with the source's code still in its header. It has to be changed before
    // saving, which the refusal below enforces.
    EXPECT_EQ(m.testata().Cod, QStringLiteral("SCAFFALE"));
    const quendal::Esito stesso = m.salva();
    ASSERT_TRUE(stesso.has_value()) << "the source's own code is taken";
    EXPECT_EQ(stesso->messaggio, Globale::MsgGiaEsistente());
    m.testata().Cod = QStringLiteral("COPIA");
    ASSERT_FALSE(m.salva().has_value());
    EXPECT_EQ(memorizzati("COPIA"), (QStringList{"10 02 00 Ripiano", "20 02 01 ABC123", "30 02 CO "}));
    EXPECT_EQ(righe("SCAFFALE"), 3);
    // The header's values travel with the copy as well as the rows.
    EXPECT_EQ(primo(QStringLiteral("SELECT MargLat FROM Etichette WHERE Cod = 'COPIA'")).toDouble(), 4.5);
}

TEST_F(Modello, DeletingRemovesTheHeaderAndEveryRowOfItsCode) {
    // Again a row of another type under the same code. It must go too, or it would turn up in a
    // later layout given that code.
    esegui(
        {"INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta) VALUES ('SCAFFALE', '01', 40, '00', 'vecchio')"});
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value());
    ASSERT_FALSE(m.elimina().has_value());
    EXPECT_FALSE(m.aperta());
    EXPECT_EQ(righe("SCAFFALE"), 0);
    // Of the two seeded headers MOV is left.
    EXPECT_EQ(primo(QStringLiteral("SELECT COUNT(*) FROM Etichette")).toInt(), 1);

    ASSERT_FALSE(m.nuova(QStringLiteral("01")).has_value());
    // The code of an existing layout typed into a new one. elimina reports no refusal, but it must
    // not act on the typed code, since that would delete a layout the user has not opened.
    m.testata().Cod = QStringLiteral("MOV");
    ASSERT_FALSE(m.elimina().has_value()) << "a layout never saved deletes nothing";
    EXPECT_EQ(righe("MOV"), 1);
}

TEST_F(Modello, MoreThan150RowsOpenThe150FirstWithAMessageAndSaveOnlyThem) {
    // With the seeded row this makes 153 rows for MOV, three more than a layout can hold. The new
    // positions run from 20 to 1530.
    for (int i = 1; i <= 152; ++i)
        db->Execute(QStringLiteral("INSERT INTO Etichette_r (Cod, Tipo, Posi, Campo, Scritta) VALUES "
                                   "('MOV', '01', ?, '00', 'x')"),
                    {10 + i * 10});
    ModelloEtichetta m(ge, *db);
    // Too many rows is not a failure: apri succeeds and the excess is reported through avvisi().
    ASSERT_FALSE(m.apri(QStringLiteral("MOV")).has_value());
    const QStringList avvisi = m.avvisi();
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi[0].startsWith(QStringLiteral("sull'etichetta ci sono più di 150 campi")));
    EXPECT_EQ(m.numCampi(), 150);
    EXPECT_EQ(m.elementi().back().NumCampo, 150);
    // The limit also holds for adding, so a full layout cannot grow past 150 in memory.
    const quendal::Esito pieno = m.aggiungi(TipoElemento::Testo);
    ASSERT_TRUE(pieno.has_value());
    EXPECT_EQ(pieno->messaggio, QStringLiteral("MAX 150 campi"));
    ASSERT_FALSE(m.salva().has_value());
    // Saving replaces the stored rows with the elements held, so the three rows that were not
    // loaded are gone from the table afterwards: 153 become 150.
    EXPECT_EQ(righe("MOV"), 150);
}

// Five texts take positions 10 to 50. Removing number 2 drops b and moves c, d and e to numbers 2,
// 3 and 4. Removing number 3 then drops d. What remains is numbered 1 to 3 but keeps positions 10,
// 30 and 50.
TEST_F(Modello, NewElementsTakeTheNextPositionAndRemovalRenumbersTheLaterOnes) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    ASSERT_FALSE(m.aggiungi(TipoElemento::Testo).has_value());
    EXPECT_EQ(m.aperto().Posi, 10);
    EXPECT_EQ(m.aperto().NumCampo, 1);
    // Confirmed with its default text, which is why the first entry below reads "nuovo testo".
    ASSERT_FALSE(m.confermaCampo(10, 4).has_value());
    for (const char* t : {"b", "c", "d", "e"})
        aggiungi(m, TipoElemento::Testo, t);
    ASSERT_FALSE(m.apreCampo(2).has_value());
    m.eliminaCampo();
    ASSERT_FALSE(m.apreCampo(3).has_value());
    m.eliminaCampo();
    QStringList viste;
    for (const ElementoModello& e : m.elementi())
        viste << QString::number(e.NumCampo) + u' ' + QString::number(e.Posi) + u' ' + e.Scritta;
    EXPECT_EQ(viste, (QStringList{"1 10 nuovo testo", "2 30 c", "3 50 e"}));
    ASSERT_FALSE(m.aggiungi(TipoElemento::Cornice).has_value());
    // The next position is ten after the last one in use, 50 + 10. The gaps left at 20 and 40 are
    // not filled.
    EXPECT_EQ(m.aperto().Posi, 60);
    EXPECT_EQ(m.aperto().NumCampo, 4);

    const quendal::Esito secondo = m.aggiungi(TipoElemento::Testo);
    ASSERT_TRUE(secondo.has_value()) << "one element at a time";
    EXPECT_FALSE(secondo->messaggio.isEmpty());
    m.chiudiCampo();
    EXPECT_EQ(m.numCampi(), 3) << "a new element closed unconfirmed is dropped";
    // A number with no element behind it is refused with a message that names it, so a caller must
    // check the result before using aperto().
    const quendal::Esito manca = m.apreCampo(7);
    ASSERT_TRUE(manca.has_value());
    EXPECT_EQ(manca->messaggio, QStringLiteral("manca riga numcampo =7"));
}

TEST_F(Modello, AnElementIsConfirmedOnlyWithWhatItsKindNeeds) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    struct Caso {
        TipoElemento tipo;
        const char* scritta;
        const char* rifiuto; // nullptr: confirmed
    };
    // The field case has a text but is still refused, because what counts there is the chosen
    // field. The frame needs neither text nor field nor file.
    for (const Caso& c : std::vector<Caso>{
             {TipoElemento::Campo, "x", "selezionare un campo"},
             {TipoElemento::Testo, "", "inserire una scritta"},
             {TipoElemento::Immagine, "", "selezionare un immagine"},
             {TipoElemento::Cornice, "", nullptr},
         }) {
        ASSERT_FALSE(m.aggiungi(c.tipo).has_value());
        // The text is set directly because a new element starts with a default one, such as "nuovo
        // testo", which would hide the empty-text refusal.
        m.aperto().Scritta = QString::fromLatin1(c.scritta);
        const quendal::Esito e = m.confermaCampo(1, 1);
        if (c.rifiuto) {
            ASSERT_TRUE(e.has_value()) << c.rifiuto;
            EXPECT_EQ(e->messaggio, QString::fromUtf8(c.rifiuto));
            // A refused confirmation leaves the element open. Without closing it here, the next
            // turn's aggiungi would be refused.
            m.chiudiCampo();
        } else {
            EXPECT_FALSE(e.has_value());
        }
    }
    EXPECT_EQ(m.numCampi(), 1);
}

TEST_F(Modello, ANewFieldTakesItsNameAndMaskAndRefusesTheKindCodes) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    ASSERT_FALSE(m.aggiungi(TipoElemento::Campo).has_value());
    EXPECT_EQ(m.aperto().Scritta, QStringLiteral("nuovo campo"));
    // 00, IM and CO stand in the same column as field codes but mark fixed text, images and
    // frames. They are recognised in either case and refused, leaving the element without a field.
    for (const char* codice : {"00", "im", "CO"}) {
        const quendal::Esito e = m.impostaCampo(QString::fromLatin1(codice));
        ASSERT_TRUE(e.has_value()) << codice;
        EXPECT_EQ(e->messaggio, QStringLiteral("non si può selezionare il testo fisso, immagine o cornice ma bisogna "
                                               "selezionare un campo"));
    }
    EXPECT_TRUE(m.aperto().Campo.isEmpty());
    ASSERT_FALSE(m.impostaCampo(QStringLiteral("10")).has_value());
    // Choosing a field overwrites the placeholder text with the field's name and fills in its
    // mask.
    EXPECT_EQ(m.aperto().Scritta, QStringLiteral("Prezzo"));
    EXPECT_EQ(m.aperto().Maschera, QStringLiteral("###.###.###,###"));
    // The mask is emptied first to show that the default is worked out again from the chosen
    // field, not taken from what the element holds.
    m.aperto().Maschera.clear();
    EXPECT_EQ(m.ripristinaMascheraDefault(), QStringLiteral("###.###.###,###"));
    ASSERT_FALSE(m.impostaCampo(QStringLiteral("01")).has_value());
    EXPECT_EQ(m.ripristinaMascheraDefault(), QStringLiteral("########,")) << "a field with no mask of its own";
}

TEST_F(Modello, ABarcodeKeepsOnlyWhatItCanCarry) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.nuova(QStringLiteral("02")).has_value());
    ASSERT_FALSE(m.aggiungi(TipoElemento::Testo).has_value());
    // Choosing a barcode type replaces the text with a sample it can encode and raises a width of
    // 3 to the minimum of 5.
    m.aperto().Width = 3;
    m.impostaTipoBarcode(2);
    EXPECT_EQ(m.aperto().Scritta, QStringLiteral("ABC123"));
    EXPECT_EQ(m.aperto().Width, 5);
    EXPECT_EQ(m.aperto().Height, 5);
    // impostaScritta returns the text to show, while the element may keep another. Characters the
    // type cannot carry are dropped from both. An EAN is stored only at 8 or 13 digits.
    struct Caso {
        int tipo;
        const char* scritto;
        const char* mostrato;
        const char* memorizzato;
    };
    // The order of the cases matters. "12 a34" leaves 1234 in the element, and the two EAN entries
    // after it, with seven and ten digits, are shown but not stored, so 1234 is still there.
    // Moving or removing a case changes what the following ones expect.
    for (const Caso& c : std::vector<Caso>{
             {2, "hi-fi 7/8", "HI-FI 7/8", "HI-FI 7/8"}, // every letter, in capitals
             {2, "a*b#c", "ABC", "ABC"},
             {3, "12 a34", "1234", "1234"},
             {1, "12-34ab567", "1234567", "1234"}, // seven digits: shown, not stored
             {1, "8001234567", "8001234567", "1234"},
             {1, "80012345", "80012345", "80012345"},
             {1, "4006381333931", "4006381333931", "4006381333931"},
             {0, "a*b", "a*b", "a*b"},
         }) {
        // The type is set directly, since impostaTipoBarcode would put a sample text in place of
        // the one carried over, as it did above for type 2.
        m.aperto().tipobarcode = c.tipo;
        EXPECT_EQ(m.impostaScritta(QString::fromUtf8(c.scritto)), QString::fromUtf8(c.mostrato)) << c.scritto;
        EXPECT_EQ(m.aperto().Scritta, QString::fromUtf8(c.memorizzato)) << c.scritto;
    }
    m.impostaTipoBarcode(0);
    EXPECT_EQ(m.aperto().Scritta, QStringLiteral("a*b")) << "no barcode leaves the text";
}

// impostaX and impostaY return the value they kept, so the panel can show it. The limits are 0 and
// 3 mm short of the label's size: 70 - 3 = 67 across and 37 - 3 = 34 down. A value inside them is
// kept with all its decimals.
TEST_F(Modello, TypedPositionsStayInsideTheLabel) {
    ModelloEtichetta m(ge, *db);
    ASSERT_FALSE(m.apri(QStringLiteral("SCAFFALE")).has_value()); // 70 x 37
    ASSERT_FALSE(m.apreCampo(1).has_value());
    EXPECT_EQ(m.impostaX(80), 67);
    EXPECT_EQ(m.impostaX(-2), 0);
    EXPECT_EQ(m.impostaX(12.3456), 12.3456);
    EXPECT_EQ(m.impostaY(40), 34);
    EXPECT_EQ(m.aperto().Left, 12.3456);
    EXPECT_EQ(m.aperto().Top, 34);
}

TEST(PosizionaNuovo, ANewElementGoesBelowTheVisibleOnesInsideTheViewAndTheLabel) {
    using labels::AreaVisibile;
    using labels::Riquadro;
    struct Caso {
        const char* nome;
        std::vector<Riquadro> visibili;
        AreaVisibile area;
        double passoVert;
        double top, left;
    };
    // Left, top, width and height of the part of the label in view, in millimetres.
    const AreaVisibile vista{0, 0, 184.4, 68};
    // The top starts at the view's own, 20 when scrolled down, and moves to 1 mm below an element
    // whose bottom passes it: 2.5 + 10 + 1 = 13.5. It is then held to the pitch less 6, so 19
    // gives 13 and 24 gives 18. With two elements, the first bottom of 12 gives 13 and the second,
    // 12.5, does not pass 13, so 13 stays.
    for (const Caso& c : std::vector<Caso>{
             {"empty", {}, vista, 50, 0, 1},
             {"below one", {{2, 2.5, 10, 10}}, vista, 50, 13.5, 1},
             {"pitch less 6", {{2, 2.5, 10, 10}}, vista, 19, 13, 1},
             {"the lower of two in order", {{0, 2, 5, 10}, {0, 2.5, 5, 10}}, vista, 50, 13, 1},
             {"scrolled down", {}, {0, 20, 184.4, 68}, 50, 20, 1},
             {"scrolled, short label", {}, {0, 20, 184.4, 68}, 24, 18, 1},
             {"scrolled across", {}, {30, 0, 184.4, 68}, 50, 0, 30},
         }) {
        labels::ElementoModello e;
        // The left edge starts at 1 mm and moves only when the view begins further right, as with
        // 30 in the last case.
        e.Left = 1;
        labels::PosizionaNuovo(e, c.visibili, c.area, 100, c.passoVert);
        EXPECT_DOUBLE_EQ(e.Top, c.top) << c.nome;
        EXPECT_DOUBLE_EQ(e.Left, c.left) << c.nome;
    }
}

} // namespace

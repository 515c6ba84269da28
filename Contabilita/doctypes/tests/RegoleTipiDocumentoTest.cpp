// The checks of a document type before it is saved, and what a type in use may no longer change.
#include "Contabilita/doctypes/RegoleTipiDocumento.h"

#include "Contabilita/items/tests/DittaAperta.h"

namespace {

using doctypes::RegoleTipiDocumento;
using doctypes::Scheda;

// A customer delivery note that passes every check.
Scheda bolla() {
    // The values are chosen so that one or two changes break a single rule. Mag is filled, so
    // emptying CausaleMag alone leaves a warehouse without its movement cause. Fatturo is true, so
    // turning CFP to F alone is already refused for a BOLLA.
    return Scheda{{"Cod", "DT"},
                  {"TipoStampa", "BOLLA"},
                  {"CFP", "C"},
                  {"Copie", 2},
                  {"CausaleMag", "VE"},
                  {"Mag", "SEDE"},
                  {"Riva", ""},
                  {"PrezziIvati", false},
                  {"Fatturo", true},
                  {"mfTipo", ""},
                  {"xtar", 0},
                  {"yTar", 0},
                  {"TracciatoPersonal", false},
                  {"TipoDocScaricoDB", ""}};
}

// Gives each test a rules object over the base fixture's company database. The rules are built
// from ge and *db, so they must be created after the base set-up and released before its
// tear-down.
class Regole : public items_test::DittaAperta {
protected:
    void SetUp() override {
        DittaAperta::SetUp();
        // The CS of the cause is what makes a type load or unload stock. SC goes through VE, whose
        // CS is 'S', and so unloads. CP differs only in its cause CA, whose CS is 'C', and so is
        // refused where an unloading type is wanted.
        esegui({"INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('VE', 'Vendita', 'S')",
                "INSERT INTO CausaliMag (Cod, Descrizione, CS) VALUES ('CA', 'Acquisto', 'C')",
                "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, CausaleMag) VALUES ('SC', 'MOVIMENTO', 'F', 'VE')",
                "INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, CausaleMag) VALUES ('CP', 'MOVIMENTO', 'F', 'CA')"});
        regole = std::make_unique<RegoleTipiDocumento>(ge, *db);
    }
    void TearDown() override {
        // Released first because the object was built on the database that the base tear-down is
        // about to take away.
        regole.reset();
        DittaAperta::TearDown();
    }
    std::unique_ptr<RegoleTipiDocumento> regole;
};

// Each case is the valid note with a few fields replaced. verifica gives back one refusal at a
// time, so a case must not trip another rule that answers earlier: the FATTACC case also turns
// Fatturo off, and the MOVIMENTO case with CFP F does the same.
TEST_F(Regole, EachRuleRefusesWithItsOwnMessage) {
    // Some cases sit on an edge. A Cod of one blank counts as missing, 9.5 is just over the limit
    // of 9, and 'Fattura' is refused because the kind is matched with its case, while 'FATTURA' is
    // accepted in the next test.
    const struct {
        Scheda cambi;
        const char* messaggio;
    } casi[] = {
        {{{"Cod", " "}}, "inserire un codice nel campo 'tipo documento' (p.es. 01,02,03...)"},
        {{{"xtar", 9.5}}, "allineamento x e y : valore max ammesso 9 mm"},
        {{{"TipoStampa", "Fattura"}}, "inserire 'Tipo Stampa' (BOLLA,FATTURA,FATTACC,MOVIMENTO,SCONTRINOSCARICO)"},
        {{{"CFP", ""}}, "è necessario inserire clienti/fornitori"},
        {{{"CFP", "F"}}, "con tipostampa='BOLLA' e la spunta su 'FATTURO' inserire cliente/fornitore='C'"},
        {{{"TipoStampa", "FATTACC"}, {"CFP", "F"}, {"Fatturo", false}},
         "con tipostampa='fattura','fattacc','scontrino' inserire cliente/fornitore='C'"},
        {{{"mfTipo", "EP"}}, "il tipo misuratore fiscale si può impostare solo sui tipi documento 'scontrino scarico"},
        {{{"TipoStampa", "SCONTRINOSCARICO"}, {"CausaleMag", "CA"}},
         "la causale di movimentazione magazzino deve essere di SCARICO"},
        {{{"CausaleMag", ""}},
         "Se si imposta il magazzino da movimentare bosogna anche impostare la causale "
         "movimentazione"},
        {{{"Riva", "V1"}}, "è stato impostato 'registro iva' con un tipo stampa che non è 'fattura' o 'fattacc'"},
        {{{"TipoStampa", "MOVIMENTO"}, {"PrezziIvati", true}, {"CFP", "F"}, {"Fatturo", false}},
         "impostando 'fattura con prezzi ivati' bisogna inserire C=clienti"},
        {{{"TipoStampa", "MOVIMENTO"}, {"PrezziIvati", true}},
         "è stato impostato 'fattura con prezzi ivati' con un tipo stampa che non è 'fattura', 'fattacc' o 'bolla'"},
        {{{"TipoDocScaricoDB", "CP"}},
         "Nella casella 'Scarico distinta base automatico: tipo documento'\r\nsi deve impostare un tipo documento di "
         "scarico'"},
        {{{"TipoDocScaricoDB", "ZZ"}}, // no such type: it unloads nothing
         "Nella casella 'Scarico distinta base automatico: tipo documento'\r\nsi deve impostare un tipo documento di "
         "scarico'"},
    };
    // Without this check a refusal in the loop could come from the base note itself and not from
    // the change under test.
    ASSERT_FALSE(regole->verifica(bolla()).rifiuto);
    for (const auto& c : casi) {
        Scheda s = bolla();
        // insert replaces the value of a key that is already there, so the fields a case doesn't
        // name keep the values of the valid note.
        for (auto it = c.cambi.cbegin(); it != c.cambi.cend(); ++it)
            s.insert(it.key(), it.value());
        const auto v = regole->verifica(s);
        // The assertion leaves the test here when there is no refusal, so the next line never
        // reads an empty result.
        ASSERT_TRUE(v.rifiuto) << c.messaggio;
        EXPECT_EQ(v.rifiuto->messaggio, QString::fromUtf8(c.messaggio));
    }
}

// Warnings are collected while the checks run on, whereas a refusal is a single answer. The order
// of the list is part of what is checked, since each entry is compared by its position.
TEST_F(Regole, WarningsComeInOrderAndLetTheChecksGoOn) {
    Scheda s = bolla();
    s.insert("TipoStampa", "FATTURA");
    // 3 is within the limit of 9 but not 0, so it brings a warning where 9.5 brought a refusal.
    s.insert("xtar", 3);
    s.insert("Copie", 0);
    // With CA as cause, SC in the unloading box adds no warning of its own. The same SC on a note
    // whose cause is VE does, as the last check of this test shows.
    s.insert("CausaleMag", "CA");
    s.insert("TipoDocScaricoDB", "SC");
    auto v = regole->verifica(s);
    EXPECT_FALSE(v.rifiuto);
    ASSERT_EQ(v.avvisi.size(), 3);
    EXPECT_TRUE(v.avvisi[0].startsWith("allineamento x e y : se diverso da 0"));
    EXPECT_TRUE(v.avvisi[1].startsWith("si tratta di fattura con scarico magazzino"));
    EXPECT_TRUE(v.avvisi[2].startsWith("Non è stato impostato 'registro iva'"));
    // Missing copies are told by this flag and not by a text in the list, which is why the list
    // holds three entries and not four.
    EXPECT_TRUE(v.chiediCopie);
    // A personal layout is not shifted: its alignment is not checked.
    s.insert("TracciatoPersonal", true);
    // 40 would be refused without the personal layout. Here it passes, and the count falls from 3
    // to 2 because only the alignment warning has gone: the other changes are still in the same
    // card.
    s.insert("xtar", 40);
    v = regole->verifica(s);
    EXPECT_FALSE(v.rifiuto);
    EXPECT_EQ(v.avvisi.size(), 2);
    // An unloading type naming itself for the components' unloading is told so.
    s = bolla();
    s.insert("TipoDocScaricoDB", "SC");
    // value(0) gives an empty string when the list is empty, so a missing warning fails the check
    // and doesn't break the run.
    EXPECT_TRUE(regole->verifica(s).avvisi.value(0).startsWith("La casella 'Scarico distinta base automatico"));
}

// salva receives the card as stored, the card as edited and the write to perform. It compares the
// first two, looks for documents of the type and calls the write only when nothing is refused.
TEST_F(Regole, ATypeWithDocumentsKeepsWhatShapesThemAndItsCode) {
    // One document is enough to put the type in use. The stored row agrees with the card given as
    // the old one, so the only difference in each case is the field under test.
    esegui({"INSERT INTO TipiFattureCli (Cod, TipoStampa, CFP, CausaleMag, Mag, Fatturo, Copie) VALUES "
            "('DT', 'BOLLA', 'C', 'VE', 'SEDE', 1, 2)",
            "INSERT INTO FattureCli (Anno, NumDoc, TipoDoc, CFP) VALUES (2024, 1, 'DT', 'C')"});
    const Scheda stored = bolla();
    const struct {
        const char* campo;
        QVariant valore;
        const char* messaggio;
    } casi[] = {
        {"TipoStampa", "MOVIMENTO",
         "non si può variare 'tipostampa' in quanto ci sono già dei documenti di questo tipo"},
        {"PrezziIvati", true,
         "non si può variare la casella 'fattura con prezzi ivati e scorporo' in quanto ci sono "
         "già dei documenti di questo tipo"},
        {"CFP", "F", "cliente/fornitore magazzino non si può variare perchè esistono già documenti di questo tipo"},
        {"CausaleMag", "SCX",
         "la causale movimentazione magazzino non si può variare perchè esistono già movimenti "
         "magazzino di questo tipo"},
    };
    for (const auto& c : casi) {
        Scheda s = stored;
        s.insert(QLatin1String(c.campo), c.valore);
        // A BOLLA with Fatturo on and CFP F is already refused by the ordinary checks. Turning
        // Fatturo off lets the case get as far as the rule on types in use.
        if (QLatin1String(c.campo) == QLatin1String("CFP"))
            s.insert("Fatturo", false);
        // Records whether the write was called: a refused save must leave the database untouched.
        bool scritto = false;
        const auto esito = regole->salva(stored, s, [&] { scritto = true; });
        ASSERT_TRUE(esito) << c.campo;
        EXPECT_EQ(esito->messaggio, QString::fromUtf8(c.messaggio));
        // The refusal also carries the stored value of the refused field, so that a caller can put
        // that field back and leave the user's other edits alone.
        EXPECT_EQ(esito->ripristinare.value(QLatin1String(c.campo)), stored.value(QLatin1String(c.campo)));
        EXPECT_FALSE(scritto);
    }
    // The code neither changes nor goes away.
    Scheda s = stored;
    // DT has a document, so its code is held fast both ways: a save under D2 and a deletion are
    // each refused.
    s.insert("Cod", "D2");
    auto esito = regole->salva(stored, s, [] {});
    ASSERT_TRUE(esito);
    EXPECT_TRUE(esito->messaggio.contains("non si può eliminare o modificare")) << esito->messaggio.toStdString();
    esito = regole->elimina(stored, [] {});
    ASSERT_TRUE(esito);
    EXPECT_TRUE(esito->messaggio.contains("Documenti")) << esito->messaggio.toStdString();
    // Anything else may change.
    s = stored;
    // Emptying the warehouse is allowed even with documents present. VE is the cause already
    // stored, so setting it again counts as no change, and Descrizione is free.
    s.insert("Mag", "");
    s.insert("CausaleMag", "VE");
    s.insert("Descrizione", "DDT clienti");
    EXPECT_FALSE(regole->salva(stored, s, [] {}));
}

// SC has no documents here. What holds its code is the mention in another type's TipoDocScaricoDB,
// which would point to nothing after a change to S2.
TEST_F(Regole, ACodeNamedForTheComponentsUnloadingOrTakenIsRefused) {
    esegui({"UPDATE TipiFattureCli SET TipoDocScaricoDB = 'SC' WHERE Cod = 'CP'"});
    Scheda stored = bolla();
    stored.insert("Cod", "SC");
    Scheda s = stored;
    s.insert("Cod", "S2");
    auto esito = regole->salva(stored, s, [] {});
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->messaggio, QStringLiteral("Non si può variare il codice del tipo documento perchè esiste un altro "
                                               "tipo che lo utilizza nella casella 'tipo per scarico db'"));
    // A new type, or a copy that kept its source's code, may not take a code in use.
    esito = regole->salva(Scheda{}, stored, [] {});
    // An empty old card stands for a type not stored yet. SC was inserted by the set-up, so a new
    // type under that code is refused and can't overwrite the existing one.
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->messaggio, QStringLiteral("è stato inserito un codice nel 'tipo documento' già esistente"));
}

TEST_F(Regole, ThePredefinedOpeningStockTypeIsReadOnlyAndStays) {
    // The answer depends on the code passed and needs no card: EI is read-only, DT is not.
    EXPECT_TRUE(regole->solaLettura("EI"));
    EXPECT_FALSE(regole->solaLettura("DT"));
    Scheda ei = bolla();
    ei.insert("Cod", "EI");
    // eliminabile only asks whether the type may go. It takes no delete action, unlike elimina, so
    // the question can be put before the user is asked to confirm.
    const auto esito = regole->eliminabile(ei);
    ASSERT_TRUE(esito);
    EXPECT_EQ(esito->messaggio, QStringLiteral("EI è un tipo documento predefinito (per inserire l'esistenza iniziale "
                                               "di magazzino) e non si può eliminare"));
}

} // namespace

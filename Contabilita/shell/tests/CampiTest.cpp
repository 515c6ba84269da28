// The makers of buttons, typed fields and look-ups: each option reaches its control, and what is not asked for stays
// the control's own.
#include "Contabilita/shell/Campi.h"
#include "OCX/IDati/IDati.h"
#include "OCX/Rt/Rt.h"

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using shell::OpzioniCampo;
using shell::OpzioniRicerca;

// One expected property: its name as the meta-object knows it and the value it must have. QVariant
// lets one list mix numbers, flags and strings.
struct Atteso {
    const char* proprieta;
    QVariant valore;
};

// Reads through QObject::property(), so a name the control does not declare comes back as an
// invalid QVariant and shows up as a mismatch. EXPECT goes on after a failure, so one run reports
// all the wrong properties of a row, with the row's name.
void verifica(const QObject& o, const std::vector<Atteso>& attesi, const char* caso) {
    for (const Atteso& a : attesi)
        EXPECT_EQ(o.property(a.proprieta), a.valore) << caso << ": " << a.proprieta;
}

TEST(Campi, ButtonHasItsNameCaptionAndParent) {
    // The page is the parent and so deletes the button when it goes out of scope; nothing here
    // deletes it.
    QWidget pagina;
    QPushButton* p = shell::nuovoPulsante(&pagina, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    EXPECT_EQ(p->objectName(), QStringLiteral("Conferma"));
    // text() keeps the "&" of the shortcut, so the caption has to arrive with its marker.
    EXPECT_EQ(p->text(), QStringLiteral("&Conferma"));
    EXPECT_EQ(p->parent(), &pagina);
}

TEST(Campi, FieldTakesEachOptionAndOtherwiseKeepsItsOwnSettings) {
    const struct {
        const char* caso;
        OpzioniCampo opzioni;
        // Lists the option that was set and, in some rows, a neighbour that must not move: with
        // lunghezza = 40, MaxLength is 40 and Maiuscolo is still false. The "bound" row expects a
        // source in RsDatax and an empty NomeCampoField, because legato alone names no column.
        std::vector<Atteso> attesi;
    } casi[] = {
        {"none", {}, {{"MaxLength", 0}, {"Maiuscolo", false}, {"LunLabel", 0}, {"RsDatax", QString()}}},
        {"length", {.lunghezza = 40}, {{"MaxLength", 40}, {"Maiuscolo", false}}},
        {"upper case", {.maiuscolo = true}, {{"Maiuscolo", true}, {"MaxLength", 0}}},
        {"label width", {.lunLabel = 22}, {{"LunLabel", 22}}},
        {"bound", {.legato = true}, {{"RsDatax", QStringLiteral("tainte")}, {"NomeCampoField", QString()}}},
    };
    for (const auto& c : casi) {
        // A new page for each row, so no field of an earlier row is left under the parent.
        QWidget pagina;
        IDati* f =
            shell::nuovoCampo(&pagina, QStringLiteral("Dt"), QStringLiteral("Data registrazione"), 11, c.opzioni);
        EXPECT_EQ(f->objectName(), QStringLiteral("Dt")) << c.caso;
        EXPECT_EQ(f->parent(), &pagina) << c.caso;
        verifica(*f, {{"Caption", QStringLiteral("Data registrazione")}, {"Tipo", 11}}, c.caso);
        verifica(*f, c.attesi, c.caso);
    }
    // The type argument is left out here, unlike the 11 passed above, so this checks the default
    // of the function itself.
    QWidget pagina;
    EXPECT_EQ(shell::nuovoCampo(&pagina, QStringLiteral("Descrizione"), QString())->Tipo(), 12) << "text by default";
}

TEST(Campi, LookUpTakesEachOptionAndOtherwiseKeepsItsOwnSettings) {
    // Must exist before the table, which reads CampoIngresso and Descr2 from it. Those two
    // expectations follow the control if its defaults change, while the literals in the "none" row
    // are fixed.
    const Rt proprio; // the control's own settings
    const struct {
        const char* caso;
        OpzioniRicerca opzioni;
        // The "search column" row passes "cod" where the default is "Cod": the comparison is
        // case-sensitive, so the name must reach the control as written. The "entry column" row
        // also checks that CampoRicerca stays "Cod" when only the entry column is given.
        std::vector<Atteso> attesi;
    } casi[] = {
        {"none",
         {},
         {{"CampoRicerca", QStringLiteral("Cod")},
          {"CampoIngresso", proprio.CampoIngresso()},
          {"Descr1", QStringLiteral("Descrizione")},
          {"Descr2", proprio.Descr2()},
          {"EsciAncheSeNonEsiste", false},
          {"LunCod", 0},
          {"LunDescr", 0},
          {"AdattaColonne", false},
          {"GeneraEventoLibero", QString()},
          {"EventoBinocolo", false},
          {"RsDatax", QString()},
          {"Tipo", 12},
          {"Maiuscolo", true},
          {"RicercaImmediata", true}}},
        {"search column", {.campoRicerca = QStringLiteral("cod")}, {{"CampoRicerca", QStringLiteral("cod")}}},
        {"entry column",
         {.campoIngresso = QStringLiteral("RAGSOC1")},
         {{"CampoIngresso", QStringLiteral("RAGSOC1")}, {"CampoRicerca", QStringLiteral("Cod")}}},
        {"description", {.descr1 = QStringLiteral("RAGSOC1")}, {{"Descr1", QStringLiteral("RAGSOC1")}}},
        {"missing codes", {.ancheNonEsistente = true}, {{"EsciAncheSeNonEsiste", true}}},
        {"widths", {.lunCod = 6, .lunDescr = 32}, {{"LunCod", 6}, {"LunDescr", 32}}},
        {"fitted columns", {.adattaColonne = true}, {{"AdattaColonne", true}}},
        {"free event",
         {.eventoLibero = QStringLiteral("archivio causali")},
         {{"GeneraEventoLibero", QStringLiteral("archivio causali")}}},
        {"binoculars event", {.eventoBinocolo = true}, {{"EventoBinocolo", true}}},
        {"bound", {.legato = true}, {{"RsDatax", QStringLiteral("tainte")}}},
    };
    for (const auto& c : casi) {
        QWidget pagina;
        Rt* f = shell::nuovaRicerca(&pagina, QStringLiteral("Causale"), QStringLiteral("Causale"),
                                    QStringLiteral("select * from Causali where (cod<'1' or cod>'9')"), c.opzioni);
        EXPECT_EQ(f->objectName(), QStringLiteral("Causale")) << c.caso;
        EXPECT_EQ(f->parent(), &pagina) << c.caso;
        // The query holds quotes and comparison signs and must come back unchanged.
        verifica(*f,
                 {{"Caption", QStringLiteral("Causale")},
                  {"RecordSource", QStringLiteral("select * from Causali where (cod<'1' or cod>'9')")}},
                 c.caso);
        verifica(*f, c.attesi, c.caso);
        // isHidden() tells the button's own state. The page is not shown, so isVisible() would be
        // false with or without an event. With "archivio causali" isEmpty() is false and the
        // button must not be hidden.
        EXPECT_EQ(f->findChild<QToolButton*>(QStringLiteral("Libero"))->isHidden(), c.opzioni.eventoLibero.isEmpty())
            << c.caso << ": the \"...\" button shows only with a free event";
    }
}

} // namespace

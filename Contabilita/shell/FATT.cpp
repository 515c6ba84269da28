/*
 * Runs the modal look-ups that fill a calling field, and switches menu entries off and on by name.
 * An opener leaves its parent and request in one static slot and asks Globale for the window by
 * name; the maker wrapped by RegistraRicerca reads that slot. The pick is written to the field
 * only after the window is destroyed and the slot emptied. The switches keep their state as
 * dynamic properties on the QAction itself, so each disabling call needs one matching enabling
 * call.
 */
#include "Contabilita/shell/FATT.h"

#include "Contabilita/shell/ValoreCampo.h"
#include "Globale/Globale.h"
#include "Globale/MainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QWidget>
#include <memory>
#include <optional>

namespace shell::FATT {

namespace {

// The look-up being made: its parent and request, handed to the maker that Globale's registry calls without
// arguments. Set only while apreRicerca makes its window; a look-up asked for outside it (by name, from the menu) is
// not made.
struct RicercaInCorso {
    QWidget* parent = nullptr;
    RichiestaVis richiesta;
};
std::optional<RicercaInCorso>& ricercaInCorso() {
    static std::optional<RicercaInCorso> r;
    return r;
}

// A number 0 is a real pick, since its text is "0"; an invalid or null value, or an empty text,
// means nothing picked.
bool vuoto(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Steps shared by the five openers; `prepara` sets the window's own members before it is shown.
QVariant apreRicerca(Globale& ge, const QString& nome, QWidget* campo, bool conFiltro,
                     const std::function<void(QDialog&)>& prepara = {}) {
    QVariant scelto;
    {
        // Declared before the window pointer and so destroyed after it: the slot is emptied on
        // every way out of this block, an exception included.
        struct Fine {
            ~Fine() { ricercaInCorso().reset(); }
        } fine;
        ricercaInCorso() = RicercaInCorso{campo ? campo->window() : nullptr, {shell::valoreCampo(campo), conFiltro}};
        // Owned here although it may have a parent: deleting a QWidget takes it off its parent's
        // list. A form that is not a FinestraVis is deleted unshown and counts as no pick.
        std::unique_ptr<QWidget> w(ge.CreaForm(nome));
        auto* finestra = qobject_cast<FinestraVis*>(w.get());
        if (finestra) {
            finestra->setObjectName(nome);
            if (prepara)
                prepara(*finestra);
            finestra->exec();
            // Read whatever exec returned, so a cancelled window must itself give an empty Scelto.
            scelto = finestra->Scelto();
        }
    }
    // With no pick the field keeps its old value and the caller gets an invalid QVariant; the
    // focus returns to the field either way.
    if (vuoto(scelto))
        scelto = QVariant();
    else
        shell::impostaValoreCampo(campo, scelto);
    if (campo)
        campo->setFocus();
    return scelto;
}

const char* const kScadenzario[] = {"ApreScadenze",
                                    "AprePagamentiDaScadenzario",
                                    "AprePagamentiDaScadenzario1Cli",
                                    "ApreAccontiPrimaDiFattura",
                                    "ApreRibaRaggruppamento",
                                    "ApreRiba",
                                    "ApreBonifici",
                                    "ApreBonificiRaggruppamento",
                                    "ApreInsolutiRiBa"};

// Kept on each entry: how many windows hold it disabled, and its state before the first did.
const char* const kBlocchi = "blocchiMenu";
const char* const kStatoPrima = "abilitataPrimaDeiBlocchi";

// Shares no name with kScadenzario, so the two pairs of menu switches count on different entries.
const char* const kFatture[] = {"ApreFattureCli", "ApreFatture"};

template <size_t N> QStringList nomi(const char* const (&elenco)[N]) {
    QStringList out;
    for (const char* n : elenco)
        out << QLatin1String(n);
    return out;
}

// Matches names without regard to case, among the actions apreActions gives. A name with no match
// is passed over, and without a main window the list is empty.
QList<QAction*> voci(Globale& ge, const QStringList& nomi) {
    QList<QAction*> trovate;
    if (!ge.MdiFrm)
        return trovate;
    const QList<QAction*> tutte = ge.MdiFrm->apreActions();
    for (const QString& nome : nomi)
        for (QAction* a : tutte)
            if (a->objectName().compare(nome, Qt::CaseInsensitive) == 0)
                trovate.append(a);
    return trovate;
}

} // namespace

void RegistraRicerca(Globale& ge, const QString& nome, FabbricaRicerca fabbrica) {
    // Made only for a field of a window already open, whose rights it shares.
    ge.RegistraDirittiDa(nome, {});
    // The maker gives nullptr when the slot is empty, which is how a look-up asked for by name
    // from elsewhere stays unmade.
    ge.RegistraForm(nome, [fabbrica = std::move(fabbrica)]() -> QWidget* {
        const std::optional<RicercaInCorso>& r = ricercaInCorso();
        return r ? fabbrica(r->parent, r->richiesta) : nullptr;
    });
}

QVariant ApreVisPdc(Globale& ge, QWidget* campo, bool soloContiP) {
    return apreRicerca(ge, QStringLiteral("VisPdc"), campo, false, [&](QDialog& f) {
        if (soloContiP)
            if (auto* soloP = f.findChild<QCheckBox*>(QStringLiteral("SoloP")))
                soloP->setChecked(true);
    });
}

QVariant ApreVisComm(Globale& ge, QWidget* campo, const QString& clienteFiltro) {
    return apreRicerca(ge, QStringLiteral("VisComm"), campo, false, [&](QDialog& f) {
        shell::impostaValoreCampo(f.findChild<QWidget*>(QStringLiteral("SoloCliente")), clienteFiltro);
    });
}

QVariant ApreVisCodiciRiga(Globale& ge, QWidget* campo, bool conFiltro) {
    return apreRicerca(ge, QStringLiteral("VisCodiciRiga"), campo, conFiltro);
}

QVariant ApreVisClienti(Globale& ge, QWidget* campo, bool conFiltro) {
    return apreRicerca(ge, QStringLiteral("VisClienti"), campo, conFiltro);
}

QVariant ApreVisFornitori(Globale& ge, QWidget* campo, bool conFiltro) {
    return apreRicerca(ge, QStringLiteral("VisFornitori"), campo, conFiltro);
}

// With two windows on an enabled entry, the count goes 0, 1, 2 and the saved state stays true. The
// first AbilitaVoci brings it to 1 and changes nothing else; the second brings it to 0 and enables
// the entry again.
void DisabilitaVoci(Globale& ge, const QStringList& nomi) {
    for (QAction* a : voci(ge, nomi)) {
        const int blocchi = a->property(kBlocchi).toInt();
        // Saved on the first call only: a second one would store the disabled state, and the entry
        // would never come back.
        if (blocchi == 0)
            a->setProperty(kStatoPrima, a->isEnabled());
        // Counted before setEnabled, whose changed signal makes the main window ask VoceBloccata
        // at once.
        a->setProperty(kBlocchi, blocchi + 1);
        a->setEnabled(false);
    }
}

void AbilitaVoci(Globale& ge, const QStringList& nomi) {
    for (QAction* a : voci(ge, nomi)) {
        const int blocchi = a->property(kBlocchi).toInt();
        if (blocchi <= 0)
            continue; // not disabled by these switches: its state is the rights'
        a->setProperty(kBlocchi, blocchi - 1);
        if (blocchi == 1)
            a->setEnabled(a->property(kStatoPrima).toBool());
    }
}

// Tells an entry held by these switches from one disabled for other reasons, such as rights; a
// null entry or one without the property counts as free.
bool VoceBloccata(const QAction* voce) {
    return voce && voce->property(kBlocchi).toInt() > 0;
}

void DisabilitaMenuScadenzario(Globale& ge) {
    DisabilitaVoci(ge, nomi(kScadenzario));
}

void AbilitaMenuScadenzario(Globale& ge) {
    AbilitaVoci(ge, nomi(kScadenzario));
}

void DisabilitaMenuFatture(Globale& ge) {
    DisabilitaVoci(ge, nomi(kFatture));
}

void AbilitaMenuFatture(Globale& ge) {
    AbilitaVoci(ge, nomi(kFatture));
}

} // namespace shell::FATT

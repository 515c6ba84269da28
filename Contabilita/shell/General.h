#pragma once
// The main window: the workspace of child windows, the main menu, the toolbar with the help links and the working
// year selector, and the status bar. The program starts into it (Carica) and ends when it closes.

#include "Globale/Globale.h"
#include "Globale/MainFrame.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class InstanceGuard;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
namespace shell {
class Sfondo;
}

namespace shell::MenuGenerale {
struct Voce;
}
namespace corvasto {
class ProgressPanels;
}

namespace shell {

class General final : public QMainWindow, public quendal::MainFrame {
    Q_OBJECT
public:
    explicit General(Globale& ge, QWidget* parent = nullptr);
    ~General() override;

    // Start-up: the narrow font, the question on a second copy, the global start, the entries hidden for good,
    // the background window. False when the program must end.
    bool Carica();

    // The global start (login, company selection, menu rights); false ends the program. Replaceable so that a
    // caller can start on a prepared company without the modal windows.
    using Avvio = std::function<bool(General&)>;
    void setAvvio(Avvio avvio) { avvio_ = std::move(avvio); }
    // The menu's company selection, replaceable the same way.
    void setSelezioneArchivi(std::function<void()> azione);

    // A window class of the program: registered in Globale's registry, and the menu entries that open it come
    // alive.
    void registraFinestra(const QString& nome, Globale::FormFactory fabbrica);

    // The menu entry's click.
    void Clicca(const QString& nomeVoce);
    QAction* voce(const QString& nome) const;
    QMenu* intestazione(const QString& nome) const;

    // The background window; shown with or without its links panel.
    void mostraSfondo(bool conCollegamenti);
    void chiudeSfondo();
    Sfondo* sfondo() const;

    // Windows of the program that are loaded, this one included; the background window does not count.
    int finestreCaricate() const;

    QLineEdit* Valuta() const { return valuta_; }
    QLineEdit* Aggiornamento() const { return aggiornamento_; }
    QFrame* Frame1() const { return frame1_; }
    QLabel* Text1() const { return text1_; }

    // quendal::MainFrame
    QWidget* window() override { return this; }
    QMdiArea* mdiArea() override { return area_; }
    QStatusBar* statusbar1() override;
    QToolBar* toolbar1() override { return toolbar1_; }
    QComboBox* anno() override { return anno_; }
    QScrollBar* vscroll1() override { return vscroll1_; }
    void setValuta(const QString& text) override;
    void setAggiornamento(const QString& text) override;
    // Only the entries that can work now: an entry whose window is not in the program yet stays disabled
    // whatever the menu rights say.
    QList<QAction*> apreActions() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaMenu();
    void creaToolbar();
    void aggiornaDisponibili();
    bool disponibile(const MenuGenerale::Voce& v) const;
    void esegue(const MenuGenerale::Voce& v);
    void apreFinestra(const MenuGenerale::Voce& v);
    // The shortcut of an entry an open window turned off: the user is told why.
    void VoceSpenta(const QAction* voce);
    void selezioneArchivi();
    void mostraEditorDiritti();
    void VScroll1_Change(int valore);
    void Anno_Click(int indice);
    // A child window opened, closed or was activated: the year box's key and where the focus rests.
    void finestreCambiate();
    void collocaSfondo();
    bool chiamaStart();
    void sistemaPulsanti();

    Globale& ge_;
    QMdiArea* area_;
    QToolBar* toolbar1_ = nullptr;
    QLineEdit* aggiornamento_ = nullptr;
    QLabel* text1_ = nullptr;
    QComboBox* anno_ = nullptr;
    QScrollBar* vscroll1_ = nullptr;
    QLineEdit* valuta_ = nullptr;
    QFrame* frame1_ = nullptr;
    QHash<QString, QAction*> voci_;       // by name in capitals
    QHash<QString, QMenu*> intestazioni_; // by name in capitals
    QPointer<QMdiSubWindow> sfondoSub_;
    std::unique_ptr<corvasto::ProgressPanels> pannelli_;
    std::unique_ptr<InstanceGuard> istanza_;
    Avvio avvio_;
    std::function<void()> selezioneArchivi_;
    std::function<void()> abUtenti_;
};

} // namespace shell

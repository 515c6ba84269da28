#pragma once
// The HTML editor control: a formatting toolbar with font and size boxes, the table menu, picture and link
// insertion, the spell check and printing over a rich-text editor, and a second tab with the HTML source.
//
// The editor loads a document at once, so reading DocumentHTML or Obj never waits.

#include "Sinopel/CorrettoreOrtografico.h"

#include <QWidget>

class PrintHost;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;

namespace sinopel {

class EditorHtml;
class frmDizio;

// 0x00BBGGRR as "#RRGGBB".
QString coloreHtml(unsigned colore);

class HtmlEdit : public QWidget {
    Q_OBJECT
public:
    explicit HtmlEdit(QWidget* parent = nullptr);
    ~HtmlEdit() override;

    QString xMessaggio() const { return xMessaggio_; }
    void setxMessaggio(const QString& v) { xMessaggio_ = v; }

    // Checks the spelling of the whole document; true when every word was examined, false when the check could
    // not run (the reason is shown).
    bool CorrettoreOrtografico();
    void Sf();
    // Prints the document through the print engine's output choice; `host` gives the PDF folder and the print
    // lock (without one there is no PDF choice).
    void Stampa();
    void setPrintHost(PrintHost* host) { host_ = host; }
    // Shows or hides the toolbar; the tabs take the height it leaves.
    void ToolBarVisible(bool Visibile);

    QString DocumentHTML() const;
    void setDocumentHTML(const QVariant& valore);
    EditorHtml* Obj() const { return InviaMessaggio; }

    // The chooser of the spell check; the suggestions window unless a caller sets another.
    void setSceltaParola(SceltaParola scelta) { scelta_ = std::move(scelta); }
    // The Hunspell folder (the system's when empty).
    void setCartellaDizionari(const QString& cartella) { cartellaDizionari_ = cartella; }
    EsitoControllo ultimoControllo() const { return ultimoControllo_; }

    QToolBar* Toolbar1;
    QComboBox* FontCombo;
    QComboBox* FontSizeCombo;
    QTabWidget* SSTab1;
    EditorHtml* InviaMessaggio;
    QLabel* Text1;
    QPlainTextEdit* TextHtml;
    QMenu* MnTabellaMain;
    QList<QAction*> MnTabella;

    // The toolbar button of `key` ("Bold", "Tabella", …).
    QAction* pulsante(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);
    // Enables the table menu's entries as the editor allows them now.
    void abilitaMenuTabella();
    void MnTabella_Click(int Index);

signals:
    void PaintX();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FontCombo_Click();
    void FontSizeCombo_Click();
    void SSTab1_Click(int precedente);
    void colore();

    bool pronto_ = false; // the editor completed its first document
    bool toolbarVisibile_ = true;
    QString xMessaggio_;
    PrintHost* host_ = nullptr;
    SceltaParola scelta_;
    QString cartellaDizionari_;
    EsitoControllo ultimoControllo_;
    frmDizio* dizio_ = nullptr;
    int schedaCorrente_ = 0;
    QList<int> comandiTabella_;
};

} // namespace sinopel

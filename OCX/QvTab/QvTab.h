#pragma once
// The tab control of the windows: pages with captions that can be disabled or hidden one by one, the selected page
// read and set as Tab, and Click raised with the page left when the user or the program changes page. Ctrl+PgDown and
// Ctrl+PgUp turn to the next or previous open page from anywhere inside (Ctrl+Tab belongs to the workspace's windows
// unless a window gives it to its pages), so that a page whose tabs Tab does not stop on is still reached from the
// keyboard; a page turned from the keyboard starts on its first field.

#include <QTabWidget>

class QvTab : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(int Tab READ Tab WRITE setTab)
    Q_PROPERTY(int Tabs READ Tabs)

public:
    explicit QvTab(QWidget* parent = nullptr, const QString& name = {});

    // The selected page, from 0; selecting a disabled or hidden page, or one that does not exist, changes nothing.
    int Tab() const { return currentIndex(); }
    void setTab(int i);
    int Tabs() const { return count(); }

    QString TabCaption(int i) const { return tabText(i); }
    void setTabCaption(int i, const QString& c) { setTabText(i, c); }
    bool TabEnabled(int i) const { return isTabEnabled(i); }
    // Disabling the selected page moves the selection to the first page still enabled.
    void setTabEnabled(int i, bool on);
    bool TabVisible(int i) const { return isTabVisible(i); }
    void setTabVisible(int i, bool on);
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages as Ctrl+PgDown and Ctrl+PgUp do, from anywhere inside `area` (the
    // control itself when none: an area also holds the buttons over the pages), before the workspace takes them to
    // change window. In a memo, where Tab writes a tab, they still leave the memo.
    void paginePerCtrlTab(QWidget* area = nullptr);

signals:
    void Click(int PreviousTab);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void lasciaPaginaChiusa(int i);
    void voltaPagina(int passo, const QWidget* area);
    // The first widget of `pagina` that Tab stops on, in the window's Tab chain.
    static QWidget* primoCampo(QWidget* pagina);
    int precedente_ = -1;
};

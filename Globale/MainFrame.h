#pragma once
// What Globale needs of the main window: the window itself, its child-window area and the named controls that the
// start-up, the year selector and the menu rights drive. The main window implements it.

#include <QList>
#include <QString>

class QAction;
class QComboBox;
class QMdiArea;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace quendal {

class MainFrame {
public:
    virtual ~MainFrame() = default;

    virtual QWidget* window() = 0;   // its caption titles the standard messages
    virtual QMdiArea* mdiArea() = 0; // where ApreForm shows the child windows

    virtual QStatusBar* statusbar1() = 0;
    virtual QToolBar* toolbar1() = 0;
    virtual QComboBox* anno() = 0; // the year selector's list
    virtual QScrollBar* vscroll1() = 0;
    virtual void setValuta(const QString& text) = 0;        // "EURO" or "LIRE"
    virtual void setAggiornamento(const QString& text) = 0; // the archive version shown
    // The menu entries whose object name begins with "Apre" (any case), which the menu rights enable.
    virtual QList<QAction*> apreActions() = 0;
};

} // namespace quendal

#pragma once
// A main window for tests that open child windows: a titled window whose central widget is the child-window area,
// and nothing else of the program's main window.

#include "Globale/MainFrame.h"

#include <QMainWindow>
#include <QMdiArea>

namespace testing_support {

class CorniceProva final : public quendal::MainFrame {
public:
    CorniceProva() {
        main.setWindowTitle(QStringLiteral("PROVA SRL"));
        main.setCentralWidget(area);
    }
    QWidget* window() override { return &main; }
    QMdiArea* mdiArea() override { return area; }
    QStatusBar* statusbar1() override { return nullptr; }
    QToolBar* toolbar1() override { return nullptr; }
    QComboBox* anno() override { return nullptr; }
    QScrollBar* vscroll1() override { return nullptr; }
    void setValuta(const QString&) override {}
    void setAggiornamento(const QString&) override {}
    QList<QAction*> apreActions() override { return {}; }

    QMainWindow main;
    QMdiArea* area = new QMdiArea(&main);
};

} // namespace testing_support

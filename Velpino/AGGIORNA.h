#pragma once
// The upgrade window: shows the working folder and the structure version, and runs the upgrade on "Esegui". At a
// first installation the folder proposed may be changed, typed or chosen with "sfoglia"; a right click on the
// window's background (or the menu key) shows the source-folder panel, where a technician may name another folder
// of shipped files.

#include <QDialog>

class QContextMenuEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QFrame;

namespace velpino {

class UpgradeRun;
class UpgradeSession;

class AGGIORNA : public QDialog {
public:
    AGGIORNA(UpgradeSession& session, UpgradeRun& run, const QString& folder, bool folderRecorded,
             QWidget* parent = nullptr);

    // True once "Esegui" ran the upgrade to a successful end.
    bool succeeded() const { return succeeded_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Command2_Click();
    void Sfoglia_Click();

    UpgradeSession& s_;
    UpgradeRun& run_;
    QLineEdit* CartellaTi;
    QLabel* Sfoglia;
    QPushButton* Command2;
    QProgressBar* Pb;
    QFrame* FrameAttendere;
    QLabel* Label10;
    QFrame* Frame2;
    QLineEdit* CartellaDefault;
    bool succeeded_ = false;
};

} // namespace velpino

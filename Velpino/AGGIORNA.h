#pragma once
// The upgrade window: shows the working folder and the structure version, and runs the upgrade on "Esegui".

#include <QDialog>

class QLabel;
class QLineEdit;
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
    bool succeeded_ = false;
};

} // namespace velpino

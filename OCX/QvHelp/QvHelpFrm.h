#pragma once
// The help window: the pages of a help PDF one under the other; for the suite's authors (maintenance setting) also
// the key's description in the help database and the upkeep of the help files.

#include "QvHelp.h"

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace brelano {

class QvHelpFrm : public QDialog {
    Q_OBJECT
public:
    QvHelpFrm(GeRef ge, ChiaviHelp chiavi, QWidget* parent = nullptr);

    // Loads the description and the pages.
    void Init();

    GeRef ge;
    const ChiaviHelp& chiavi() const { return chiavi_; }
    int pagine() const { return pagine_; }
    QPlainTextEdit* Text1;
    QGroupBox* Frame1;
    QScrollArea* Picture1;

    // Maintenance.
    void SalvaVecchio_Click();
    void ApriWord_Click();
    void EliminaWordPdf_Click();
    void mostraManutenzione(bool si);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void caricaDescrizione();
    void caricaPagine();
    QString dbHelp() const;

    ChiaviHelp chiavi_;
    QVBoxLayout* fogli_;
    int pagine_ = 0;
    bool modificato_ = false;
    QPoint presa_;
};

} // namespace brelano

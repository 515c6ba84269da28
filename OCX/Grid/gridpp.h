#pragma once
// The grid's property page: nine of a grid's properties, read from the first of the grids it is given and written
// back to that one only by Applica.

#include <QDialog>
#include <QList>

class Grid;
class QCheckBox;
class QLineEdit;

class gridpp : public QDialog {
    Q_OBJECT
public:
    explicit gridpp(QWidget* parent = nullptr);

    // The grids selected; the page shows the first one's properties.
    void SelectionChanged(const QList<Grid*>& griglie);
    // Writes the inputs into the first selected grid.
    void ApplyChanges();
    // An input was changed since the page was shown or applied.
    bool Changed() const { return changed_; }

private:
    QList<Grid*> griglie_;
    bool changed_ = false;
    QCheckBox* chkEnabled_;
    QLineEdit* txtRecordSource_;
    QLineEdit* txtCampoIngresso_;
    QLineEdit* txtCampoRitorno_;
    QCheckBox* chkFormattazione_;
    QCheckBox* chkAdattaColonne_;
    QLineEdit* txtLunMemo_;
    QCheckBox* chkRicerca_;
    QCheckBox* chkDataOra_;
};

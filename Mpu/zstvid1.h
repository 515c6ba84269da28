#pragma once
// The screen preview: the rows of a print as plain text in a fixed-pitch font, with font sizes, printing as plain
// lines, copying to the clipboard and saving as a text file.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListView;
class QStringListModel;

namespace tamrisk {

class zstvid1 : public QDialog {
    Q_OBJECT
public:
    zstvid1(const QStringList& righe, int maxLunghezzaRiga, double secondi, QWidget* parent = nullptr);

    // The sizes offered, as listed.
    QStringList dimensioni() const;
    // Width of the rows' column in pixels: the longest row plus four blanks, in the current size.
    int larghezzaColonna() const;

    // The button handlers.
    void stampa();
    void copia();
    void salva();
    void applicaDimensione();

private:
    QStringList righe_;
    int maxLunghezzaRiga_;
    QListView* grid_;
    QStringListModel* model_;
    QComboBox* combo1_;
    QLabel* label1_;
};

} // namespace tamrisk

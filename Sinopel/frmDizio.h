#pragma once
// The suggestions window of the spell check: the unknown word, the dictionary's suggestions and a field for a word
// of one's own.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace sinopel {

class frmDizio : public QDialog {
    Q_OBJECT
public:
    explicit frmDizio(QWidget* parent = nullptr);

    // Shows `parola` with its suggestions and waits for the choice; the word to write, empty to leave it.
    // What was typed in `txtReplace` stays for the next word and goes before a selected suggestion.
    QString scegli(const QString& parola, const QStringList& suggerimenti);

    QString ReplacementWord() const { return scelta_.trimmed(); }

    QLineEdit* txtBadWord;
    QListWidget* lstSuggestions;
    QLineEdit* txtReplace;
    QPushButton* Command1; // "Cambia"
    QPushButton* Command2; // "Ignora"

    void Command1_Click();
    void Command2_Click();
    void lstSuggestions_DblClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString scelta_;
};

} // namespace sinopel

#pragma once
// The item window's picture and document tab: the files of the company's two folders, a preview of the item's
// picture, the two names stored on the item, the buttons that hand a file to the desktop, and the frame that sets
// the two folders (shown by the window in place of its tabs).

#include <QSize>
#include <QStringList>
#include <QWidget>

class Globale;
class IDati;
class QLabel;
class QListWidget;

namespace items {

// The files of a folder (no folders, no hidden files), by name without regard to case.
QStringList FileCartella(const QString& cartella);
// The preview's size: the picture's own when it fits `massima`, else shrunk to fit, keeping its proportion.
QSize MisuraAnteprima(QSize naturale, QSize massima);
// The largest preview, in pixels.
inline constexpr QSize kAnteprimaMassima(279, 367);

class PannelloImmagini final : public QWidget {
    Q_OBJECT
public:
    PannelloImmagini(Globale& ge, QWidget* parent = nullptr);

    // The folder settings frame, for the window to place beside its tabs.
    QWidget* frameCartelle() const { return frame3_; }

    void CaricaCartelle();
    // An item shown: the preview of its picture (when both a folder and a name are set) and its document chosen.
    void MostraProdotto();
    void MostraImmagineProdotto();
    void SelezionaDocumentoProdotto();

    void File1_Click();
    void File2_Click();
    void ApriImmagine_Click();
    void ApriDocumento_Click();
    void Command6_Click(); // opens the folder settings
    void Command4_Click(); // "Salva"
    void Command3_Click(); // "Chiudi"

    QLabel* anteprima() const { return i1_; }

signals:
    // The folder settings frame was shown or hidden: the window hides or shows its tabs.
    void impostazioniCartelle(bool aperte);

private:
    QString caricaCartella(const char* chiave, QListWidget* lista, QLabel* etichetta, const QString& avviso);
    void apreFile(const QString& cartella, IDati* campo, const QString& titolo);

    Globale& ge_;
    IDati* fileImmagine_;
    IDati* fileDescrizione_;
    QListWidget* file1_;
    QListWidget* file2_;
    QLabel* label14_;
    QLabel* label13_;
    QLabel* i1_;
    QWidget* frame3_;
    IDati* cartellaImmagini_;
    IDati* cartellaDocumenti_;
    QString dirImmagini_, dirDocumenti_;
};

} // namespace items

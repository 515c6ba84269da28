#pragma once
// The document-archive window "Archiviazione documenti": a record's document one page at a time beside its page
// index; attach PDF files or scanned pages, delete pages or the document, rename index entries, open or mail it.
// It changes only the button's work copy.

#include "DocumentoArchivio.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace brelano {

class QvScanCtrl;

class InitScan : public QDialog {
    Q_OBJECT
public:
    InitScan(QvScanCtrl* Ctrl, QWidget* parent = nullptr);

    QvScanCtrl* Ctrl;
    int PagDaVisual = 1;

    QLabel* Visto;
    QPushButton* Visualizza;
    QPushButton* AllegaDaScanner;
    QPushButton* AllegaDaFile;
    QPushButton* EliminaDocumento;
    QPushButton* InviaEmail;
    QRadioButton* OutlockX;
    QRadioButton* Semplice;
    QListWidget* ListTitoli;
    QGroupBox* Frame3;
    QLineEdit* TitoloN;
    QPushButton* ModificaTitolo;
    QLabel* Image1;
    QScrollBar* HScroll1;
    QLabel* Label4;
    QPushButton* Eliminapagina;

    // Reloads the work copy and shows page PagDaVisual.
    void Aggiorna();
    void mostraPagina(int v);
    void ListTitoli_Click();
    void ModificaTitolo_Click();
    void AllegaDaScanner_Click();
    void AllegaDaFile_Click();
    void Eliminapagina_Click();
    void EliminaDocumento_Click();
    void Visualizza_Click();
    void InviaEmail_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    DocumentoArchivio documento() const;
    QList<VoceIndice> voci_;
};

} // namespace brelano

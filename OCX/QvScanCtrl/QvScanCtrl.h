#pragma once
// The document-archive button of a record window: one PDF per record under the company's "Tesmora" folder,
// edited in the archive window through a work copy that is this record's and this program's alone. The archive
// file changes only when the host saves its record (ScannerSalvaImmagine).

#include "OCX/common/GeRef.h"

#include <QWidget>

class QLabel;

namespace brelano {

class QvScanCtrl : public QWidget {
    Q_OBJECT
public:
    explicit QvScanCtrl(QWidget* parent = nullptr);

    QString MsgSalvato;
    bool NuovaImmagine = false;
    QString Tipo;
    int Anno = 0;
    int ID = 0;
    QString NomeImmagineTmp;
    GeRef ge;

    // Binds the control to a record: a fresh work copy of its archive file, when it has one. A type that could
    // leave the archive folder is refused with a message and leaves the control unbound. Always false.
    bool Init(QObject* GeX, const QString& TipoX, int AnnoX, int IDx);
    void ScannerEliminaImmagineTMP();
    void ScannerEliminaImmagine();
    QString ScannerNomeImmagine() const;
    // Makes the archive file the work copy with its document information; removes it when the user deleted the
    // document in the archive window. A work copy missing for any other reason leaves the archive as it was.
    bool ScannerSalvaImmagine(const QString& Titolo, const QString& Autore, const QString& Oggetto,
                              const QString& ParoleChiave);
    void VistoX(bool Visibile);
    bool ScannerAggiungiPdf() { return false; }
    bool visto() const;
    bool legato() const { return !ge.isNull(); }

    // Opens the archive window on page 1 (the click on the button).
    void apriArchivio();

signals:
    void ClickX();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* Visto;
    bool eliminatoDallUtente_ = false;
};

} // namespace brelano

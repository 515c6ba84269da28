#pragma once
// Acquisition of one image from a SANE scanner without blocking the program: the image is read in slices from the
// event loop, a scan can be cancelled at any moment, and a scanner that sends nothing for a while (a setting) is
// given up with a message instead of waited for.

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

namespace brelano {

struct ImpostazioniScansione {
    QString sorgente;      // the SANE device name
    int dpi = 200;
    bool colori = true;    // else grey scale
    double larghezzaMm = 210;
    double altezzaMm = 297;
    bool finestraScanner = false; // not offered by SANE scanners: their options are set here
};

class ScannerSane : public QObject {
    Q_OBJECT
public:
    explicit ScannerSane(QObject* parent = nullptr);
    ~ScannerSane() override;

    // The scanners SANE finds; empty, with the reason in `errore`, when none.
    static QStringList sorgenti(QString* errore = nullptr);
    // The user's text for a status of the scanner library (its own texts are English).
    static QString testoStato(int stato);

    // Starts a scan; false, with finito() already sent, when it cannot start.
    bool avvia(const ImpostazioniScansione& impostazioni);
    void annulla();
    bool inCorso() const { return handle_ != nullptr; }

signals:
    // The image scanned; a null image when the scan was cancelled (empty `errore`) or failed.
    void finito(const QImage& immagine, const QString& errore);

private:
    void leggi();
    bool nuovaPassata();
    void chiudi();
    void termina(const QImage& img, const QString& errore);
    QImage immagine() const;

    void* handle_ = nullptr;
    QTimer timer_;
    std::vector<unsigned char> dati_;
    std::vector<unsigned char> canali_[3];
    int formato_ = 0;
    int profondita_ = 8;
    int larghezza_ = 0;
    int byteRiga_ = 0;
    bool ultimaPassata_ = true;
    qint64 ultimoDato_ = 0;
};

} // namespace brelano

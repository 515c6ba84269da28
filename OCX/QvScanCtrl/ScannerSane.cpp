#include "ScannerSane.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

// The scanner backends read the device in a thread of their own, which asks for asynchronous cancellation and is
// stopped with pthread_cancel when a scan ends or is cancelled. Stopped asynchronously, the thread can die inside
// malloc, free or a message lookup while it holds a lock of the C library, and that lock is never released: the
// thread's own exit, the sane_read or sane_cancel that waits for the thread, or the program's exit then wait for ever.
// The backends' request is turned into deferred cancellation: their thread then stops at its next write or wait,
// where stopping it is safe. Every other caller is served as asked. The programs link this library before the C
// library, so the backends, loaded later, bind to this definition.
extern "C" int pthread_setcanceltype(int tipo, int* precedente) noexcept {
    using Funzione = int (*)(int, int*);
    static const auto originale = reinterpret_cast<Funzione>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!originale)
        return ENOSYS;
    if (tipo == PTHREAD_CANCEL_ASYNCHRONOUS) {
        Dl_info chi{};
        if (dladdr(__builtin_return_address(0), &chi) && chi.dli_fname) {
            const char* nome = std::strrchr(chi.dli_fname, '/');
            if (std::strncmp(nome ? nome + 1 : chi.dli_fname, "libsane", 7) == 0)
                tipo = PTHREAD_CANCEL_DEFERRED;
        }
    }
    return originale(tipo, precedente);
}

namespace brelano {

namespace {

int attesaMassimaMs = 60000;

bool saneAperto() {
    static const bool aperto = [] {
        // Never closed: sane_exit unloads the backends with dlclose, which can wait for ever on the loader's lock
        // while the program ends. The system frees what they hold when the program ends.
        SANE_Int versione = 0;
        return sane_init(&versione, nullptr) == SANE_STATUS_GOOD;
    }();
    return aperto;
}

// Sets the option `nome` when the scanner has it, within its range; a missing or fixed option is no error.
void imposta(SANE_Handle h, const char* nome, double valore) {
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d)
            return;
        if (!d->name || std::strcmp(d->name, nome) != 0 || !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const SANE_Range* r = d->constraint.range;
            const double min = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(r->min) : r->min;
            const double max = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(r->max) : r->max;
            valore = qBound(min, valore, max);
        }
        SANE_Word w = d->type == SANE_TYPE_FIXED ? SANE_FIX(valore) : SANE_Word(qRound(valore));
        sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
        return;
    }
}

void impostaTesto(SANE_Handle h, const char* nome, const QByteArray& valore) {
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d)
            return;
        if (!d->name || std::strcmp(d->name, nome) != 0 || d->type != SANE_TYPE_STRING ||
            !SANE_OPTION_IS_SETTABLE(d->cap))
            continue;
        QByteArray buf = valore.left(d->size - 1);
        buf.resize(d->size, '\0');
        sane_control_option(h, i, SANE_ACTION_SET_VALUE, buf.data(), nullptr);
        return;
    }
}

} // namespace

ScannerSane::ScannerSane(QObject* parent) : QObject(parent) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ScannerSane::leggi);
}

ScannerSane::~ScannerSane() {
    chiudi();
}

QStringList ScannerSane::sorgenti(QString* errore) {
    QStringList out;
    if (!saneAperto()) {
        if (errore)
            *errore = QStringLiteral("il sistema di acquisizione da scanner non è disponibile");
        return out;
    }
    const SANE_Device** elenco = nullptr;
    const SANE_Status s = sane_get_devices(&elenco, SANE_FALSE);
    if (s != SANE_STATUS_GOOD) {
        if (errore)
            *errore = ScannerSane::testoStato(s);
        return out;
    }
    for (int i = 0; elenco && elenco[i]; ++i)
        out << QString::fromUtf8(elenco[i]->name);
    return out;
}

bool ScannerSane::avvia(const ImpostazioniScansione& imp) {
    if (handle_)
        return false; // one scan at a time
    if (!saneAperto()) {
        termina({}, QStringLiteral("il sistema di acquisizione da scanner non è disponibile"));
        return false;
    }
    SANE_Handle h = nullptr;
    SANE_Status s = sane_open(imp.sorgente.toUtf8().constData(), &h);
    if (s != SANE_STATUS_GOOD) {
        termina({}, QStringLiteral("scanner %1: %2").arg(imp.sorgente, ScannerSane::testoStato(s)));
        return false;
    }
    handle_ = h;
    imposta(h, SANE_NAME_SCAN_RESOLUTION, imp.dpi);
    impostaTesto(h, SANE_NAME_SCAN_MODE, imp.colori ? QByteArrayLiteral("Color") : QByteArrayLiteral("Gray"));
    imposta(h, SANE_NAME_SCAN_TL_X, 0);
    imposta(h, SANE_NAME_SCAN_TL_Y, 0);
    imposta(h, SANE_NAME_SCAN_BR_X, imp.larghezzaMm);
    imposta(h, SANE_NAME_SCAN_BR_Y, imp.altezzaMm);
    for (auto& c : canali_)
        c.clear();
    dati_.clear();
    if (!nuovaPassata())
        return false;
    timer_.start();
    return true;
}

bool ScannerSane::nuovaPassata() {
    auto* h = static_cast<SANE_Handle>(handle_);
    SANE_Status s = sane_start(h);
    SANE_Parameters p{};
    if (s == SANE_STATUS_GOOD)
        s = sane_get_parameters(h, &p);
    if (s != SANE_STATUS_GOOD) {
        termina({}, s == SANE_STATUS_CANCELLED ? QString() : ScannerSane::testoStato(s));
        return false;
    }
    formato_ = p.format;
    profondita_ = p.depth;
    larghezza_ = p.pixels_per_line;
    byteRiga_ = p.bytes_per_line;
    ultimaPassata_ = p.last_frame;
    dati_.clear();
    sane_set_io_mode(h, SANE_TRUE); // where the scanner allows it, reads never block
    ultimoDato_ = QDateTime::currentMSecsSinceEpoch();
    return true;
}

void ScannerSane::leggi() {
    auto* h = static_cast<SANE_Handle>(handle_);
    if (!h)
        return;
    unsigned char buf[65536];
    // A slice at a time, so the program stays responsive.
    for (int giro = 0; giro < 16; ++giro) {
        SANE_Int letti = 0;
        const SANE_Status s = sane_read(h, buf, sizeof buf, &letti);
        if (s == SANE_STATUS_EOF) {
            if (formato_ >= SANE_FRAME_RED && formato_ <= SANE_FRAME_BLUE)
                canali_[formato_ - SANE_FRAME_RED] = std::move(dati_);
            if (!ultimaPassata_) {
                nuovaPassata();
                return;
            }
            const QImage img = immagine();
            termina(img, img.isNull() ? QStringLiteral("lo scanner non ha inviato un'immagine") : QString());
            return;
        }
        if (s != SANE_STATUS_GOOD) {
            termina({}, s == SANE_STATUS_CANCELLED ? QString() : ScannerSane::testoStato(s));
            return;
        }
        if (letti == 0)
            break;
        dati_.insert(dati_.end(), buf, buf + letti);
        ultimoDato_ = QDateTime::currentMSecsSinceEpoch();
    }
    if (QDateTime::currentMSecsSinceEpoch() - ultimoDato_ > attesaMassimaMs)
        termina({}, QStringLiteral("lo scanner non risponde: acquisizione annullata"));
}

QImage ScannerSane::immagine() const {
    if (byteRiga_ <= 0 || larghezza_ <= 0)
        return {};
    const bool treCanali = formato_ >= SANE_FRAME_RED && formato_ <= SANE_FRAME_BLUE;
    const size_t n = treCanali ? canali_[0].size() : dati_.size();
    const int righe = int(n / size_t(byteRiga_));
    if (righe <= 0)
        return {};
    const bool rgb = formato_ == SANE_FRAME_RGB || treCanali;
    QImage img(larghezza_, righe, rgb ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    const int passo = profondita_ == 16 ? 2 : 1;
    const auto campione = [&](const std::vector<unsigned char>& v, size_t riga, int indice) -> int {
        const unsigned char* r = v.data() + riga * size_t(byteRiga_);
        if (profondita_ == 1)
            return (r[indice / 8] >> (7 - indice % 8)) & 1 ? 0 : 255; // lineart: a set bit is black
        if (passo == 2) {
            quint16 w;
            std::memcpy(&w, r + indice * 2, 2);
            return w >> 8;
        }
        return r[indice];
    };
    for (int y = 0; y < righe; ++y) {
        if (rgb) {
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < larghezza_; ++x)
                out[x] = treCanali ? qRgb(campione(canali_[0], y, x), campione(canali_[1], y, x),
                                          campione(canali_[2], y, x))
                                   : qRgb(campione(dati_, y, x * 3), campione(dati_, y, x * 3 + 1),
                                          campione(dati_, y, x * 3 + 2));
        } else {
            uchar* out = img.scanLine(y);
            for (int x = 0; x < larghezza_; ++x)
                out[x] = uchar(campione(dati_, y, x));
        }
    }
    return img;
}

void ScannerSane::annulla() {
    if (handle_)
        termina({}, {});
}

void ScannerSane::chiudi() {
    timer_.stop();
    if (auto* h = static_cast<SANE_Handle>(handle_)) {
        handle_ = nullptr;
        sane_cancel(h);
        sane_close(h);
    }
}

void ScannerSane::termina(const QImage& img, const QString& errore) {
    chiudi();
    emit finito(img, errore);
}

QString ScannerSane::testoStato(int stato) {
    switch (SANE_Status(stato)) {
    case SANE_STATUS_GOOD:
        return QStringLiteral("operazione riuscita");
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("operazione non supportata dallo scanner");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("acquisizione annullata");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("lo scanner è occupato");
    case SANE_STATUS_INVAL:
        return QStringLiteral("impostazioni non valide per lo scanner");
    case SANE_STATUS_EOF:
        return QStringLiteral("nessun altro dato dallo scanner");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("carta inceppata nell'alimentatore");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("nessun foglio nell'alimentatore");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("il coperchio dello scanner è aperto");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("errore di comunicazione con lo scanner");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("memoria insufficiente");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("accesso allo scanner negato");
    }
    return QStringLiteral("errore dello scanner (codice %1)").arg(stato);
}

} // namespace brelano

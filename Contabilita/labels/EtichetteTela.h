#pragma once
// The canvas of the label window: one label drawn at its true size, and over it one transparent control per element
// (C(1)..C(150)) through which the user picks, drags and resizes the elements. Every change goes into the layout
// model at once and the canvas is redrawn; what cannot be drawn is told to the user once, not at every redraw.

#include "Contabilita/labels/EtichetteAnteprima.h"

#include <QImage>
#include <QPointF>
#include <QSet>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace labels {

class TelaEtichetta;

// C(n): the box of element n on the canvas.
class ControlloElemento final : public QWidget {
    Q_OBJECT
public:
    ControlloElemento(TelaEtichetta* tela, int n);
    int numero() const { return n_; }
    // The single-line border: a frame or image in resize mode.
    bool bordo() const { return bordo_; }
    void setBordo(bool on);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TelaEtichetta* tela_;
    int n_;
    bool bordo_ = false;
};

class TelaEtichetta final : public QWidget {
    Q_OBJECT
public:
    explicit TelaEtichetta(QWidget* parent = nullptr);
    ~TelaEtichetta() override;

    // A layout loaded (or none): every control hidden and out of resize mode, the problems reported so far forgotten.
    void carica(ModelloEtichetta* modello, std::unique_ptr<AnteprimaEtichetta> anteprima);
    // The canvas's size in millimetres, one label.
    void setDimensioni(double larghezzaMm, double altezzaMm);
    double larghezzaMm() const { return larghezza_; }
    double altezzaMm() const { return altezza_; }
    double pxPerMm() const;

    // Redraws every element; with n > 0 element n is drawn last and in red from the model's open element, becomes
    // the current one, and every other frame or image leaves resize mode.
    void ridisegna(int n);
    int campoCorrente() const { return campoCorrente_; }
    // Only the open element's control takes the mouse while the panel is open; all of them otherwise.
    void abilitaControlli(int soloN);
    ControlloElemento* C(int n) const;
    // Element n's box as last drawn, mm.
    Riquadro riquadro(int n) const;
    // "spostamenti di 1 mm".
    void setSpostamenti1mm(bool on) { spost1mm_ = on; }
    // "porta in secondo piano il campo in rosso".
    void portaInSecondoPiano();
    const QImage& disegno() const { return immagine_; }

    // A right click on an element while the panel is closed.
    std::function<void(int n)> apreCampo;
    // The open element's position or size changed on the canvas: the panel shows the new values.
    std::function<void()> apertoCambiato;
    // What could not be drawn, each text once per layout.
    std::function<void(const QString&)> segnala;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    friend class ControlloElemento;
    void premuto(ControlloElemento* c, QMouseEvent* e);
    void mosso(ControlloElemento* c, QMouseEvent* e);
    void rilasciato(ControlloElemento* c);
    void doppioClic(ControlloElemento* c);
    // One step of a resize; true when the element's size was changed.
    bool ridimensiona(ControlloElemento* c, ElementoModello& e, QMouseEvent* ev);
    // The element shown by C(n): the open one when it is n, else the stored one; nullptr when there is none.
    ElementoModello* elemento(int n, ElementoModello& copia);
    void scrive(const ElementoModello& e);
    void mostraGuide(int n);
    double twipsPerPx() const;

    ModelloEtichetta* modello_ = nullptr;
    std::unique_ptr<AnteprimaEtichetta> anteprima_;
    std::array<ControlloElemento*, kMaxCampi + 1> c_{}; // c_[0] unused
    std::vector<Riquadro> riquadri_;
    QImage immagine_;
    QSet<QString> segnalati_;
    std::optional<QPointF> guida_; // mm, while an element is pressed
    double larghezza_ = 100, altezza_ = 50;
    int campoCorrente_ = 0;
    bool spost1mm_ = false;

    double xInizio_ = 0, yInizio_ = 0; // twips inside the control at the press
    enum class Modo { Nessuno, Orizzontale, Verticale } modo_ = Modo::Nessuno;
    double ultimaLarghezza_ = 0, ultimaAltezza_ = 0; // twips, since the press
};

} // namespace labels

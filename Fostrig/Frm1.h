#pragma once
// The preview canvas: the open template drawn to scale on a page of 240 x 350 mm divided by the zoom, edited with
// the mouse. Hovering over a field or clicking a frame or image selects it and shows its move handle; dragging a
// handle moves the element, dragging the right or bottom edge of a selected frame or image resizes it; a double
// click or the right button asks for the element's dialog.

#include "Fostrig/Modello.h"

#include <QWidget>
#include <optional>
#include <vector>

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;

namespace fostrig {

class Frm1 : public QWidget {
    Q_OBJECT
public:
    explicit Frm1(Modello& m, QWidget* parent = nullptr);

    QGraphicsView* vista() const { return view_; }
    double zoom() const { return zoom_; }
    void setZoom(double z);
    // Draws every record again from the model.
    void aggiorna();
    void seleziona(Tipo k, int n);
    void nascondiManiglie();
    void setSimuloRighe(bool on);
    // The background picture behind the page, or none.
    void setSfondo(const QString& file, QSizeF mm, QPointF pos);
    QSizeF paginaMm() const;
    // Where an element of the model lies on the screen, in screen millimetres (for tests and the dialogs).
    QRectF rettangolo(Tipo k, int n) const;
    QPointF scenaDaMm(QPointF mm) const { return mm; }

    // Mouse handling, fed by the view in scene millimetres.
    void premuto(QPointF p, Qt::MouseButton b);
    void mosso(QPointF p, Qt::MouseButtons b);
    void rilasciato(QPointF p, Qt::MouseButton b);
    void doppioClic(QPointF p);
    // From the keyboard: the arrows move the element selected last by one screen millimetre, Enter opens its
    // dialog. False for any other key.
    bool tasto(int key);

signals:
    // The element the mouse selected, so that the main window shows its tab and list entry.
    void selezionato(fostrig::Tipo k, int n);
    void apri(fostrig::Tipo k, int n);
    void modificato();

private:
    struct Sotto {
        Tipo k = Tipo::Campo;
        int n = 0;
        bool maniglia = false;
    };
    Sotto sotto(QPointF p) const;
    void disegnaElemento(Tipo k, int n);
    void posizionaManiglia(Tipo k);
    void guide(QPointF p, bool visibili);
    void righelli();
    int bordoVicino(Tipo k, int n, QPointF p) const;

    Modello& m_;
    double zoom_ = 1;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
    QLineEdit* textZoom_;
    QLineEdit* px_;
    QLineEdit* py_;
    QGraphicsRectItem* pagina_ = nullptr;
    QGraphicsItem* sfondo_ = nullptr;
    std::vector<QGraphicsItem*> elementi_;
    std::vector<std::optional<double>> spazi_; // each field's room on its line, as spazioCampi gives it
    std::vector<QGraphicsItem*> righe_;
    std::vector<QGraphicsItem*> righelli_;
    QGraphicsRectItem* maniglie_[3] = {};
    int selezione_[3] = {};
    Tipo ultimo_ = Tipo::Campo; // kind selected last
    QGraphicsLineItem* lineXX_ = nullptr;
    QGraphicsLineItem* lineYY_ = nullptr;
    bool simulo_ = false;
    QString sfondoFile_;
    QSizeF sfondoMm_;
    QPointF sfondoPos_;

    // The drag or resize in progress.
    enum class Azione { Nessuna, Sposta, Ridimensiona } azione_ = Azione::Nessuna;
    Tipo tipoAzione_ = Tipo::Campo;
    int nAzione_ = 0;
    int modo_ = 0; // 7 height, 8 both, 9 width
    QPointF inizioPuntatore_;
    QPointF inizioElemento_;
    QSizeF inizioDimensione_;
};

} // namespace fostrig

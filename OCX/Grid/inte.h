#pragma once
// The look-up window of the code fields: a modal window over one browse grid, Griglia1. A choice in the grid closes
// it and is its result; Escape closes it without one. The control library registers it as the window the code
// field's binoculars and F4 open.

#include <QDialog>
#include <QVariant>

class Grid;

namespace brelano {
struct RichiestaRicerca;
}

class inte : public QDialog {
    Q_OBJECT
public:
    explicit inte(QWidget* parent = nullptr);

    Grid* Griglia1() const { return griglia1_; }
    // The value chosen: the grid's CampoRitorno field of the record chosen; invalid when none was.
    const QVariant& Scelto() const { return scelto_; }

    // Shows the window for a code field's request, modally over `opener`, and gives back the value chosen
    // (invalid when the window closed without a choice).
    static QVariant Interroga(const brelano::RichiestaRicerca& r, QWidget* opener);

private:
    Grid* griglia1_;
    QVariant scelto_;
};

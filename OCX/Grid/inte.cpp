/*
 * Wraps a browse grid in a modal window and returns the value the user picks. Interroga copies the
 * request into the grid, loads it, sets the search and filter texts, and then blocks in exec until
 * a choice or a close. Loading it registers Interroga as the function that opens the look-up
 * window.
 */
#include "OCX/Grid/inte.h"

#include "Corvasto/DbError.h"
#include "OCX/Grid/Grid.h"
#include "OCX/Rt/Interrogazione.h"

#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

inte::inte(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("inte"));
    setWindowTitle(QStringLiteral("interrogazione"));
    setModal(true);
    QPalette pal = palette();
    // The highlight colour shows as a thin frame, through the 3 and 4 pixel margins left around
    // the grid.
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    setPalette(pal);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(3, 4, 3, 3);
    griglia1_ = new Grid(this, QStringLiteral("Griglia1"));
    griglia1_->setFont(QFont(QStringLiteral("Arial"), 8));
    griglia1_->setFormattazione(false);
    l->addWidget(griglia1_);
    resize(767, 336);
    // The value is stored before accept, since Interroga reads it as soon as exec returns.
    connect(griglia1_, &Grid::Trovato, this, [this](const QVariant& valore, int) {
        scelto_ = valore;
        accept();
    });
}

QVariant inte::Interroga(const brelano::RichiestaRicerca& r, QWidget* opener) {
    inte finestra(opener ? opener->window() : nullptr);
    finestra.setWindowTitle(r.caption);
    Grid* g = finestra.Griglia1();
    g->setDataOra(r.DataOra);
    g->setCampoRitorno(r.CampoRitorno);
    g->setDatabaseName(r.DatabaseName);
    g->setRecordSource(r.RecordSource, r.parametri);
    g->setFormattazione(r.Formattazione);
    g->setCampoIngresso(r.CampoIngresso);
    g->setAdattaColonne(r.AdattaColonne);
    try {
        g->Refresh();
        // The texts follow Refresh because a load empties the search text.
        g->SettaText1DaRt(r.testo1);
        if (r.testo2)
            g->SettaText2(*r.testo2);
    } catch (const corvasto::DbError&) {
        return {}; // the library's triage has told the user; the field keeps its code
    }
    if (const QScreen* s = finestra.screen())
        finestra.move(s->availableGeometry().center() - finestra.rect().center());
    g->Gr()->setFocus();
    finestra.exec();
    return finestra.Scelto();
}

namespace {
// The window the code fields open, from the moment the control library is loaded.
const bool registrata = (brelano::registraFinestraRicerca(&inte::Interroga), true);
} // namespace

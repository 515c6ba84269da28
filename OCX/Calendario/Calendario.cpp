/*
 * Shows a month sheet in a dialog: setData puts the starting day on it, the sheet's `activated`
 * signal accepts the dialog, and scegli then reads the selected day back.
 */
#include "OCX/Calendario/Calendario.h"

#include "OCX/common/Tipi.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

Calendario::Calendario(QWidget* parent) : QDialog(parent), foglio_(new QCalendarWidget(this)) {
    setWindowTitle(QStringLiteral("Calendario"));
    setObjectName(QStringLiteral("Calendario"));
    foglio_->setObjectName(QStringLiteral("Foglio"));
    foglio_->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    foglio_->setFirstDayOfWeek(Qt::Monday);
    foglio_->setGridVisible(true);
    foglio_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(foglio_);
    connect(foglio_, &QCalendarWidget::activated, this, &QDialog::accept);
    // An invalid date selects today, so the sheet has a day even when no start is given.
    setData({});
}

void Calendario::setData(QDate d) {
    // The empty date is a valid QDate; without its own test the sheet would open on January 1980.
    if (!d.isValid() || d == brelano::dataVuota())
        d = QDate::currentDate();
    foglio_->setSelectedDate(d);
}

QDate Calendario::Data() const {
    return foglio_->selectedDate();
}

std::optional<QDate> Calendario::scegli(QWidget* parent, QDate start) {
    Calendario c(parent);
    c.setData(start);
    if (c.exec() != QDialog::Accepted)
        return std::nullopt;
    return c.Data();
}

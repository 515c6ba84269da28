#pragma once
// The calendar window: a month sheet on which the user picks a day with a double click or Enter; Escape leaves
// without a choice. Date fields open it with F4.

#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;

class Calendario : public QDialog {
    Q_OBJECT
public:
    explicit Calendario(QWidget* parent = nullptr);

    // The day shown and chosen; an invalid or empty date (01/01/1980) shows today.
    void setData(QDate d);
    QDate Data() const;

    // Opens the window modally over `parent` on `start`: the day chosen, nothing when the user leaves with Escape.
    static std::optional<QDate> scegli(QWidget* parent, QDate start);

private:
    QCalendarWidget* foglio_;
};

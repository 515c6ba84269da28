#pragma once
// The grid's position label: a read-only field, drawn as a read-only line edit, whose text is laid out when it is
// painted rather than each time it is set. The current record moves many times between two paints while a key or a
// button is held; a line edit would lay out each of its texts.

#include <QString>
#include <QWidget>

class CampoPosizione final : public QWidget {
    Q_OBJECT
public:
    explicit CampoPosizione(QWidget* parent = nullptr);

    QString text() const { return testo_; }
    void setText(const QString& testo);
    void clear() { setText({}); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString testo_;
};

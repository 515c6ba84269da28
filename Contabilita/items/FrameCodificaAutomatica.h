#pragma once
// The frame that sets the company's automatic item numbering (none, or four, five or six digits), shown by the
// item window over its tabs. The option shown decides whether the window's code field can be typed in; the stored
// setting decides the numbers proposed.

#include <QGroupBox>

class Globale;
class Mdb;
class QRadioButton;

namespace items {

class FrameCodificaAutomatica final : public QGroupBox {
    Q_OBJECT
public:
    FrameCodificaAutomatica(Globale& ge, QWidget* parent = nullptr);

    // The digits of the option shown (0: no numbering).
    int cifre() const;
    // Shows the option of `n` digits; other values leave the options as they are.
    void setCifre(int n);

    // Stores the option shown (after warning when the highest code does not fit it) and closes the frame.
    void ConfermaCodifica_Click(Mdb& db);
    // Closes the frame without storing.
    void Command5_Click();

signals:
    void chiuso();

private:
    Globale& ge_;
    QRadioButton* opzioni_[4];
};

} // namespace items

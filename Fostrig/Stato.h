#pragma once
// What the designer's windows share while the program runs: the template folder and name chosen last, the
// development mode and the font names the dialogs offer.

#include <QString>
#include <QStringList>

namespace fostrig {

struct Stato {
    QString DirModelli; // the chosen program folder's "ini" folder, ending with "/"
    QString CartellaProgramma;
    QString NomeModello;
    bool ModoSviluppo = false;
    QStringList FontStampante;
};

// The font families installed here, at most 2000 ("troppi fonts installati" once beyond that).
QStringList fontStampante();

} // namespace fostrig

#pragma once
// The width of a cell's text in a font, as the grid widens its columns to it. Shaping a text costs far more than
// reading its row, so a text of Latin-1 letters is measured as the sum of its characters' advances, each measured
// once per font (kerning aside, the width the view draws it in); any other text is measured whole, once.

#include <QFont>
#include <QString>

class MisuraTesto {
public:
    explicit MisuraTesto(const QFont& font);
    MisuraTesto(const MisuraTesto&) = delete;
    MisuraTesto& operator=(const MisuraTesto&) = delete;

    int larghezza(const QString& testo);

    struct Misure; // what is known of one font, shared by every grid in it

private:
    Misure* m_;
};

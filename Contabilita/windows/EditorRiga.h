#pragma once
// The row editor of a window that edits its rows one at a time in a frame: whether a row is open and whether it is
// a new one, what its fields held once it was shown, and the "row still open?" question before anything else leaves
// it. FinestraRighe holds one for the windows on a rows model; a window that keeps its rows some other way (the VAT
// lines, the payment rows) holds one of its own. The keys of the frame are TastiRiga's.
//
//     EditorRiga editor(ge, frame, [this] { return QVariant(valoriDeiCampi()); });
//     if (editor.tiene()) return;          // before opening another row, saving, leaving
//     ... the row's fields filled ...
//     editor.apre(true);                   // shown; focus and the window's own steps, then
//     editor.annota();                     // what the fields hold now is what the row opened with
//     editor.toccata();                    // the user changed something since
//     editor.chiude();                     // confirmed, deleted or left

#include <QVariant>
#include <functional>

class Globale;
class QGroupBox;

namespace windows {

class EditorRiga {
public:
    using Valori = std::function<QVariant()>; // what the row's fields hold, as one comparable value
    EditorRiga(Globale& ge, QGroupBox* frame, Valori valori);

    QGroupBox* frame() const { return frame_; }
    bool aperta() const;
    bool nuova() const { return nuova_; }

    // The frame shown on a row, new or stored.
    void apre(bool nuova);
    void annota();
    // A row is open with values other than those its fields held when it was noted.
    bool toccata() const;
    void chiude();
    // While a row is open asks "RIGA  APERTA : proseguo ?": true keeps the row (nothing else goes on), false hides
    // the frame. Nothing is asked, and false comes back, while no row is open.
    bool tiene();

private:
    Globale& ge_;
    QGroupBox* frame_;
    Valori valori_;
    bool nuova_ = false;
    QVariant apertura_;
};

} // namespace windows

/*
 * Tracks one row edited in a frame: the frame's own hidden state records whether a row is open,
 * and comparing the current field values with the noted ones tells whether it was changed.
 */
#include "Contabilita/windows/EditorRiga.h"

#include "Globale/Globale.h"

#include <QGroupBox>

namespace windows {

EditorRiga::EditorRiga(Globale& ge, QGroupBox* frame, Valori valori)
    : ge_(ge), frame_(frame), valori_(std::move(valori)) {}

bool EditorRiga::aperta() const {
    // isHidden rather than isVisible: the row still counts as open while its tab or window is not
    // showing.
    return !frame_->isHidden();
}

void EditorRiga::apre(bool nuova) {
    nuova_ = nuova;
    frame_->show();
}

void EditorRiga::annota() {
    apertura_ = valori_();
}

bool EditorRiga::toccata() const {
    return aperta() && valori_() != apertura_;
}

void EditorRiga::chiude() {
    frame_->hide();
}

bool EditorRiga::tiene() {
    return ge_.RigaAperta(frame_, {}, true);
}

} // namespace windows

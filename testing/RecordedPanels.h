#pragma once
// The main window's status-bar panels as a recorder, for tests of a reading's progress: one pair, whose shares shown
// (the "0%" of taking it first) are kept in order.

#include "Corvasto/ProgressPanels.h"

#include <QList>

namespace testing_support {

class RecordedPanels final : public corvasto::ProgressPanels {
public:
    int take() override {
        if (busy)
            return -1;
        busy = true;
        shown << 0;
        return 1;
    }
    void show(int, int percent) override { shown << percent; }
    void release(int) override { busy = false; }
    bool busy = false;
    QList<int> shown;
};

} // namespace testing_support

#pragma once
// How a recordset opened with progress shows its reading in the main window's status bar. The main window
// implements it (the first pair of panels, of 1, 3, 5, 7 and 9, whose first panel is hidden: a percentage in that
// panel, a bar of "|" in the next) and installs it; with nothing installed no progress is shown.

namespace corvasto {

class ProgressPanels {
public:
    virtual ~ProgressPanels() = default;
    // Takes a free pair of panels and shows "0%"; -1 when none is free.
    virtual int take() = 0;
    virtual void show(int pair, int percent) = 0;
    // Hides the pair again.
    virtual void release(int pair) = 0;
};

// The caller keeps ownership and installs nullptr before destroying it.
void installProgressPanels(ProgressPanels* panels);
ProgressPanels* progressPanels();

} // namespace corvasto

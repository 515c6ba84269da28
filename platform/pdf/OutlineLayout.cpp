/*
 * Flattens a tree of entries into a list in depth-first order, with the links a PDF outline needs
 * stored as positions in that list. A parent comes before its children, so layOutOutline fills in
 * forward links and counts later, and topLevelEnds reads the finished list.
 */
#include "platform/pdf/OutlineLayout.h"

namespace platform::pdf_detail {

std::vector<OutlineSlot> layOutOutline(const std::vector<int>& top,
                                       const std::function<const std::vector<int>&(int)>& children) {
    std::vector<OutlineSlot> layout;
    // Lays out `entries` under the item at `parent`; answers how many items they make, all levels.
    std::function<int(const std::vector<int>&, int)> place = [&](const std::vector<int>& entries, int parent) {
        int total = 0;
        int previous = -1;
        for (int entry : entries) {
            const int at = int(layout.size());
            OutlineSlot slot;
            slot.entry = entry;
            slot.parent = parent;
            slot.prev = previous;
            layout.push_back(slot);
            if (previous >= 0)
                layout[previous].next = at;
            else if (parent >= 0)
                layout[parent].first = at;
            if (parent >= 0)
                layout[parent].last = at;
            // The recursion grows `layout` and may move its elements, so the item is reached again
            // through its position `at`; a reference kept across this call would dangle.
            const int below = place(children(entry), at);
            layout[at].count = below;
            total += 1 + below;
            previous = at;
        }
        return total;
    };
    place(top, -1);
    return layout;
}

std::pair<int, int> topLevelEnds(const std::vector<OutlineSlot>& layout) {
    int first = -1;
    int last = -1;
    for (int i = 0; i < int(layout.size()); ++i) {
        if (layout[i].parent == -1) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

} // namespace platform::pdf_detail

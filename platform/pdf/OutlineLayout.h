#pragma once
// The shape of an outline as a PDF writes it, shared by the writers of whole documents and of appended outlines.

#include <functional>
#include <vector>

namespace platform::pdf_detail {

// One outline item, in the order items are written (depth first): the entry it shows and the positions, in that
// order, of the items it links to (-1: none, or the outline's root for `parent`); `count` is how many items it holds,
// all levels.
struct OutlineSlot {
    int entry = 0;
    int parent = -1;
    int prev = -1;
    int next = -1;
    int first = -1;
    int last = -1;
    int count = 0;
};

// `top`: the top-level entries; children(entry): the entries under one, in order.
std::vector<OutlineSlot> layOutOutline(const std::vector<int>& top,
                                       const std::function<const std::vector<int>&(int)>& children);

// The positions of the top-level items: the root's /First and /Last (-1 when the outline is empty).
std::pair<int, int> topLevelEnds(const std::vector<OutlineSlot>& layout);

} // namespace platform::pdf_detail

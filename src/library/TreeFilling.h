#pragma once
// Filling a tree from the indexes, shared by the main tree and the remove-code dialog. GUI thread.

#include "library/LibraryListing.h"

#include <vector>

namespace library {

struct LibraryCounts {
    int categories = 0;
    int codes = 0;
};

// Fills treeControl (emptied first) with every category of the listing and, below each, its
// codes. Returns the numbers of categories and codes added.
LibraryCounts FillLibraryTree(int treeControl, const std::vector<ListedCategory>& listing);

}  // namespace library

#pragma once
// Filling a tree from the indexes, shared by the main tree and the remove-code dialog. GUI thread.

namespace library {

struct LibraryCounts {
    int categories = 0;
    int codes = 0;
};

// Fills treeControl (emptied first) with every category of the category index and, below each,
// the codes of its code index. Returns the numbers of categories and codes added.
LibraryCounts FillLibraryTree(int treeControl);

}  // namespace library

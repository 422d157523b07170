#pragma once
// The library tree of the main window: a flat sequence of items, level 0 for a category and
// level 1 for a code, each code after its category, built from the indexes alone. The
// operations also serve the tree of the remove-code dialog. GUI thread.

#include "library/LibraryListing.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace library {

// The index of the category item of the code item `item` of tree control treeControl: the
// nearest item above it with level 0. -1 when there is none (or no such item or tree).
int CategoryOfItem(int treeControl, int item);

// A code of a tree, by the texts of its category item and its own item.
struct TreeCode {
    std::string category;
    std::string title;

    bool operator==(const TreeCode&) const = default;
};
// The code that is the current item of the tree; nullopt when a category or nothing is current.
std::optional<TreeCode> CurrentCode(int treeControl);

// Told after every refresh whether the tree has items, to set the commands that need some.
void SetTreeRefreshedHandler(std::function<void(bool treeHasItems)> handler);
// Rebuilds the main tree from disk and shows the counts in the status bar.
void RefreshLibraryTree();
// The same from a listing read just before (ReadLibraryListing).
void RefreshLibraryTree(const std::vector<ListedCategory>& listing);
// Expands (collapses) every category, highlights item 0 without changing the current item,
// and scrolls to the top.
void ExpandAllItems();
void CollapseAllItems();

}  // namespace library

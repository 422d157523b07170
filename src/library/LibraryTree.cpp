/*
 * Builds and reads the main library tree, a flat list in which each category item is followed by
 * its code items, so a code's category is found by scanning upward. RefreshLibraryTree takes a
 * listing, or reads one, and refills the tree through FillLibraryTree. It then writes the counts
 * to the main window's status bar and calls the stored refreshed handler, if one is set.
 * CurrentCode and CategoryOfItem read texts back from the tree and rely on that order of items.
 */
#include "library/LibraryTree.h"

#include "TreeFilling.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Menus.h"
#include "library/LibraryListing.h"

#include <string>

namespace library {
namespace {

using numbers::kLibraryTree;

// A function-local static holds one handler for the whole program; it stays empty until
// SetTreeRefreshedHandler is called, and each call replaces it.
std::function<void(bool)>& refreshedHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// Expands or collapses every item, code items included, then highlights item 0 and scrolls to the
// top.
void setAllExpanded(bool expanded) {
    const int count = ui::ItemCount(kLibraryTree);
    for (int item = 0; item < count; ++item) {
        ui::SetTreeItemExpanded(kLibraryTree, item, expanded);
    }
    ui::HighlightTreeItem(kLibraryTree, 0);
    ui::ScrollToTop(kLibraryTree);
}

}  // namespace

int CategoryOfItem(int treeControl, int item) {
    // An item at or past the end gives -1; a negative item gives -1 too, because the loop below
    // then does not run.
    if (item >= ui::ItemCount(treeControl)) {
        return -1;
    }
    // The scan starts at the item above, so a category item yields the category before it.
    // Example: for items Cat A, code, code, Cat B, code, item 4 gives 3 and item 2 gives 0.
    for (int above = item - 1; above >= 0; --above) {
        if (ui::TreeItemLevel(treeControl, above) == numbers::kCategoryLevel) {
            return above;
        }
    }
    return -1;
}

std::optional<TreeCode> CurrentCode(int treeControl) {
    const int item = ui::CurrentTreeItem(treeControl);
    // Nothing current (a negative item) or a category item gives nullopt before any upward scan.
    if (item < 0 || ui::TreeItemLevel(treeControl, item) != numbers::kCodeLevel) {
        return std::nullopt;
    }
    const int category = CategoryOfItem(treeControl, item);
    if (category < 0) {
        return std::nullopt;
    }
    return TreeCode{ui::TreeItemText(treeControl, category), ui::TreeItemText(treeControl, item)};
}

LibraryCounts FillLibraryTree(int treeControl, const std::vector<ListedCategory>& listing) {
    LibraryCounts counts;
    // The tree is emptied first, so no item of an earlier listing survives; a category without
    // titles still adds one item and is counted.
    ui::ClearItems(treeControl);
    for (const ListedCategory& category : listing) {
        ui::AddTreeItem(treeControl, category.name, numbers::kCategoryLevel);
        ++counts.categories;
        for (const std::string& title : category.titles) {
            ui::AddTreeItem(treeControl, title, numbers::kCodeLevel);
            ++counts.codes;
        }
    }
    return counts;
}

void SetTreeRefreshedHandler(std::function<void(bool)> handler) {
    refreshedHandler() = std::move(handler);
}

void RefreshLibraryTree() {
    RefreshLibraryTree(ReadLibraryListing());
}

void RefreshLibraryTree(const std::vector<ListedCategory>& listing) {
    const LibraryCounts counts = FillLibraryTree(kLibraryTree, listing);
    ui::SetStatusText(numbers::kMainWindow, std::to_string(counts.categories) + " Kategorien, " +
                                                std::to_string(counts.codes) + " Codes");
    if (refreshedHandler()) {
        // A listing holding only empty categories still reports that the tree has items.
        refreshedHandler()(ui::ItemCount(kLibraryTree) > 0);
    }
}

void ExpandAllItems() {
    setAllExpanded(true);
}

void CollapseAllItems() {
    setAllExpanded(false);
}

}  // namespace library

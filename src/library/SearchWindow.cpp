/*
 * Runs the search window. OpenSearchWindow opens it hidden, builds its controls from the main
 * search field's text, shows it and fills the result list from SearchCodes over the codes folder.
 * SearchAgain repeats the search with the window's own field. The text of the latest search is
 * kept in a static, so that ShowSearchResult can pass it with the chosen code to the stored
 * result-shown handler. A result is found in the main tree by text alone, its category item first
 * and then its name, so it can be missing when the tree and the folders disagree.
 */
#include "SearchWindow.h"

#include "Search.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"
#include "common/ui/FieldRules.h"
#include "common/ui/Keys.h"
#include "common/ui/Windows.h"
#include "library/LibraryPaths.h"

#include <string>
#include <utility>

namespace library {
namespace {

using numbers::kLibraryTree;

// The build and LayoutSearchWindow place the field and list from the top, and the three buttons
// from the bottom and right edges, with the same offsets; a change here must be made in both.
constexpr int kWidth = 500;
constexpr int kHeight = 400;
// Set as the minimum height only after the window is shown; the minimum width is the full kWidth.
constexpr int kMinimumHeight = 200;
constexpr int kFieldHeight = 20;
constexpr int kSearchButtonWidth = 100;
// Two columns of 235 fit within the 500-pixel list.
constexpr int kColumnWidth = 235;
constexpr int kButtonWidth = 150;

// The text of the last search, which the results were found by.
std::string& searchedText() {
    // A function-local static that outlives the window and is overwritten by every search,
    // including one that finds nothing.
    static std::string text;
    return text;
}

// One handler for the program, empty until SetSearchResultShownHandler sets it.
std::function<void(const TreeCode&, const std::string&)>& resultShownHandler() {
    static std::function<void(const TreeCode&, const std::string&)> handler;
    return handler;
}

// Example at 500 by 400: the field is 400 wide and the button starts at x 400. The list runs from
// y 20 with height 340. The three buttons sit at y 370 and x 20, 180 and 340, each 150 wide, so
// the last ends at 490.
void buildControls(const std::string& searchText) {
    const int w = kWidth;
    const int h = kHeight;
    ui::CreateStringField(kSearchWindowField, 0, 0, w - kSearchButtonWidth, kFieldHeight,
                          searchText);
    ui::CreateButton(kSearchWindowButton, w - kSearchButtonWidth, 0, kSearchButtonWidth,
                     kFieldHeight, "Suchen");
    ui::CreateListView(kSearchResults, 0, kFieldHeight, w, h - 60, "Name", kColumnWidth);
    ui::AddListColumn(kSearchResults, "Kategorie", kColumnWidth);
    ui::CreateButton(kShowResultButton, w - 480, h - 30, kButtonWidth, kFieldHeight, "Anzeigen");
    ui::CreateButton(kShowAndCloseButton, w - 320, h - 30, kButtonWidth, kFieldHeight,
                     text::Ansi("Anzeigen und schließen"));
    ui::CreateButton(kCloseSearchButton, w - 160, h - 30, kButtonWidth, kFieldHeight,
                     text::Ansi("Schließen"));
    ui::SetListPlaceholder(kSearchResults, "Keine Treffer");
    // Escape presses the close button.
    ui::SetEscapeButton(kSearchWindow, kCloseSearchButton);
    // The hits of a shown result, in the viewer behind, are reached from here too.
    ui::AddKeyBinding(kSearchWindow, "F3", numbers::kKeyNextMark);
    ui::AddKeyBinding(kSearchWindow, "Shift+F3", numbers::kKeyPreviousMark);
}

// Both show buttons stay disabled until EnableResultButtons sees a selected row.
void disableShowButtons() {
    ui::DisableControl(kShowResultButton, true);
    ui::DisableControl(kShowAndCloseButton, true);
}

void listMatchingCodes() {
    // The field text is stored as it stands before the search, so a later shown result passes the
    // text it was found by.
    searchedText() = ui::GetText(kSearchWindowField);
    // Rows are only appended here. OpenSearchWindow fills a freshly built list, and SearchAgain
    // clears the list first.
    for (const SearchResult& result : SearchCodes(kCodesFolder, searchedText())) {
        ui::AddListRow(kSearchResults, {result.name, result.category});
    }
}

// Both searches end with the tree: the folders and the indexes may disagree.
int findItem(const std::string& text, int from) {
    // Linear scan from `from` for the first item whose text equals `text` exactly; -1 when none
    // does.
    const int count = ui::ItemCount(kLibraryTree);
    for (int item = from; item < count; ++item) {
        if (ui::TreeItemText(kLibraryTree, item) == text) {
            return item;
        }
    }
    return -1;
}

int itemOfResult(const std::string& category, const std::string& name) {
    const int categoryItem = findItem(category, 0);
    // The name is looked for from just after the category item to the end of the tree.
    return categoryItem < 0 ? -1 : findItem(name, categoryItem + 1);
}

}  // namespace

void SearchOnReturn(ui::ControlEventType type) {
    // Only Return with a filled main search field opens the window.
    if (type == ui::ControlEventType::Return && ui::IsFieldFilled(numbers::kSearchField)) {
        OpenSearchWindow();
    }
}

void OpenSearchWindow() {
    const unsigned flags = ui::kWindowResizable | ui::kWindowMinMax | ui::kWindowNoClose |
                           ui::kWindowCentered | ui::kWindowHidden;
    // The window is opened hidden, so its controls are built before it appears; if it cannot be
    // opened, nothing else happens.
    if (!ui::OpenWindow(kSearchWindow, kWidth, kHeight, "Suchen", flags, numbers::kMainWindow)) {
        return;
    }
    buildControls(ui::GetText(numbers::kSearchField));
    ui::ShowWindow(kSearchWindow);
    disableShowButtons();
    listMatchingCodes();
    ui::SetWindowMinimumSize(kSearchWindow, kWidth, kMinimumHeight);
}

void SearchAgainOnReturn(ui::ControlEventType type) {
    if (type == ui::ControlEventType::Return && ui::IsFieldFilled(kSearchWindowField)) {
        SearchAgain();
    }
}

void GoIntoResultsOnDown(ui::ControlEventType type) {
    // Down does nothing while the result list is empty.
    if (type != ui::ControlEventType::Down || ui::ItemCount(kSearchResults) == 0) {
        return;
    }
    ui::SetFocus(kSearchResults);
    // An existing selection is kept; only an empty selection becomes row 0.
    if (ui::SelectedListRow(kSearchResults) < 0) {
        ui::SetSelectedListRow(kSearchResults, 0);
    }
}

void ShowResultOnReturn(ui::ControlEventType type) {
    // Return and double-click both show the result and keep the window open.
    if (type == ui::ControlEventType::Return || type == ui::ControlEventType::DoubleClick) {
        ShowSearchResult(false);
    }
}

void SearchAgain() {
    // The list is cleared first, because listMatchingCodes only appends.
    ui::ClearItems(kSearchResults);
    disableShowButtons();
    listMatchingCodes();
}

void EnableResultButtons() {
    const bool selected = ui::SelectedListRow(kSearchResults) >= 0;
    ui::DisableControl(kShowResultButton, !selected);
    ui::DisableControl(kShowAndCloseButton, !selected);
}

void ShowSearchResult(bool closeWindow) {
    // With no selected row, nothing is shown and the window stays as it is.
    const int row = ui::SelectedListRow(kSearchResults);
    if (row < 0) {
        return;
    }
    // Both texts of the row are read before the window may be closed below.
    const std::string name = ui::ListCellText(kSearchResults, row, 0);
    const std::string category = ui::ListCellText(kSearchResults, row, 1);
    const int item = itemOfResult(category, name);
    if (closeWindow) {
        CloseSearchWindow();
    }
    // When the pair is not in the tree, a message box is shown and the tree's current item is left
    // unchanged.
    if (item < 0) {
        ui::MessageBox("Suchen",
                       "Der Code ''" + name + "'' (Kategorie ''" + category +
                           "'') ist im Bibliotheksbaum nicht enthalten.\rDie Codedatei ist in der "
                           "Bibliothek nicht eingetragen.",
                       ui::MessageIcon::Information, ui::MessageButtons::Ok);
        return;
    }
    // The handler runs only when the found item is a code item. The category it receives is the
    // text of the nearest category above that item.
    if (ui::TreeItemLevel(kLibraryTree, item) == numbers::kCodeLevel && resultShownHandler()) {
        const int categoryItem = CategoryOfItem(kLibraryTree, item);
        resultShownHandler()(TreeCode{ui::TreeItemText(kLibraryTree, categoryItem), name},
                             searchedText());
    }
    // The found item becomes current whether or not a handler ran.
    ui::SetCurrentTreeItem(kLibraryTree, item);
}

void SetSearchResultShownHandler(
    std::function<void(const TreeCode& code, const std::string& searchText)> handler) {
    resultShownHandler() = std::move(handler);
}

void LayoutSearchWindow() {
    // Does nothing when the search window is not open.
    if (!ui::WindowExists(kSearchWindow)) {
        return;
    }
    const int w = ui::WindowWidth(kSearchWindow);
    const int h = ui::WindowHeight(kSearchWindow);
    // Only the size-dependent values are recomputed; the others are passed as -1, using the same
    // formulas as buildControls.
    ui::ResizeControl(kSearchWindowField, -1, -1, w - kSearchButtonWidth, -1);
    ui::ResizeControl(kSearchWindowButton, w - kSearchButtonWidth, -1, -1, -1);
    ui::ResizeControl(kSearchResults, -1, -1, w, h - 60);
    ui::ResizeControl(kShowResultButton, w - 480, h - 30, -1, -1);
    ui::ResizeControl(kShowAndCloseButton, w - 320, h - 30, -1, -1);
    ui::ResizeControl(kCloseSearchButton, w - 160, h - 30, -1, -1);
}

void CloseSearchWindow() {
    ui::CloseWindow(kSearchWindow);
}

}  // namespace library

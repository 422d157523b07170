#pragma once
// The library's windows: the search window and, in administrator mode, the dialogs that create
// and remove categories and codes. Each dialog is owned by and centred on its parent and
// disables it while open; the library serves the events of their controls itself and closes
// them. Every change goes straight to the library folders and ends with RefreshLibraryTree.
// GUI thread.

#include "common/ui/Events.h"
#include "library/LibraryTree.h"

#include <functional>
#include <string>

namespace library {

// The windows the library owns; their controls are numbered by these hundreds.
inline constexpr int kCreateCategoryWindow = 4;
inline constexpr int kRemoveCategoryWindow = 5;
inline constexpr int kAddCodeWindow = 6;
inline constexpr int kAddLinkWindow = 7;
inline constexpr int kRemoveCodeWindow = 8;
inline constexpr int kSearchWindow = 9;

// Commands 5 to 9.
void OpenCreateCategoryDialog();
void OpenRemoveCategoryDialog();
void OpenAddCodeDialog();
void OpenRemoveCodeDialog();
// Asks, and on Yes empties the library: both folders recreated, an empty category index.
void RemoveEverything();

// The search row of the main window: Return in the search field with more than spaces in it
// opens the search window; "Suchen" opens it for the field's text (an open one is replaced).
void SearchOnReturn(ui::ControlEventType type);
void OpenSearchWindow();
// Lays out the search window for its size, when it is open.
void LayoutSearchWindow();
// Told each time a search result is about to be shown in the main tree: the code and the text
// the search looked for.
void SetSearchResultShownHandler(
    std::function<void(const TreeCode& code, const std::string& searchText)> handler);

// Fills combo box `combo` with the categories in the order of the category index and selects
// the first.
void FillCategoryChoice(int combo);

// Serves an event of a control of the library's windows 4 to 9.
void HandleControl(const ui::Event& event);

}  // namespace library

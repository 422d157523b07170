#pragma once
// The search of the main window and the search window (window 9): the window lists every code
// file under "Codes" whose name or content holds the search text, and shows a chosen result in
// the main tree. The window is not modal; the main window stays usable beside it. GUI thread.

#include "common/ui/Events.h"
#include "library/LibraryDialogs.h"

namespace library {

inline constexpr int kSearchWindowField = 901;
inline constexpr int kSearchWindowButton = 902;
inline constexpr int kSearchResults = 903;
inline constexpr int kShowResultButton = 904;
inline constexpr int kShowAndCloseButton = 905;
inline constexpr int kCloseSearchButton = 906;

// Return in kSearchWindowField with more than spaces in it searches again.
void SearchAgainOnReturn(ui::ControlEventType type);
// Down in kSearchWindowField goes into the results and, when none is selected, selects the
// first.
void GoIntoResultsOnDown(ui::ControlEventType type);
// Return or a double-click on a result shows it, as "Anzeigen" does.
void ShowResultOnReturn(ui::ControlEventType type);
// Empties the result list, disables the two show buttons and searches for the text of
// kSearchWindowField, taken as it stands (spaces included).
void SearchAgain();
// The two show buttons are enabled exactly while a result row is selected.
void EnableResultButtons();
// Makes the selected result the current item of the main tree: the first item with the
// result's category text, then the first item after it with its name. With closeWindow the
// search window is closed first. When the tree holds no such pair, nothing is selected and a
// message box says so (over the search window when it stays open). A code shown so marks the
// occurrences of the text searched for in the viewer (SetSearchResultShownHandler).
void ShowSearchResult(bool closeWindow);
void CloseSearchWindow();

}  // namespace library

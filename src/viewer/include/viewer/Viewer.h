#pragma once
// The code viewers of the program, addressed by control number: the main window's viewer and
// the submission form's code editor. An operation on a number that holds no viewer does nothing
// and returns 0. Texts and paths are ANSI text. GUI thread only, unless a function says
// otherwise.

#include "common/ui/Controls.h"
#include "library/LibraryTree.h"
#include "viewer/TextMode.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace viewer {

// The highlighting module beside the program, which every viewer loads by file name.
inline constexpr const char* kHighlighterFile = "SyntaxHilighting.so";

// The editor component's library file in use (checked for at start-up); "" when unknown.
QString ScintillaLibraryFile();

// Loads the highlighter module `libraryFile` (see LoadHighlighter), then creates a viewer as
// control `control` of window ui::WindowOfControl(control) with the editor's current colours and
// font. Returns `control`, or 0 (and creates nothing) when the module or its "SyntaxHighlight"
// function is missing or the control cannot be made. The UI layer owns the control; its
// ui::GetText is the viewer's text, and every change of the text is a Change event. The copy
// key while nothing is selected is a Copy event.
int CreateCodeViewer(int control, int x, int y, int w, int h, const std::string& libraryFile);

void SetViewerReadOnly(int control, bool on);
// Replaces the text; the viewer must not be read-only.
void SetViewerText(int control, const std::string& ansiText);
// Shows a code file by its byte-order mark; 1 when loaded, 0 when it is missing, unreadable or
// empty (the viewer then keeps its text and mode).
bool LoadViewerFile(int control, const std::string& ansiPath);
// Number of characters, which is the length of the text as ANSI text.
int ViewerTextLength(int control);
// Writes the viewer's text into the file at diskPath (replacing it): in 8-bit mode the ANSI
// text, in UTF-8 mode EF BB BF and the text in UTF-8; line breaks as the viewer holds them.
// True when the file now holds it; false, with the file untouched, when the file cannot be
// written or no viewer has that number. Callable from any thread.
bool SaveViewerText(int control, const QString& diskPath);
// The text mode set by the last loaded file; EightBit for a new viewer or an unknown number.
TextMode ViewerTextMode(int control);

// Command 13: copies the selection to the clipboard.
void CopyViewerSelection(int control);
// Command 14: selects the whole text.
void SelectAllViewerText(int control);
// Switches off Scintilla's own context menu (the main viewer shows popup menu 2 instead).
void DisableViewerPopup(int control);
// Makes font `font` of the UI layer the one the viewer shows its text in; false without viewer.
bool LoadViewerFont(int control, int font);

// Shows the code that is current in the main tree in the main viewer: a code item loads
// "Codes\<category>\<title>.pb", a category or no item empties the viewer. The viewer is left
// read-only. When it shows the code that a search result named (MarkSearchHits), the
// occurrences of the search text are marked and the first one is scrolled into view; showing
// another code, or none, forgets them.
void ShowSelectedCode();
// From now on, whenever the main viewer shows `code`, every occurrence of `searchText` in it is
// marked, letter case ignored as the search does it.
void MarkSearchHits(const library::TreeCode& code, const std::string& searchText);
// F3 and Shift+F3: selects the next or the previous mark, going round at the end.
void GoToSearchHit(int control, bool forward);
// The marked stretches of the text: first character and length, counted in characters.
std::vector<std::pair<int, int>> SearchHitMarks(int control);
// The copy key in the tree or in the viewer without a selection: puts the code that is current
// in the main tree on the clipboard, whole, as the viewer shows it. False when a category or
// nothing is current or its file cannot be read.
bool CopySelectedCode();

}  // namespace viewer

#pragma once
// The numbered controls of the UI layer: fields, buttons, trees, lists, combo boxes, editors,
// frames, labels, progress bars, splitters and adopted widgets. Each control is created in
// window WindowOfControl(number) at x, y with width w and height h. Image controls are in
// Images.h.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ui {

// The window a control belongs to: the hundreds digit of its number (controls 1-99 belong to
// window 0). Dispatchers route control events by it.
constexpr int WindowOfControl(int control) {
    return control / 100;
}

enum ControlFlags : unsigned {
    kControlDefault = 0,
    kReadOnly = 1u << 0,      // string field: not editable
    kRightAligned = 1u << 1,  // label
    kWrap = 1u << 2,          // label: multi-line
    kSmooth = 1u << 3,        // progress bar: smooth instead of segmented
    kVerticalBar = 1u << 4,   // splitter: sides left and right of a vertical bar
    kSunkenEdge = 1u << 5,    // any: a sunken client edge
    // String field: holds one line of Windows-1252 text, as what the program reads of it: a
    // pasted text keeps its first line, control characters are dropped, and a character the
    // code page cannot hold shows as "?" once typed or pasted.
    kAnsiLine = 1u << 6,
};

bool CreateStringField(int control, int x, int y, int w, int h, const std::string& text,
                       unsigned flags = kControlDefault);
bool CreateButton(int control, int x, int y, int w, int h, const std::string& text);
bool CreateTree(int control, int x, int y, int w, int h);
// Two-column report list: the first column here, more with AddListColumn.
bool CreateListView(int control, int x, int y, int w, int h, const std::string& firstColumn,
                    int firstColumnWidth);
void AddListColumn(int control, const std::string& title, int width);
bool CreateComboBox(int control, int x, int y, int w, int h);
bool CreateEditor(int control, int x, int y, int w, int h);
bool CreateFrame(int control, int x, int y, int w, int h, const std::string& caption);
bool CreateLabel(int control, int x, int y, int w, int h, const std::string& text,
                 unsigned flags = kControlDefault);
bool CreateProgressBar(int control, int x, int y, int w, int h, int minimum, int maximum,
                       unsigned flags = kControlDefault);
// The splitter takes two existing controls as its sides.
bool CreateSplitter(int control, int x, int y, int w, int h, int first, int second,
                    unsigned flags = kControlDefault);
// Hosts a widget made elsewhere (the Scintilla viewer) as control `control`; the layer owns
// it from now on (on failure it is deleted) and reports its context-menu requests as
// RightClick events, after which the widget still receives them. `readText`, when given, is
// what GetText returns for the control; the layer calls it on the GUI thread while the widget
// lives.
bool AdoptControl(int control, QWidget* widget, int x, int y, int w, int h,
                  std::function<std::string()> readText = {});
// The parent widget for a new control in window WindowOfControl(control), or nullptr.
QWidget* ParentForControl(int control);
QWidget* ControlWidget(int control);

bool ControlExists(int control);
void FreeControl(int control);
// A coordinate or size of -1 stays unchanged.
void ResizeControl(int control, int x, int y, int w, int h);
int ControlX(int control);
int ControlY(int control);
int ControlWidth(int control);
int ControlHeight(int control);
void DisableControl(int control, bool disabled);
bool IsControlEnabled(int control);
// Gives the control the keyboard focus; the text of a one-line field is then selected, so that
// typing replaces it.
void SetFocus(int control);
// Shows the control's text in font `font` (Images.h).
void SetControlFont(int control, int font);

// Text of fields, buttons, labels, frames, editors (lines joined by CR LF) and the chosen entry
// of a combo box.
void SetText(int control, const std::string& text);
// SetText for texts a worker changes faster than anyone reads them: the worker does not wait.
// The GUI thread shows the newest posted text of a control at most 25 times a second, and sets
// it before anything the worker carries over later, so the worker's next call sees it.
void PostText(int control, const std::string& text);
std::string GetText(int control);

// Trees: a flat sequence of items in display order, each with a text and a level (0, 1).
void ClearItems(int control);  // trees, lists and combo boxes
void AddTreeItem(int control, const std::string& text, int level);
int ItemCount(int control);  // trees, lists and combo boxes
std::string TreeItemText(int control, int item);
int TreeItemLevel(int control, int item);
// The item with the keyboard caret, or -1.
int CurrentTreeItem(int control);
// Makes the item current, opens its parent and scrolls it into view (a Change event follows).
void SetCurrentTreeItem(int control, int item);
void SetTreeItemExpanded(int control, int item, bool expanded);
bool IsTreeItemExpanded(int control, int item);
// Highlights the item without making it current; the current item's highlight is cleared.
void HighlightTreeItem(int control, int item);
int HighlightedTreeItem(int control);
void ScrollToTop(int control);

// Report lists. Return on a list is reported as a Return event and stays the list's.
void AddListRow(int control, const std::vector<std::string>& cells);
void RemoveListRow(int control, int row);
std::string ListCellText(int control, int row, int column);
int SelectedListRow(int control);  // -1 when none
void SetSelectedListRow(int control, int row);
// The text an empty list shows in its middle; "" for none.
void SetListPlaceholder(int control, const std::string& text);
std::string ListPlaceholder(int control);

// Combo boxes (not editable).
void AddComboItem(int control, const std::string& text);
int ComboIndex(int control);  // -1 when none
void SetComboIndex(int control, int index);

// Progress bars.
void SetProgressRange(int control, int minimum, int maximum);
void SetProgressValue(int control, int value);
int ProgressValue(int control);

// Splitters: the position is the width of the first side.
void SetSplitterPosition(int control, int position);
int SplitterPosition(int control);
void SetSplitterMinimums(int control, int first, int second);

}  // namespace ui

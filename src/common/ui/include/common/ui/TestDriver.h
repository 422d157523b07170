#pragma once
// The test seam and driver of the UI layer. The seam replaces message boxes and the file dialog
// by scripted answers; the driver acts on the real Qt widgets as a user would, so that the
// signals and the event queue are exercised for real. GUI thread only.

#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui::testing {

// ---- Scripted dialogs --------------------------------------------------------------------

struct ShownMessage {
    std::string title;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
    int owner;  // the window that owns the box, -1 for none

    bool operator==(const ShownMessage&) const = default;
};

// From now on message boxes and the file dialog are not shown; they take the queued answers.
// With an empty queue a message box answers No (Yes/No) or Ok, and the file dialog "".
// Starts with an empty queue and an empty record.
void ScriptDialogs();
// Shows the real dialogs again.
void UnscriptDialogs();
void QueueAnswer(Answer answer);
// From now on the boxes of ShowMessageBox stay open (and are recorded as shown) until
// AnswerOpenMessageBox answers them, instead of taking queued answers.
void KeepMessageBoxesOpen();
int OpenMessageBoxCount();
// Answers the newest box kept open, as its button would; false when none is open.
bool AnswerOpenMessageBox(Answer answer);
void QueueFileDialogAnswer(const std::string& path);
// Every message box shown since ScriptDialogs or ClearShownMessages, in order.
const std::vector<ShownMessage>& ShownMessages();
void ClearShownMessages();
int FileDialogCount();
// What every file dialog since ScriptDialogs was asked to show, in order.
struct FileDialogRequest {
    std::string title;
    std::string startPath;
    std::string pattern;
};
const std::vector<FileDialogRequest>& FileDialogRequests();

// ---- Driver ------------------------------------------------------------------------------

// Types text into a one-line field or an editor, key by key.
void TypeText(int control, const std::string& text);
// The same for text given in UTF-8, characters outside Windows-1252 included, as another
// keyboard layout or an input method sends them.
void TypeUnicodeText(int control, const std::string& utf8);
// Puts text given in UTF-8 on the clipboard and presses the paste key in the control.
void PasteText(int control, const std::string& utf8);
void PressReturn(int control);
// Presses `keys` (such as "Ctrl+C", "Escape", "Shift+F3" or "J") in a control as the user
// would: its window is made the active one and the control takes the focus first.
void PressKey(int control, const std::string& keys);
void Click(int control);
void RightClickControl(int control);
// Selects a tree item as a mouse click on it would (current item and a Click event).
void SelectTreeItem(int control, int item);
void RightClickTreeItem(int control, int item);
// Rests the mouse on a tree item and returns the tooltip that shows, "" for none.
std::string TreeItemToolTip(int control, int item);
void SelectListRow(int control, int row);
void DoubleClickListRow(int control, int row);
void ChooseComboEntry(int control, int index);
// Chooses a menu item, toolbar button or popup item.
void TriggerCommand(int command);
// Resizes a window as the user would, through its frame.
void ResizeWindowByUser(int window, int width, int height);
void RequestClose(int window);
// Drags the splitter bar so that the first side becomes `position` wide.
void DragSplitter(int control, int position);

// ---- Measuring ---------------------------------------------------------------------------

// The room a label's text leaves in its box at the font the label is drawn with: the pixels
// left over beside and below it, negative when the text is cut off. A paragraph of a wrapping
// label is measured wrapped; lines the text breaks itself must fit whole. nullopt for a
// control that is no label.
struct TextRoom {
    int width = 0;
    int height = 0;
};
std::optional<TextRoom> LabelTextRoom(int control);

// Processes pending Qt events and returns the queued events of ours, in order.
std::vector<Event> TakeEvents();
// Waits (processing events) until cond holds or the deadline in milliseconds passes.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000);

}  // namespace ui::testing

// The seam that replaces message boxes and the file dialog by scripted answers.

#include "DialogSeam.h"

#include "GuiThread.h"

namespace ui {
namespace detail {

// A single script, made on first use, that the testing functions and the dialogs share.
DialogScript& dialogScript() {
    static DialogScript script;
    return script;
}

}  // namespace detail

namespace testing {

using detail::dialogScript;
using detail::runOnGui;

void ScriptDialogs() {
    runOnGui([] {
        // Every queue, record and open box is cleared, and keepBoxesOpen is reset, before
        // scripting starts. UnscriptDialogs only clears the flag and keeps the rest.
        dialogScript() = detail::DialogScript{};
        dialogScript().active = true;
    });
}

void UnscriptDialogs() {
    runOnGui([] { dialogScript().active = false; });
}

void QueueAnswer(Answer answer) {
    runOnGui([&] { dialogScript().answers.push_back(answer); });
}

void QueueFileDialogAnswer(const std::string& path) {
    runOnGui([&] { dialogScript().files.push_back(path); });
}

const std::vector<ShownMessage>& ShownMessages() {
    return dialogScript().shown;
}

void ClearShownMessages() {
    runOnGui([] { dialogScript().shown.clear(); });
}

int FileDialogCount() {
    return runOnGui([] { return static_cast<int>(dialogScript().fileRequests.size()); });
}

void KeepMessageBoxesOpen() {
    runOnGui([] { dialogScript().keepBoxesOpen = true; });
}

int OpenMessageBoxCount() {
    return runOnGui([] { return static_cast<int>(dialogScript().openBoxes.size()); });
}

bool AnswerOpenMessageBox(Answer answer) {
    return runOnGui([answer] {
        auto& boxes = dialogScript().openBoxes;
        if (boxes.empty()) {
            return false;
        }
        // The newest open box is answered first. Its callback is moved out and popped before it
        // runs, so a callback that opens another box only appends to a vector it no longer reads
        // from.
        const std::function<void(Answer)> answered = std::move(boxes.back());
        boxes.pop_back();
        answered(answer);
        return true;
    });
}

const std::vector<FileDialogRequest>& FileDialogRequests() {
    return dialogScript().fileRequests;
}

}  // namespace testing
}  // namespace ui

#pragma once
// The state behind the scripted dialogs of TestDriver.h. GUI thread only.

#include "common/ui/TestDriver.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ui::detail {

struct DialogScript {
    bool active = false;
    std::deque<Answer> answers;
    std::deque<std::string> files;
    std::vector<testing::ShownMessage> shown;
    std::vector<testing::FileDialogRequest> fileRequests;
    // Boxes of ShowMessageBox kept open for the test to answer, oldest first.
    bool keepBoxesOpen = false;
    std::vector<std::function<void(Answer)>> openBoxes;
};

DialogScript& dialogScript();

}  // namespace ui::detail

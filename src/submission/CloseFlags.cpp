/*
 * Two flags let the upload worker ask for its progress and form dialogs to be closed; the setters
 * raise a flag and wake the event loop, where ServeCloseFlags closes each flagged dialog.
 */
#include "CloseFlags.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Events.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"

#include <atomic>

namespace submission {
namespace {

std::atomic<int> g_closeProgress{0};
std::atomic<int> g_closeForm{0};

}  // namespace

void SetCloseProgressFlag() {
    ui::SetFlagAndWake(g_closeProgress);
}

void SetCloseFormFlag() {
    ui::SetFlagAndWake(g_closeForm);
}

void ServeCloseFlags() {
    // exchange reads and clears in one step, so a flag raised while this runs is served now or on
    // the next call, never lost.
    if (g_closeProgress.exchange(0) == 1) {
        ui::CloseDialog(kProgressWindow, kFormWindow);
    }
    if (g_closeForm.exchange(0) == 1) {
        ui::CloseDialog(kFormWindow, numbers::kMainWindow);
    }
}

}  // namespace submission

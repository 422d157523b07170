#include "UpdaterEventLoop.h"

#include "ProgramEnd.h"
#include "UpdaterMessages.h"
#include "UpdaterWindow.h"
#include "common/ui/Events.h"

namespace updater {
namespace {

bool isCloseRequest(const ui::Event& event) {
    return (event.kind == ui::EventKind::CloseRequest && event.window == kWindow) ||
           (event.kind == ui::EventKind::Control && event.number == kCancelButton);
}

}  // namespace

bool HandleUpdaterEvent(const ui::Event& event) {
    if (!ProgramEnded() && isCloseRequest(event)) {
        // Whatever the worker is doing: a confirmed close ends the process under it.
        RequestClose();
    }
    return !ProgramEnded();
}

void RunUpdaterEventLoop() {
    while (HandleUpdaterEvent(ui::WaitEvent())) {
    }
}

}  // namespace updater

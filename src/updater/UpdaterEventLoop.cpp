#include "UpdaterEventLoop.h"

#include "ProgramEnd.h"
#include "QuellhortProcess.h"
#include "UpdaterWindow.h"
#include "common/text/AnsiText.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"

namespace updater {
namespace {

bool isCloseRequest(const ui::Event& event) {
    return (event.kind == ui::EventKind::CloseRequest && event.window == kWindow) ||
           (event.kind == ui::EventKind::Control && event.number == kCancelButton);
}

// Whatever the worker is doing: a confirmed close ends the process under it.
void confirmClose() {
    if (ui::MessageBox("Vedezorevavaze",
                       text::Ansi("Die Vedezorevavaze läuft bereits.\rMöchten Sie diese "
                                  "Software wirklich beenden?"),
                       ui::MessageIcon::Question, ui::MessageButtons::YesNo) != ui::Answer::Yes) {
        return;
    }
    if (ui::MessageBox(
            "Vedezorevavaze", text::Ansi("Möchten Sie die Software jetzt wieder starten?"),
            ui::MessageIcon::Information, ui::MessageButtons::YesNo) == ui::Answer::Yes) {
        StartQuellhort();
    }
    EndProgram();
}

}  // namespace

bool HandleUpdaterEvent(const ui::Event& event) {
    if (!ProgramEnded() && isCloseRequest(event)) {
        confirmClose();
    }
    return !ProgramEnded();
}

void RunUpdaterEventLoop() {
    while (HandleUpdaterEvent(ui::WaitEvent())) {
    }
}

}  // namespace updater

/*
 * Starts the updater on the GUI thread. It enters the program folder, then opens the window and
 * loads its pictures, font and configuration. It then makes the controls and banner and starts the
 * worker, and the event loop runs until the program ends. A failed step shows its message, if it
 * has one, and ends through endAtStart.
 */
#include "UpdaterStartup.h"

#include "Configuration.h"
#include "ProgramEnd.h"
#include "QuellhortProcess.h"
#include "UpdaterEventLoop.h"
#include "UpdaterWindow.h"
#include "common/numbers/ProgramArguments.h"
#include "common/platform/Platform.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "updater/Vedezorevavaze.h"

#include <algorithm>
#include <string_view>

namespace updater {
namespace {

constexpr const char* kExecutableFile = "Vedezorevavaze";

void showStartupError(const char* utf8Text) {
    ui::MessageBox("Fehler", text::Ansi(utf8Text), ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

// A start-up that fails ends the program; Quellhort, which ended for the update, comes back.
void endAtStart(const UpdaterOptions& options) {
    if (options.startedByQuellhort) {
        StartQuellhort();
    }
    EndProgram();
}

// Only Quellhort's own argument is read; any other is ignored.
bool startedByQuellhort(int argc, char** argv) {
    // Starts after argv[0], the program's own name, and the range is empty when argc is 0. An
    // argument equal to kStartedByQuellhort counts only from argv[1] on.
    return std::any_of(argv + std::min(argc, 1), argv + argc, [](const char* argument) {
        return std::string_view(argument) == numbers::kStartedByQuellhort;
    });
}

}  // namespace

UpdaterOptions DefaultUpdaterOptions() {
    UpdaterOptions options;
    options.executableDir = platform::ExecutableDir();
    return options;
}

std::unique_ptr<UpdateWorker> StartVedezorevavaze(const UpdaterOptions& options) {
    // Comes first, because the pictures below are loaded by paths relative to the program
    // directory.
    if (!platform::EnterProgramDirectory(kExecutableFile, options.executableDir)) {
        showStartupError(
            "Die Programmdatei ''Vedezorevavaze.exe'' konnte im Programmverzeichnis nicht "
            "gefunden werden.\rUm das Problem beheben zu können, instalieren Sie diese "
            "Anwendung neu.");
        endAtStart(options);
        // Reached only when EndProgram returned, as in tests, and the caller then runs no event
        // loop.
        return nullptr;
    }
    if (!OpenUpdaterWindow()) {
        endAtStart(options);
        return nullptr;
    }
    // Pictures come before MakeUpdaterControls, whose image controls name these image numbers, and
    // the font comes before DrawUpdaterBanner, which uses it.
    LoadUpdaterImages();
    LoadBannerFont();
    Configuration configuration = ReadConfiguration();
    if (!configuration.isUsable()) {
        showStartupError("Fehler beim Lesen der Konfigurationsinformationen.");
        endAtStart(options);
        return nullptr;
    }
    MakeUpdaterControls();
    DrawUpdaterBanner();
    // Started last, because the worker shows its steps in the controls made above.
    auto worker = std::make_unique<UpdateWorker>(std::move(configuration), options);
    worker->start();
    return worker;
}

int RunVedezorevavaze(int argc, char** argv) {
    UpdaterOptions options = DefaultUpdaterOptions();
    options.startedByQuellhort = startedByQuellhort(argc, argv);
    const ui::Application application(argc, argv);
    if (const std::unique_ptr<UpdateWorker> worker = StartVedezorevavaze(options)) {
        RunUpdaterEventLoop();
    }
    return 0;
}

}  // namespace updater

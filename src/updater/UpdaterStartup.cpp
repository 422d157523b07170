#include "UpdaterStartup.h"

#include "Configuration.h"
#include "ProgramEnd.h"
#include "UpdaterEventLoop.h"
#include "UpdaterWindow.h"
#include "common/platform/Platform.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "updater/Vedezorevavaze.h"

namespace updater {
namespace {

constexpr const char* kExecutableFile = "Vedezorevavaze";

void showStartupError(const char* utf8Text) {
    ui::MessageBox("Fehler", text::Ansi(utf8Text), ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

}  // namespace

UpdaterOptions DefaultUpdaterOptions() {
    UpdaterOptions options;
    options.executableDir = platform::ExecutableDir();
    return options;
}

std::unique_ptr<UpdateWorker> StartVedezorevavaze(const UpdaterOptions& options) {
    if (!platform::EnterProgramDirectory(kExecutableFile, options.executableDir)) {
        showStartupError(
            "Die Programmdatei ''Vedezorevavaze.exe'' konnte im Programmverzeichnis nicht "
            "gefunden werden.\rUm das Problem beheben zu können, instalieren Sie diese "
            "Anwendung neu.");
        EndProgram();
        return nullptr;
    }
    if (!OpenUpdaterWindow()) {
        EndProgram();
        return nullptr;
    }
    LoadUpdaterImages();
    LoadBannerFont();
    Configuration configuration = ReadConfiguration();
    if (!configuration.isComplete()) {
        showStartupError("Fehler beim Lesen der Konfigurationsinformationen.");
        EndProgram();
        return nullptr;
    }
    MakeUpdaterControls();
    DrawUpdaterBanner();
    auto worker = std::make_unique<UpdateWorker>(std::move(configuration), options);
    worker->start();
    return worker;
}

int RunVedezorevavaze(int argc, char** argv) {
    const ui::Application application(argc, argv);
    if (const std::unique_ptr<UpdateWorker> worker = StartVedezorevavaze(DefaultUpdaterOptions())) {
        RunUpdaterEventLoop();
    }
    return 0;
}

}  // namespace updater

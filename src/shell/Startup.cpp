/*
 * Starts the program in a fixed order: reset the state and settings, enter the program directory,
 * create the library folders and an empty category index, check the viewer's two library files,
 * load the settings, then build the main window and fill the tree. The library index is read by a
 * future in parallel and collected only when the tree is filled. A failed check shows a German
 * error, and RunQuellhort then returns 0 without running the loop. Otherwise the loop runs, and
 * Shutdown follows unless the updater ended the run.
 */
#include "Startup.h"

#include "CommandStates.h"
#include "Commands.h"
#include "EventLoop.h"
#include "MainWindow.h"
#include "Menus.h"
#include "ShellState.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Platform.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Threads.h"
#include "common/ui/Windows.h"
#include "ide/Ide.h"
#include "library/LibraryDialogs.h"
#include "library/LibraryListing.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTree.h"
#include "shell/Quellhort.h"
#include "shell/Settings.h"
#include "viewer/Viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>

namespace shell {
namespace {

constexpr const char* kExecutableFile = "Quellhort";

void showStartupError(const std::string& utf8Text) {
    ui::MessageBox("Fehler", text::Ansi(utf8Text), ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

void ensureLibraryFolders() {
    // Existing folders are left as they are, and a failed mkdir is not reported.
    for (const auto folder : {library::kCodesFolder, library::kSettingsFolder}) {
        const QString path = text::DiskPath(folder);
        if (!QFileInfo(path).isDir()) {
            QDir().mkdir(path);
        }
    }
    const QString index = text::DiskPath(library::CategoryIndexPath());
    if (!QFileInfo::exists(index)) {
        // Only if still missing: a list another writer has just made is not emptied.
        QFile file(index);
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);  // failure is not reported
    }
}

}  // namespace

StartupOptions DefaultStartupOptions() {
    return {platform::ExecutableDir(), viewer::ScintillaLibraryFile()};
}

bool StartQuellhort(const StartupOptions& options) {
    // Both resets come first, so a second start in the same process begins from initial values.
    ResetState();
    CurrentSettings() = SettingsRecord{};

    if (!platform::EnterProgramDirectory(kExecutableFile, options.executableDir)) {
        showStartupError(
            "Die Programmdatei ''Quellhort.exe'' konnte im Programmverzeichnis nicht gefunden "
            "werden.\rUm das Problem beheben zu können, instalieren Sie diese Anwendung neu.");
        return false;
    }

    ensureLibraryFolders();
    // The indexes are read on another processor while the window is built; with many categories
    // opening their lists takes longer than filling the tree. Without a thread to spare they
    // are read when the tree is filled.
    constexpr auto kOnAnotherThreadIfAny = std::launch::async | std::launch::deferred;
    // The read starts before the file checks. If a check fails, returning destroys the future,
    // which waits for an asynchronous read to finish.
    std::future<std::vector<library::ListedCategory>> listing =
        std::async(kOnAnotherThreadIfAny, [] {
            const ui::GuiWaitsForThisThread guiWaits;
            return library::ReadLibraryListing();
        });

    if (!isFile(options.scintillaLibrary)) {
        showStartupError(
            "Die Datei ''Scintilla.dll'' konnte im Programmverzeichnis nicht gefunden werden.\r"
            "Bitte installieren Sie diese Anwendung neu.");
        return false;
    }
    if (!isFile(viewer::kHighlighterFile)) {
        showStartupError(
            "Die Datei ''SyntaxHilighting.dll'' konnte im Programmverzeichnis nicht gefunden "
            "werden.\rBitte installieren Sie diese Anwendung neu.");
        return false;
    }

    EnsureSettingsFile();
    // This fills the record reset above.
    LoadSettings(CurrentSettings());

    // The settings must already be loaded, since the window opens at their size and state.
    if (!OpenMainWindow()) {
        return false;
    }
    // Images and fonts come before the menus and toolbar that refer to them by number.
    LoadImages();
    ui::LoadFont(numbers::kCaptionFont, "", 12);
    BuildMenuBar();
    BuildViewerPopup();
    BuildToolBar();
    BindMainWindowKeys();
    BuildMainControls();
    viewer::LoadViewerFont(numbers::kViewer, numbers::kCodeFont);
    // The first-run check: without a configured editor the path dialog asks for one.
    if (CurrentSettings().idePath.choice == IdeChoice::NotConfigured) {
        ide::ShowPathSetupDialog();
    }

    // The handlers are set before the first refresh, so that refresh already applies the toolbar
    // states.
    library::SetTreeRefreshedHandler(ApplyToolbarStates);
    library::SetSearchResultShownHandler(viewer::MarkSearchHits);
    // get() waits for the listing, or reads it now if the deferred policy was chosen.
    library::RefreshLibraryTree(listing.get());
    RefreshCommandStates();

    if (CurrentSettings().administratorMode) {
        ui::SetWindowTitle(numbers::kMainWindow,
                           ui::WindowTitle(numbers::kMainWindow) + " - Administrator");
    }
    return true;
}

int RunQuellhort(int argc, char** argv) {
    const ui::Application application(argc, argv);
    if (!StartQuellhort(DefaultStartupOptions())) {
        return 0;
    }
    RunEventLoop();
    // Shutdown is skipped after the updater was started, so the settings are not written then.
    if (State().runEnd != RunEnd::AtOnce) {
        Shutdown();
    }
    return 0;
}

}  // namespace shell

/*
 * Opens the main window from the saved settings, builds its search row, its splitter holding the
 * tree and viewer, and its status bar, and keeps them sized to the window. The inner size the
 * window opened with is recorded in State(), so that MainWindowSnapshotNow can tell at shutdown
 * whether the user changed a side. Heights are derived from the window height minus the menu bar,
 * toolbar, status bar and search row, both at creation and on every resize.
 */
#include "MainWindow.h"

#include "ShellState.h"
#include "common/numbers/ProductVersion.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"
#include "library/LibraryDialogs.h"
#include "viewer/Viewer.h"

#include <algorithm>

namespace shell {
namespace {

using namespace numbers;

constexpr int kSearchRowHeight = 20;
constexpr int kSearchButtonWidth = 100;
constexpr int kSplitterSideMinimum = 200;

// This is the space left below the search row. For example, a 600-pixel window with a 20 menu bar,
// a 30 toolbar and a 20 status bar leaves 600-20-30-20-20 = 510.
int splitterHeight() {
    return ui::WindowHeight(kMainWindow) - ui::MenuBarHeight(kMainWindow) -
           ui::ToolBarHeight(kMainWindow) - ui::StatusBarHeight(kMainWindow) - kSearchRowHeight;
}

}  // namespace

bool OpenMainWindow() {
    const SettingsRecord& settings = CurrentSettings();
    // Hidden until its minimum size is set, so that it is centred with the size it opens with.
    unsigned flags = ui::kWindowResizable | ui::kWindowMinMax | ui::kWindowCentered |
                     ui::kWindowMainWindow | ui::kWindowHidden;
    if (settings.maximized) {
        flags |= ui::kWindowMaximized;
    }
    const std::string title = std::string(numbers::kProductName) + " " + numbers::kVersion;
    // A hand-edited negative size opens as small as the window's minimum allows.
    const int width = std::max(0, settings.windowWidth);
    const int height = std::max(0, settings.windowHeight);
    if (!ui::OpenWindow(kMainWindow, width, height, title, flags)) {
        return false;
    }
    ui::SetWindowMinimumSize(kMainWindow, 550, 300);
    // The size is read after the minimum is applied, so a saved size below it is recorded as the
    // size the window really got, 550 x 300 at least.
    State().openedWidth = ui::WindowWidth(kMainWindow);
    State().openedHeight = ui::WindowHeight(kMainWindow);
    ui::ShowWindow(kMainWindow);
    return true;
}

void BuildMainControls() {
    const int w = ui::WindowWidth(kMainWindow);
    const int t = ui::ToolBarHeight(kMainWindow);
    ui::CreateStatusBar(kMainWindow);
    // The search field takes the width left of the 100-pixel button, and both sit directly below
    // the toolbar.
    ui::CreateStringField(kSearchField, 0, t, w - kSearchButtonWidth, kSearchRowHeight, "");
    ui::CreateButton(kSearchButton, w - kSearchButtonWidth, t, kSearchButtonWidth, kSearchRowHeight,
                     "Suchen");
    // The button stays disabled until the event dispatch finds the field filled.
    ui::DisableControl(kSearchButton, true);
    // Tree and viewer start at zero size; the splitter created below places and sizes them.
    ui::CreateTree(kLibraryTree, 0, 0, 0, 0);
    // Read-only mode and the popup setting are applied only when creating the viewer returned
    // nonzero.
    if (viewer::CreateCodeViewer(kViewer, 0, 0, 0, 0, viewer::kHighlighterFile) != 0) {
        viewer::SetViewerReadOnly(kViewer, true);
        viewer::DisableViewerPopup(kViewer);
    }
    ui::CreateSplitter(kSplitter, 0, t + kSearchRowHeight, w, splitterHeight(), kLibraryTree,
                       kViewer, ui::kVerticalBar);
    ui::SetSplitterMinimums(kSplitter, kSplitterSideMinimum, kSplitterSideMinimum);
    ui::SetSplitterPosition(kSplitter, CurrentSettings().splitterPosition);
}

void LayoutMainWindow() {
    const int w = ui::WindowWidth(kMainWindow);
    // For an 800-pixel window the button moves to x 700 and the field becomes 700 wide.
    ui::ResizeControl(kSearchField, -1, -1, w - kSearchButtonWidth, -1);
    ui::ResizeControl(kSearchButton, w - kSearchButtonWidth, -1, -1, -1);
    ui::ResizeControl(kSplitter, -1, -1, w, splitterHeight());
    library::LayoutSearchWindow();
}

void SetToolbarIconSize(int size) {
    // Exactly one of the three items ends up checked for 16, 24 or 32.
    ui::SetMenuItemChecked(kCmdIconSize16, size == 16);
    ui::SetMenuItemChecked(kCmdIconSize24, size == 24);
    ui::SetMenuItemChecked(kCmdIconSize32, size == 32);
    // The size is stored before asking, so even a No keeps it for the next start.
    CurrentSettings().toolbarIconSize = size;
    const ui::Answer answer = ui::MessageBox(
        text::Ansi("ToolBar-Icongröße ändern"),
        text::Ansi("Die Einstellung für die ToolBar-Icongröße wurde jetzt geändert.\rDamit die "
                   "Änderung wirksam wird, muss die Anwendung neu gestartet werden.\rMöchten "
                   "Sie die Anwendung jetzt neu starten?"),
        ui::MessageIcon::Question, ui::MessageButtons::YesNo);
    if (answer == ui::Answer::Yes) {
        // The restart is requested before the quit, so Shutdown finds ShutdownAndRestart once the
        // loop has ended.
        RequestRestart();
        RequestQuit();
    }
}

MainWindowSnapshot MainWindowSnapshotNow() {
    MainWindowSnapshot snapshot;
    switch (ui::GetWindowState(kMainWindow)) {
        case ui::WindowState::Normal:
            snapshot.state = MainWindowState::Normal;
            break;
        case ui::WindowState::Maximized:
            snapshot.state = MainWindowState::Maximized;
            break;
        case ui::WindowState::Minimized:
            snapshot.state = MainWindowState::Minimized;
            break;
    }
    // A side the user left as it opened keeps the saved size, which the screen may have cut:
    // a start on a smaller screen must not shrink the user's size for good.
    const SettingsRecord& settings = CurrentSettings();
    const int width = ui::WindowWidth(kMainWindow);
    const int height = ui::WindowHeight(kMainWindow);
    // For example, a saved width of 1600 opened as 1280 on a smaller screen. If the width is still
    // 1280 at shutdown, 1600 is stored again.
    snapshot.width = width == State().openedWidth ? settings.windowWidth : width;
    snapshot.height = height == State().openedHeight ? settings.windowHeight : height;
    snapshot.splitterPosition = ui::SplitterPosition(kSplitter);
    return snapshot;
}

}  // namespace shell

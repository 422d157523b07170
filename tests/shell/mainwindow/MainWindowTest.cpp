/*
 * Tests that start the program from a settings file in file form and check the main window's
 * layout, the clamping of the splitter, how resizing is shared out, what is saved on shutdown and
 * how a change of toolbar icon size takes effect. startWith installs the program, writes the
 * settings and starts, in that order, and settings builds the text it writes. Expected heights
 * come from splitterHeight, so the bar heights themselves are never fixed in the tests. Most loops
 * that start more than once call ui::ResetAll before the next start.
 */
#include "support/PlacedControls.h"
#include "support/QuellhortFixture.h"

#include "Commands.h"
#include "ShellState.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"
#include "shell/Settings.h"

#include <QGuiApplication>
#include <QScreen>

using namespace testsupport;
using namespace shell;
using namespace numbers;

namespace {

class MainWindowTest : public QuellhortFixture {
protected:
    // Returns the result of start, so callers assert on it before they look at any control; the
    // settings file must exist before start reads it.
    bool startWith(const QByteArray& settings) {
        installProgram();
        writeSettings(settings);
        return start();
    }
    // Builds the settings in the form the program writes, CRLF lines of "key = value" under one
    // section. state defaults to 0 and iconSize to 32, so settings(800, 600, 200) gives a normal
    // 800 x 600 window with the splitter at 200 and the largest icons. PBPfad is set, so start is
    // not held up by the path dialog.
    static QByteArray settings(int width, int height, int splitter, int state = 0,
                               int iconSize = 32) {
        return QStringLiteral(
                   "[Einstellungen]\r\nPBPfad = /opt/pb\r\nFensterstatus = %1\r\n"
                   "Fensterbreite = %2\r\nFensterhoehe = %3\r\nSplitterposition = %4\r\n"
                   "ToolBar_Icongroesse = %5\r\nAdministratormodus = 0\r\n")
            .arg(state)
            .arg(width)
            .arg(height)
            .arg(splitter)
            .arg(iconSize)
            .toUtf8();
    }
    // The splitter takes whatever height is left below the menu bar, the toolbar and the 20 pixel
    // row of search field and button, above the status bar.
    int splitterHeight() const {
        return ui::WindowHeight(0) - ui::MenuBarHeight(0) - ui::ToolBarHeight(0) -
               ui::StatusBarHeight(0) - 20;
    }
};

// At 800 wide the search field gets 700 and the button the last 100, both just below the toolbar
// at y = t. The viewer gets 800 - 200 - 4 = 596, with 4 taken here as the splitter handle. The
// toolbar is expected to be taller than the 32 pixel icons it holds.
TEST_F(MainWindowTest, DefaultLayoutPlacesEveryControl) {
    ASSERT_TRUE(startWith(settings(800, 600, 200)));
    const int t = ui::ToolBarHeight(0);
    EXPECT_GT(t, 32);
    EXPECT_GT(ui::MenuBarHeight(0), 0);
    EXPECT_GT(ui::StatusBarHeight(0), 0);
    ExpectPlacedControls({{kSearchField, 0, t, 700, 20},
                          {kSearchButton, 700, t, 100, 20},
                          {kSplitter, 0, t + 20, 800, splitterHeight()}});
    EXPECT_EQ(ui::SplitterPosition(kSplitter), 200);
    EXPECT_EQ(ui::ControlWidth(kLibraryTree), 200);
    EXPECT_EQ(ui::ControlWidth(kViewer), 800 - 200 - 4);
    EXPECT_FALSE(ui::IsControlEnabled(kSearchButton));
    EXPECT_TRUE(ui::IsMenuItemChecked(kCmdIconSize32));
    EXPECT_EQ(ui::ToolBarIconSize(0), 32);
}

TEST_F(MainWindowTest, SavedSplitterPositionIsCutToWhatFits) {
    struct Case {
        int saved, expected;
    };
    // 900 would leave the viewer nothing, so it is cut to 800 - 4 - 200 = 596, which keeps 200 for
    // the viewer; 50 is raised to 200; 350 fits and is kept.
    for (const Case c : {Case{900, 800 - 4 - 200}, Case{50, 200}, Case{350, 350}}) {
        SCOPED_TRACE(c.saved);
        ASSERT_TRUE(startWith(settings(800, 600, c.saved)));
        EXPECT_EQ(ui::SplitterPosition(kSplitter), c.expected);
        ui::ResetAll();
    }
}

// Growing from 800 to 1100 widens the search field to 1000 and moves the button to x = 1000, while
// the tree keeps 250 and the viewer gets 1100 - 250 - 4 = 846.
TEST_F(MainWindowTest, ResizingChangesOnlyTheViewer) {
    ASSERT_TRUE(startWith(settings(800, 600, 250)));
    ui::testing::ResizeWindowByUser(0, 1100, 700);
    EXPECT_TRUE(pump());
    EXPECT_EQ(ui::WindowWidth(0), 1100);
    EXPECT_EQ(ui::ControlWidth(kSearchField), 1000);
    EXPECT_EQ(ui::ControlX(kSearchButton), 1000);
    EXPECT_EQ(ui::ControlWidth(kSplitter), 1100);
    EXPECT_EQ(ui::ControlHeight(kSplitter), splitterHeight());
    EXPECT_EQ(ui::SplitterPosition(kSplitter), 250);
    EXPECT_EQ(ui::ControlWidth(kViewer), 1100 - 250 - 4);
    // At 550 x 300, the minimum, the tree still gets its full 250.
    ui::testing::ResizeWindowByUser(0, 550, 300);  // the minimum: tree 250, viewer the rest
    EXPECT_TRUE(pump());
    EXPECT_EQ(ui::SplitterPosition(kSplitter), 250);
    // A request below the minimum leaves the window at 550 x 300.
    ui::testing::ResizeWindowByUser(0, 100, 100);
    EXPECT_TRUE(pump());
    EXPECT_EQ(ui::WindowWidth(0), 550);
    EXPECT_EQ(ui::WindowHeight(0), 300);
}

// Maximized and minimized both write the 810 x 610 the window had before, not its size in that
// state, while the splitter dragged to 300 is saved in either case. Only the Fensterstatus line
// differs. A start with kMaximizedState opens the window maximized again.
TEST_F(MainWindowTest, SavingFollowsMaximizedAndMinimized) {
    struct Case {
        ui::WindowState state;
        const char* status;
    };
    for (const Case c : {Case{ui::WindowState::Maximized, "Fensterstatus = 16777216\r\n"},
                         Case{ui::WindowState::Minimized, "Fensterstatus = 0\r\n"}}) {
        ASSERT_TRUE(startWith(settings(810, 610, 200)));
        ui::SetWindowState(0, c.state);
        ASSERT_TRUE(ui::testing::WaitFor([&] { return ui::GetWindowState(0) == c.state; }));
        ui::testing::DragSplitter(kSplitter, 300);
        Shutdown();
        const QByteArray saved = ReadBytes(settingsFile());
        EXPECT_TRUE(saved.contains(c.status)) << saved.data();
        EXPECT_TRUE(saved.contains("Fensterbreite = 810\r\nFensterhoehe = 610\r\n"))
            << saved.data();
        EXPECT_TRUE(saved.contains("Splitterposition = 300\r\n")) << saved.data();
    }
    ASSERT_TRUE(startWith(settings(810, 610, 200, kMaximizedState)));
    EXPECT_EQ(ui::GetWindowState(0), ui::WindowState::Maximized);
}

// The screen (1920 x 1080) cuts a larger saved size; what is saved is what the user set.
TEST_F(MainWindowTest, ASizeTheScreenCutIsSavedAsTheUserSetIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        // Only kMaximizedState is acted on, by restoring the window to normal before the checks.
        int state;          // Fensterstatus at the start
        // A negative height keeps the window's current height, so only the width changes.
        int width, height;  // the user's resize, 0 for none
        const char* saved;
    };
    const Case cases[] = {
        {"left alone", 0, 0, 0, "Fensterbreite = 3000\r\nFensterhoehe = 2000\r\n"},
        {"resized", 0, 1000, 700, "Fensterbreite = 1000\r\nFensterhoehe = 700\r\n"},
        {"made narrower only", 0, 1000, -1, "Fensterbreite = 1000\r\nFensterhoehe = 2000\r\n"},
        {"restored from maximized", kMaximizedState, 0, 0,
         "Fensterbreite = 3000\r\nFensterhoehe = 2000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startWith(settings(3000, 2000, 200, c.state)));
        // Restoring first makes the window's size checkable against the screen and then saved as
        // in the other cases.
        if (c.state == kMaximizedState) {
            ui::SetWindowState(0, ui::WindowState::Normal);
            ASSERT_TRUE(ui::testing::WaitFor(
                [] { return ui::GetWindowState(0) == ui::WindowState::Normal; }));
        }
        // Started at 3000 x 2000, the window is held smaller than the available screen area, yet
        // "left alone" still saves 3000 x 2000.
        EXPECT_LT(ui::WindowWidth(0), screen.width());
        EXPECT_LT(ui::WindowHeight(0), screen.height());
        if (c.width != 0) {
            ui::testing::ResizeWindowByUser(0, c.width,
                                            c.height < 0 ? ui::WindowHeight(0) : c.height);
            EXPECT_TRUE(pump());
        }
        Shutdown();
        const QByteArray saved = ReadBytes(settingsFile());
        EXPECT_TRUE(saved.contains("Fensterstatus = 0\r\n")) << saved.data();
        EXPECT_TRUE(saved.contains(c.saved)) << saved.data();
        ui::ResetAll();
    }
}

// Answered No, which is the default answer, the new size is checked in the menu but the toolbar
// keeps 24 until a restart, and the run end stays Shutdown. Triggering the already checked 16 asks
// again, and Yes ends the loop with ShutdownAndRestart. The size 16 reaches the file only with
// Shutdown.
TEST_F(MainWindowTest, ToolbarIconSizeAsksAndTakesEffectAtTheNextStart) {
    ASSERT_TRUE(startWith(settings(800, 600, 200, 0, 24)));
    EXPECT_TRUE(ui::IsMenuItemChecked(kCmdIconSize24));
    EXPECT_EQ(ui::ToolBarIconSize(0), 24);

    ui::testing::TriggerCommand(kCmdIconSize16);  // answered No
    EXPECT_TRUE(pump());
    ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
    const auto& question = ui::testing::ShownMessages()[0];
    EXPECT_EQ(question.title, Ansi("ToolBar-Icongröße ändern"));
    EXPECT_EQ(question.text,
              Ansi("Die Einstellung für die ToolBar-Icongröße wurde jetzt geändert.\rDamit die "
                   "Änderung wirksam wird, muss die Anwendung neu gestartet werden.\rMöchten Sie "
                   "die Anwendung jetzt neu starten?"));
    EXPECT_TRUE(ui::IsMenuItemChecked(kCmdIconSize16));
    EXPECT_FALSE(ui::IsMenuItemChecked(kCmdIconSize24));
    EXPECT_EQ(ui::ToolBarIconSize(0), 24);
    EXPECT_EQ(State().runEnd, RunEnd::Shutdown);

    ui::testing::QueueAnswer(ui::Answer::Yes);  // the same size asks again
    ui::testing::TriggerCommand(kCmdIconSize16);
    EXPECT_FALSE(pump());
    EXPECT_EQ(State().runEnd, RunEnd::ShutdownAndRestart);
    Shutdown();
    EXPECT_TRUE(ReadBytes(settingsFile()).contains("ToolBar_Icongroesse = 16\r\n"));
}

}  // namespace

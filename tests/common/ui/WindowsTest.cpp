// Windows: sizes, the bars of a main window, reopening, closing and their events.

#include "UiFixture.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindow>

namespace uitest {
namespace {

using ui::EventKind;

// Each test starts from a freshly reset layer with scripted dialogs, so window and control numbers
// can be reused from test to test.
class WindowsTest : public UiTest {
protected:
    // TakeEvents empties the queue, so this counts matching events and drops all other queued
    // ones; a second call sees only events that came after the first.
    static int eventsOf(EventKind kind, int window) {
        int count = 0;
        for (const ui::Event& event : driver::TakeEvents()) {
            count += event.kind == kind && event.window == window ? 1 : 0;
        }
        return count;
    }

    // Opens window 0 as a resizable main window with minimize and maximize boxes and gives it all
    // three bars: a menu bar, a toolbar and a status bar.
    static void openMainWindow(int width, int height) {
        ASSERT_TRUE(
            ui::OpenWindow(0, width, height, "Quellhort 1.2.2",
                           ui::kWindowMainWindow | ui::kWindowResizable | ui::kWindowMinMax));
        ui::MenuBuilder menu = ui::CreateMenuBar(0);
        ASSERT_TRUE(menu.created());
        menu.title("Programm").item(2, "Beenden");
        ui::ToolBarBuilder toolBar = ui::CreateToolBar(0, 16);
        ASSERT_TRUE(toolBar.created());
        // The button uses number 2, the same as the Beenden menu item, so both report command 2.
        toolBar.button(2, 0, "Beenden");
        ASSERT_TRUE(ui::CreateStatusBar(0));
    }
};

TEST_F(WindowsTest, PlainWindowHasTheInnerSizeAsked) {
    // Without a menu bar the asked 370 by 110 is the whole inner size, and MenuBarHeight is 0.
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen", ui::kWindowDefault));
    EXPECT_EQ(ui::WindowWidth(4), 370);
    EXPECT_EQ(ui::WindowHeight(4), 110);
    EXPECT_EQ(ui::WindowTitle(4), "Kategorie erstellen");
    EXPECT_EQ(ui::MenuBarHeight(4), 0);
    ASSERT_TRUE(ui::CreateButton(405, 150, 80, 100, 20, "Erstellen"));
    // Control coordinates are relative to the inner area, so the button's origin maps to exactly
    // 150,80 in the top-level widget, with no frame offset.
    EXPECT_EQ(ui::ControlWidget(405)->mapTo(ui::ControlWidget(405)->window(), QPoint(0, 0)),
              QPoint(150, 80));
    // Opening is no resize.
    EXPECT_EQ(eventsOf(EventKind::Resize, 4), 0);
}

TEST_F(WindowsTest, MainWindowPlacesBarsAndControlsUnderTheMenuBar) {
    openMainWindow(600, 400);
    // The bar heights come from the style, so they are only checked to be positive and then used
    // to derive positions.
    const int m = ui::MenuBarHeight(0);
    const int t = ui::ToolBarHeight(0);
    const int b = ui::StatusBarHeight(0);
    EXPECT_GT(m, 0);
    EXPECT_GT(t, 0);
    EXPECT_GT(b, 0);
    EXPECT_EQ(ui::WindowHeight(0), 400);  // the menu bar is counted

    // Asked at y = t, the field sits right under the toolbar; the menu bar lies above the client
    // area, so in the top-level widget it lands at m + t, for example 20 + 26 = 46.
    ASSERT_TRUE(ui::CreateStringField(1, 0, t, 500, 20, ""));
    QWidget* field = ui::ControlWidget(1);
    EXPECT_EQ(field->mapTo(field->window(), QPoint(0, 0)), QPoint(0, m + t));

    // Control number 1 has not been created; ParentForControl still yields the client widget of
    // window 0, which holds the tool and status bars.
    QWidget* client = ui::ParentForControl(1);
    auto* toolBar = client->findChild<QToolBar*>();
    auto* statusBar = client->findChild<QStatusBar*>();
    EXPECT_EQ(toolBar->geometry(), QRect(0, 0, 600, t));
    // The client area is the window height minus the menu bar, so the status bar starts at 400 - m
    // - b, for example 400 - 20 - 22 = 358.
    EXPECT_EQ(statusBar->geometry(), QRect(0, 400 - m - b, 600, b));

    ui::SetStatusText(0, "12 Kategorien, 345 Codes");
    EXPECT_EQ(ui::StatusText(0), "12 Kategorien, 345 Codes");

    // The bars follow the width by themselves.
    driver::ResizeWindowByUser(0, 700, 450);
    EXPECT_EQ(ui::WindowWidth(0), 700);
    EXPECT_EQ(toolBar->geometry(), QRect(0, 0, 700, t));
    EXPECT_EQ(statusBar->geometry(), QRect(0, 450 - m - b, 700, b));
    EXPECT_EQ(eventsOf(EventKind::Resize, 0), 1);
}

TEST_F(WindowsTest, UserCannotResizeBelowTheMinimum) {
    openMainWindow(600, 400);
    // The user's 100 by 100 is clamped to this minimum in both directions.
    ui::SetWindowMinimumSize(0, 550, 300);
    driver::ResizeWindowByUser(0, 100, 100);
    EXPECT_EQ(ui::WindowWidth(0), 550);
    EXPECT_EQ(ui::WindowHeight(0), 300);
}

TEST_F(WindowsTest, FixedSizeWindowKeepsItsSizeAgainstTheUser) {
    ASSERT_TRUE(ui::OpenWindow(6, 470, 380, text::Ansi("Code hinzufügen"), ui::kWindowDefault));
    // Without kWindowResizable the user's resize is ignored, while ResizeWindow from the program
    // still applies.
    driver::ResizeWindowByUser(6, 800, 600);
    EXPECT_EQ(ui::WindowWidth(6), 470);
    ui::ResizeWindow(6, 480, 390);
    EXPECT_EQ(ui::WindowWidth(6), 480);
    EXPECT_EQ(ui::WindowHeight(6), 390);
}

TEST_F(WindowsTest, ReopeningANumberReplacesTheWindowAndItsControls) {
    ASSERT_TRUE(ui::OpenWindow(9, 500, 400, "Suchen", ui::kWindowResizable));
    ASSERT_TRUE(ui::CreateButton(906, 340, 370, 150, 20, text::Ansi("Schließen")));
    // Reopening number 9 replaces the window: the old button 906 is freed, and GetText of a
    // missing control gives an empty text.
    ASSERT_TRUE(ui::OpenWindow(9, 500, 400, "Suchen 2", ui::kWindowResizable));
    EXPECT_TRUE(ui::WindowExists(9));
    EXPECT_EQ(ui::WindowTitle(9), "Suchen 2");
    EXPECT_FALSE(ui::ControlExists(906));
    EXPECT_EQ(ui::GetText(906), "");
}

TEST_F(WindowsTest, CloseDialogEnablesTheParentAndDestroysTheDialog) {
    openMainWindow(600, 400);
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen",
                               ui::kWindowNoClose | ui::kWindowCentered, 0));
    ASSERT_TRUE(ui::CreateStringField(404, 150, 30, 200, 20, ""));
    // Only window 0 is disabled; the dialog 4 opened with parent 0 stays enabled.
    ui::DisableWindow(0, true);
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    EXPECT_TRUE(ui::IsWindowEnabled(4));

    // Closing the dialog with parent 0 enables window 0 again and destroys dialog 4 together with
    // its controls.
    ui::CloseDialog(4, 0);
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_FALSE(ui::WindowExists(4));
    EXPECT_FALSE(ui::ControlExists(404));
}

TEST_F(WindowsTest, ADialogIsOwnedByItsParentWithoutMinimizeOrMaximizeBox) {
    openMainWindow(600, 400);
    struct Case {
        unsigned flags;
        bool closeBox;
    };
    // Without a close flag there is neither a close box nor a system menu, with kWindowDefault
    // both; neither case gets minimize or maximize boxes.
    for (const Case c : {Case{ui::kWindowNoClose, false}, Case{ui::kWindowDefault, true}}) {
        ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen",
                                   c.flags | ui::kWindowOwned | ui::kWindowCentered, 0));
        // Control numbers 1 and 401 have not been created; ParentForControl yields the client
        // widgets of windows 0 and 4, whose top-level widgets are compared.
        QWidget* main = ui::ParentForControl(1)->window();
        QWidget* dialog = ui::ParentForControl(401)->window();
        EXPECT_EQ(dialog->parentWidget(), main);
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main->windowHandle());
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), c.closeBox);
        // The dialog goes with its owner.
        ui::CloseWindow(0);
        EXPECT_FALSE(ui::WindowExists(4));
        openMainWindow(600, 400);
    }
}

TEST_F(WindowsTest, ADisabledWindowTakesNoInputButKeepsItsLook) {
    openMainWindow(600, 400);
    ASSERT_TRUE(ui::CreateStringField(1, 0, 40, 500, 20, ""));
    ASSERT_TRUE(ui::CreateButton(2, 500, 40, 100, 20, "Suchen"));
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen",
                               ui::kWindowOwned | ui::kWindowNoClose | ui::kWindowCentered, 0));
    ui::DisableWindow(0, true);
    driver::TakeEvents();

    driver::TypeText(1, "abc");
    driver::Click(2);
    driver::TriggerCommand(2);  // through the toolbar button's action, which no user reaches
    driver::RequestClose(0);
    // Of the four inputs only the toolbar action's Menu event arrives; the typing, the click and
    // the close request on the disabled window are dropped.
    std::vector<ui::Event> events = driver::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Menu);
    EXPECT_EQ(ui::GetText(1), "");
    // Nothing greys out: the window and its controls keep the colours of an enabled window.
    QWidget* field = ui::ControlWidget(1);
    // Qt's enabled flag stays true for the field and the window, so the input is blocked without
    // Qt's disabled state.
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(ui::ParentForControl(1)->window()->isEnabled());

    // Closing the dialog enables window 0 again, so typing reaches the field.
    ui::CloseDialog(4, 0);
    driver::TypeText(1, "abc");
    EXPECT_EQ(ui::GetText(1), "abc");
}

TEST_F(WindowsTest, CloseBoxIsReportedOrIgnored) {
    openMainWindow(600, 400);
    ASSERT_TRUE(ui::OpenWindow(1, 500, 250, "Pfadeinstellung", ui::kWindowNoClose));
    driver::TakeEvents();

    // With kWindowNoClose a close request is neither reported nor closes the window.
    driver::RequestClose(1);
    EXPECT_EQ(eventsOf(EventKind::CloseRequest, 1), 0);
    EXPECT_TRUE(ui::ParentForControl(101)->window()->isVisible());

    // The program decides what a close request does; the window stays until then.
    driver::RequestClose(0);
    EXPECT_EQ(eventsOf(EventKind::CloseRequest, 0), 1);
    EXPECT_TRUE(ui::WindowExists(0));
    EXPECT_TRUE(ui::ParentForControl(1)->window()->isVisible());
}

TEST_F(WindowsTest, CentredWindowFitsTheScreenWithItsTitleBar) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Asking 300 pixels more than the screen in each direction makes the centred window shrink to
    // fit the available area.
    ASSERT_TRUE(ui::OpenWindow(0, area.width() + 300, area.height() + 300, "Quellhort",
                               ui::kWindowResizable | ui::kWindowCentered));
    EXPECT_LE(ui::WindowWidth(0), area.width());
    EXPECT_LE(ui::WindowHeight(0), area.height());
    const QRect inner = ui::ParentForControl(1)->window()->geometry();
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The inner geometry leaves out the frame, so the style's title bar height is subtracted to
    // check that the title bar stays on screen.
    EXPECT_GE(inner.top() - titleBar, area.top());
    EXPECT_LE(inner.bottom(), area.bottom());

    // Opened with parent 0, the dialog is centred over the main window, not over the screen,
    // within one pixel for the rounding of odd halves.
    ASSERT_TRUE(ui::OpenWindow(4, 200, 100, "Dialog", ui::kWindowCentered, 0));
    const QWidget* dialog = ui::ParentForControl(401)->window();
    const QWidget* main = ui::ParentForControl(1)->window();
    EXPECT_NEAR(dialog->geometry().center().x(), main->geometry().center().x(), 1);
    EXPECT_NEAR(dialog->geometry().center().y(), main->geometry().center().y(), 1);
}

TEST_F(WindowsTest, ACentredWindowIsCentredWithTheSizeItOpensWith) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is opened hidden and grows from 300 by 200 to its 550 by 300 minimum before it is
    // shown; it is centred with the size it has when shown.
    ASSERT_TRUE(ui::OpenWindow(0, 300, 200, "Quellhort",
                               ui::kWindowResizable | ui::kWindowCentered | ui::kWindowHidden));
    ui::SetWindowMinimumSize(0, 550, 300);
    ui::ShowWindow(0);
    const QRect inner = ui::ParentForControl(1)->window()->geometry();
    EXPECT_EQ(inner.size(), QSize(550, 300));
    EXPECT_NEAR(inner.center().x(), area.center().x(), 1);
    EXPECT_NEAR(inner.center().y(), area.center().y(), 1);
}

TEST_F(WindowsTest, HiddenWindowAppearsOnShow) {
    ASSERT_TRUE(ui::OpenWindow(9, 500, 400, "Suchen", ui::kWindowHidden | ui::kWindowResizable));
    QWidget* window = ui::ParentForControl(901)->window();
    EXPECT_FALSE(window->isVisible());
    ui::ShowWindow(9);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowsTest, MaximizedStateIsReportedAndResizes) {
    openMainWindow(400, 300);
    // Drops the events of building the window so that only resizes caused by maximizing are
    // counted.
    driver::TakeEvents();
    ui::SetWindowState(0, ui::WindowState::Maximized);
    // Maximizing goes through the window system, so the state and the width are polled with
    // WaitFor rather than read at once.
    EXPECT_TRUE(
        driver::WaitFor([] { return ui::GetWindowState(0) == ui::WindowState::Maximized; }));
    EXPECT_TRUE(driver::WaitFor([] { return ui::WindowWidth(0) > 400; }));
    // At least one Resize is expected, as the window system may deliver several resizes on its way
    // to the maximized size.
    EXPECT_GE(eventsOf(EventKind::Resize, 0), 1);
    ui::SetWindowState(0, ui::WindowState::Normal);
    EXPECT_TRUE(driver::WaitFor([] { return ui::GetWindowState(0) == ui::WindowState::Normal; }));
}

TEST_F(WindowsTest, UnknownNumbersDoNothing) {
    // Window 7 and control 777 were never opened: the setters do nothing, the getters give empty,
    // 0, false or -1, CreateButton for 777 returns false, and no event is queued.
    ui::CloseWindow(7);
    ui::CloseDialog(7, 6);
    ui::SetWindowTitle(7, "x");
    ui::ResizeControl(777, 1, 2, 3, 4);
    ui::SetText(777, "x");
    EXPECT_FALSE(ui::WindowExists(7));
    EXPECT_EQ(ui::WindowTitle(7), "");
    EXPECT_EQ(ui::WindowWidth(7), 0);
    EXPECT_FALSE(ui::IsWindowEnabled(7));
    EXPECT_EQ(ui::ControlWidth(777), 0);
    EXPECT_EQ(ui::GetText(777), "");
    EXPECT_EQ(ui::ItemCount(777), 0);
    EXPECT_EQ(ui::CurrentTreeItem(777), -1);
    EXPECT_FALSE(ui::CreateButton(777, 0, 0, 10, 10, "x"));
    EXPECT_TRUE(driver::TakeEvents().empty());
}

}  // namespace
}  // namespace uitest

// The keyboard of the windows: key bindings, the buttons of Return and Escape, and the keys
// that controls report (Down in a field, Return on a list, the copy key in a tree).

#include "UiFixture.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Keys.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QClipboard>

#include <string>

namespace uitest {
namespace {

using ui::ControlEventType;
using Types = std::vector<ControlEventType>;

// The dialog of the tests: a field, an editor, a list, and an action and a cancel button.
constexpr int kWindow = 4;
constexpr int kField = 401;
constexpr int kEditor = 402;
constexpr int kList = 403;
constexpr int kAction = 405;
constexpr int kCancel = 406;

class KeysTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui::OpenWindow(kWindow, 370, 260, "Dialog", ui::kWindowDefault));
        ASSERT_TRUE(ui::CreateStringField(kField, 10, 10, 200, 20, ""));
        ASSERT_TRUE(ui::CreateEditor(kEditor, 10, 40, 200, 60));
        ASSERT_TRUE(ui::CreateListView(kList, 10, 110, 200, 100, "Befehl", 100));
        ui::AddListRow(kList, {"CreateWindow"});
        ASSERT_TRUE(ui::CreateButton(kAction, 150, 230, 100, 20, "Erstellen"));
        ASSERT_TRUE(ui::CreateButton(kCancel, 260, 230, 100, 20, "Abbrechen"));
        driver::TakeEvents();
    }

    // The buttons clicked since the last call, in order.
    static std::vector<int> clickedButtons() {
        std::vector<int> clicked;
        for (const ui::Event& event : driver::TakeEvents()) {
            if (event.kind == ui::EventKind::Control && event.type == ControlEventType::Click) {
                clicked.push_back(event.number);
            }
        }
        return clicked;
    }
};

TEST_F(KeysTest, ReturnAndEscapePressTheWindowsButtons) {
    ui::SetReturnButton(kWindow, kAction);
    ui::SetEscapeButton(kWindow, kCancel);
    const struct {
        int control;
        const char* keys;
        std::vector<int> clicked;
    } cases[] = {
        {kField, "Return", {kAction}},
        {kField, "Enter", {kAction}},
        {kField, "Escape", {kCancel}},
        {kList, "Escape", {kCancel}},
        // The editor and the list keep Return for themselves.
        {kEditor, "Return", {}},
        {kList, "Return", {}},
        // On a button Return presses that button.
        {kCancel, "Return", {kCancel}},
        {kAction, "Return", {kAction}},
        // Other keys and Return with a modifier press nothing.
        {kField, "Ctrl+Return", {}},
        {kField, "Tab", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + c.keys);
        driver::PressKey(c.control, c.keys);
        EXPECT_EQ(clickedButtons(), c.clicked);
    }
    EXPECT_EQ(ui::GetText(kEditor), "\r\n");

    // A disabled button is not pressed, nor in a window that takes no input.
    ui::DisableControl(kAction, true);
    driver::PressKey(kField, "Return");
    EXPECT_TRUE(clickedButtons().empty());
    ui::DisableWindow(kWindow, true);
    driver::PressKey(kField, "Escape");
    EXPECT_TRUE(clickedButtons().empty());
}

TEST_F(KeysTest, WithoutButtonsReturnAndEscapeStayWithTheControls) {
    driver::PressKey(kField, "Return");
    driver::PressKey(kField, "Escape");
    driver::PressKey(kCancel, "Return");
    EXPECT_EQ(controlEvents(kField), Types{ControlEventType::Return});
    EXPECT_TRUE(clickedButtons().empty());
}

TEST_F(KeysTest, KeyBindingIsReportedWhileTheWindowTakesInput) {
    ui::AddKeyBinding(kWindow, "Ctrl+F", 7);
    ui::AddKeyBinding(kWindow, "Shift+F3", 8);
    driver::PressKey(kField, "Ctrl+F");
    driver::PressKey(kEditor, "Shift+F3");
    driver::PressKey(kField, "F3");
    std::vector<std::pair<int, int>> keys;
    for (const ui::Event& event : driver::TakeEvents()) {
        if (event.kind == ui::EventKind::Key) {
            keys.emplace_back(event.number, event.window);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{7, kWindow}, {8, kWindow}}));

    ui::DisableWindow(kWindow, true);
    driver::PressKey(kField, "Ctrl+F");
    for (const ui::Event& event : driver::TakeEvents()) {
        EXPECT_NE(event.kind, ui::EventKind::Key);
    }
}

TEST_F(KeysTest, ControlsReportTheKeysTheyLeaveToTheProgram) {
    driver::PressKey(kField, "Down");
    EXPECT_EQ(controlEvents(kField), Types{ControlEventType::Down});
    driver::PressKey(kList, "Return");
    EXPECT_EQ(controlEvents(kList), Types{ControlEventType::Return});

    // The copy key in a tree is the program's; the tree does not copy its item's text.
    ASSERT_TRUE(ui::CreateTree(404, 220, 10, 140, 200));
    ui::AddTreeItem(404, "Fenster", 0);
    ui::SetCurrentTreeItem(404, 0);
    driver::TakeEvents();
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    driver::PressKey(404, "Ctrl+C");
    EXPECT_EQ(controlEvents(404), Types{ControlEventType::Copy});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
}

TEST_F(KeysTest, FocusSelectsTheTextOfAField) {
    ui::SetText(kField, "CreateWindow");
    ui::SetFocus(kField);
    driver::TypeText(kField, "x");
    EXPECT_EQ(ui::GetText(kField), "x");
}

}  // namespace
}  // namespace uitest

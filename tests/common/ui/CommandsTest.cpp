// Menu items, toolbar buttons and popup items share one action per command number.

#include "UiFixture.h"

#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace uitest {
namespace {

// Every test starts with main window 0, holding a menu bar and a 24-pixel toolbar. Commands 3, 4
// and 12 exist both as menu items and as buttons, while 16 and 17 exist only as menu items.
class CommandsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The main-window flag is what allows bars at all; BarsNeedAMainWindow shows the refusal
        // without it.
        ASSERT_TRUE(ui::OpenWindow(0, 600, 400, "Quellhort 1.2.2",
                                   ui::kWindowMainWindow | ui::kWindowResizable));
        ui::MenuBuilder menu = ui::CreateMenuBar(0);
        ASSERT_TRUE(menu.created());
        // Each openSubMenu nests the following items until closeSubMenu returns to the title's
        // menu.
        menu.title("Ansicht")
            .openSubMenu("Kategorie")
            .item(3, "Alle aufklappen")
            .item(4, "Alle zuklappen")
            .closeSubMenu()
            .openSubMenu(text::Ansi("ToolBar-Icongröße"))
            .item(16, "16x16")
            .item(17, "24x24")
            .closeSubMenu();
        menu.title("Hilfe").item(12, "Informationen");
        ui::ToolBarBuilder toolBar = ui::CreateToolBar(0, 24);
        ASSERT_TRUE(toolBar.created());
        toolBar.button(3, 0, "Kategorie aufklappen")
            .button(4, 0, "Kategorie zuklappen")
            .separator()
            .button(12, 0, "Informationen");
        // Drops the events caused by the setup, so each test sees only the events it causes.
        driver::TakeEvents();
    }

    static QToolButton* toolButton(int command) {
        // Finds the toolbar below ParentForControl(1), then the button whose action carries the
        // command number in its data. Returns nullptr when no action has it.
        auto* bar = ui::ParentForControl(1)->findChild<QToolBar*>();
        for (QAction* action : bar->actions()) {
            if (action->data().toInt() == command) {
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
            }
        }
        return nullptr;
    }

    // Drains the whole queue but keeps only menu events, in the order they came.
    static std::vector<int> menuEvents() {
        std::vector<int> commands;
        for (const ui::Event& event : driver::TakeEvents()) {
            if (event.kind == ui::EventKind::Menu) {
                commands.push_back(event.number);
            }
        }
        return commands;
    }
};

TEST_F(CommandsTest, ToolbarKeepsOrderTooltipsAndIconSize) {
    // The 0 in the layout is the separator, between 4 and 12.
    EXPECT_EQ(ui::ToolBarLayout(0), (std::vector<int>{3, 4, 0, 12}));
    EXPECT_EQ(ui::ToolBarTooltip(3), "Kategorie aufklappen");
    EXPECT_EQ(ui::ToolBarTooltip(16), "");  // a menu item without a button
    EXPECT_EQ(ui::ToolBarIconSize(0), 24);
    // MenuItemText finds a submenu item by its command number alone.
    EXPECT_EQ(ui::MenuItemText(17), "24x24");
}

TEST_F(CommandsTest, MenuItemAndButtonAreDisabledTogether) {
    // Disabling the command disables the one shared action, so its button goes grey while command
    // 3's button stays enabled.
    ui::DisableCommand(4, true);
    EXPECT_FALSE(ui::IsCommandEnabled(4));
    EXPECT_FALSE(toolButton(4)->isEnabled());
    EXPECT_TRUE(toolButton(3)->isEnabled());

    // Neither a click on the disabled button nor triggering the command may produce a menu event.
    QTest::mouseClick(toolButton(4), Qt::LeftButton);
    driver::TriggerCommand(4);
    EXPECT_TRUE(menuEvents().empty());

    ui::DisableCommand(4, false);
    EXPECT_TRUE(toolButton(4)->isEnabled());
    QTest::mouseClick(toolButton(4), Qt::LeftButton);
    driver::TriggerCommand(3);
    // The button click and the triggered command come back in the order they happened.
    EXPECT_EQ(menuEvents(), (std::vector<int>{4, 3}));
}

TEST_F(CommandsTest, CheckMarkChangesOnlyWhenTheProgramSetsIt) {
    ui::SetMenuItemChecked(17, true);
    EXPECT_TRUE(ui::IsMenuItemChecked(17));
    EXPECT_FALSE(ui::IsMenuItemChecked(16));

    // Choosing an item reports it; the marks stay as the program left them.
    driver::TriggerCommand(17);
    driver::TriggerCommand(16);
    EXPECT_EQ(menuEvents(), (std::vector<int>{17, 16}));
    EXPECT_TRUE(ui::IsMenuItemChecked(17));
    EXPECT_FALSE(ui::IsMenuItemChecked(16));

    ui::SetMenuItemChecked(17, false);
    ui::SetMenuItemChecked(16, true);
    EXPECT_TRUE(ui::IsMenuItemChecked(16));
    EXPECT_FALSE(ui::IsMenuItemChecked(17));
}

TEST_F(CommandsTest, PopupIsRebuiltAndSharesItsCommands) {
    ui::MenuBuilder popup = ui::CreatePopupMenu(1);
    ASSERT_TRUE(popup.created());
    // The '&' is kept as written in the text that MenuItemText reports.
    popup.item(100, "CreateWindow").item(101, "Send & Receive");
    EXPECT_EQ(ui::PopupMenuCommands(1), (std::vector<int>{100, 101}));
    EXPECT_EQ(ui::MenuItemText(101), "Send & Receive");

    // Creating popup 1 again replaces its items: 101 is gone, and 100 now carries the new text.
    ui::MenuBuilder rebuilt = ui::CreatePopupMenu(1);
    ASSERT_TRUE(rebuilt.created());
    rebuilt.item(100, "GetDC");
    EXPECT_EQ(ui::PopupMenuCommands(1), (std::vector<int>{100}));
    EXPECT_EQ(ui::MenuItemText(100), "GetDC");

    // Showing it must not block; the choice comes back as a menu event.
    ui::DisplayPopupMenu(1, 0);
    driver::TriggerCommand(100);
    EXPECT_EQ(menuEvents(), (std::vector<int>{100}));
}

TEST_F(CommandsTest, EachBuilderAddsToItsOwnMenu) {
    // A new menu bar for window 0 replaces the one from SetUp, which is why only one title is
    // counted below.
    ui::MenuBuilder menu = ui::CreateMenuBar(0);
    menu.title("Code").openSubMenu("Links");
    // A menu made meanwhile takes nothing away from the builder of the menu bar.
    ui::MenuBuilder popup = ui::CreatePopupMenu(2);
    menu.item(20, "MSDN-Links anzeigen");
    popup.item(13, "Kopieren");
    menu.closeSubMenu().item(19, text::Ansi("Code in PureBasic öffnen"));
    popup.item(14, "Alles markieren");

    EXPECT_EQ(ui::PopupMenuCommands(2), (std::vector<int>{13, 14}));
    auto* bar = ui::ParentForControl(1)->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Only the title "Code" remains, holding the submenu "Links" (item 20) and then item 19, in
    // that order.
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* code = bar->actions()[0]->menu();
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->actions().size(), 2);
    QMenu* links = code->actions()[0]->menu();
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->actions().size(), 1);
    EXPECT_EQ(links->actions()[0]->data().toInt(), 20);
    EXPECT_EQ(code->actions()[1]->data().toInt(), 19);
}

TEST_F(CommandsTest, MenuBarCarriesTitlesInOrder) {
    // The titles keep the order of the title() calls in SetUp.
    auto* bar = ui::ParentForControl(1)->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles.append(action->text());
    }
    EXPECT_EQ(titles, (QStringList{"Ansicht", "Hilfe"}));
}

TEST_F(CommandsTest, AccessKeysAreMarkedInTheTextsOnly) {
    ui::MenuBuilder menu = ui::CreateMenuBar(0);
    // The key 'p' marks the capital P, since the case of the key does not matter. 'x' does not
    // occur in "Ohne", so that text gets no mark. The literal '&' of item 21 is doubled so that it
    // is not taken as a mark.
    menu.title("Programm", 'p')
        .item(2, "Beenden", 0, 'B')
        .item(21, "Suchen & Ersetzen", 0, 'E')
        .item(22, "Ohne", 0, 'x')
        .openSubMenu(text::Ansi("ToolBar-Icongröße"), 'g')
        .item(16, "16x16", 0, '6');
    auto* bar = ui::ParentForControl(1)->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* program = bar->actions().last()->menu();
    ASSERT_NE(program, nullptr);
    QStringList texts{bar->actions().last()->text()};
    for (QAction* action : program->actions()) {
        texts.append(action->text());
    }
    // The last action of the "Programm" menu is the submenu; its first item is 16.
    texts.append(program->actions().last()->menu()->actions()[0]->text());
    // The first letter of the key, in its case where there is one; a plain "&" stays one, a
    // missing key is none.
    EXPECT_EQ(texts, (QStringList{"&Programm", "&Beenden", "Suchen && &Ersetzen", "Ohne",
                                  QString::fromUtf8("ToolBar-Icon&größe"), "1&6x16"}));
    // MenuItemText gives the text without marks or doubled '&'.
    EXPECT_EQ(ui::MenuItemText(2), "Beenden");
    EXPECT_EQ(ui::MenuItemText(21), "Suchen & Ersetzen");
    EXPECT_EQ(ui::MenuItemText(16), "16x16");
}

TEST_F(CommandsTest, APassingMessageCoversTheStatusTextForItsTime) {
    ASSERT_TRUE(ui::CreateStatusBar(0));
    ui::SetStatusText(0, "3 Kategorien, 12 Codes");
    QDateTime now(QDate(2024, 5, 1), QTime(12, 0));
    platform::SetSurroundings({.localTime = [&now] { return now; }});
    ui::ShowStatusMessage(0, "Code kopiert", 3000);
    EXPECT_EQ(ui::StatusText(0), "Code kopiert");
    // A text set meanwhile shows once the message has gone.
    ui::SetStatusText(0, "3 Kategorien, 13 Codes");
    // 2999 ms after the message it must still show; WaitFor gives up after 300 ms and returns
    // false.
    now = now.addMSecs(2999);
    EXPECT_FALSE(driver::WaitFor([] { return ui::StatusText(0) != "Code kopiert"; }, 300));
    // At exactly 3000 ms the message's time is up, and the text set while it showed appears.
    now = now.addMSecs(1);
    EXPECT_TRUE(driver::WaitFor([] { return ui::StatusText(0) == "3 Kategorien, 13 Codes"; }));
    // Restores the system's surroundings for the following tests.
    platform::SetSurroundings({});
}

TEST_F(CommandsTest, BarsNeedAMainWindow) {
    // Window 4 has only default flags, so no menu bar, toolbar or status bar can be made for it.
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen", ui::kWindowDefault));
    EXPECT_FALSE(ui::CreateMenuBar(4).created());
    EXPECT_FALSE(ui::CreateToolBar(4, 16).created());
    EXPECT_FALSE(ui::CreateStatusBar(4));
    // Command 99 was never created, so it neither exists nor counts as enabled.
    EXPECT_FALSE(ui::CommandExists(99));
    EXPECT_FALSE(ui::IsCommandEnabled(99));
}

}  // namespace
}  // namespace uitest

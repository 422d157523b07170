/*
 * Drives the whole program through QuellhortFixture. Each test writes settings and library files
 * into a program directory, starts the program, selects tree items or posts events, and pumps the
 * event loop. It then checks which commands and controls are enabled, what the tool bar and popups
 * hold, and what the fixture recorded as opened or started. Tests that start the program several
 * times call ui::ResetAll at the end of each pass, so the next start begins from a clean ui.
 */
#include "support/QuellhortFixture.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Menus.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QWidget>

using namespace testsupport;
using namespace numbers;

namespace {

class CommandStatesTest : public QuellhortFixture {
protected:
    // Writes an [Einstellungen] section with CR LF line ends that sets the IDE path and the
    // administrator mode, then returns the result of starting the program.
    bool startWith(int administratorMode, const char* idePath = "/opt/pb/purebasic") {
        installProgram();
        writeSettings(
            QStringLiteral("[Einstellungen]\r\nPBPfad = %1\r\nAdministratormodus = %2\r\n")
                .arg(idePath)
                .arg(administratorMode)
                .toUtf8());
        return start();
    }
    // Two categories listed out of order, one without a code index, a title in two categories,
    // and an empty line as a name.
    void writeLibrary() {
        // "Leer" has no index and the last category name is empty. "Gemeinsam" sits in two
        // categories with a code file for each. "Lesen" has no code file, and only Zentrieren gets
        // a link file.
        writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\nLeer\r\n\r\n");
        writeFile("Einstellungen/Fenster.ini", "Zentrieren\r\nGemeinsam\r\n");
        writeFile("Einstellungen/Dateien.ini", "Gemeinsam\r\n\r\nLesen");
        writeFile("Codes/Fenster/Zentrieren.pb", "; Fenster zentrieren\r\nIf OpenWindow(0)");
        writeFile("Codes/Fenster/Gemeinsam.pb", "; aus Fenster");
        writeFile("Codes/Dateien/Gemeinsam.pb", "; aus Dateien");
        writeFile("Einstellungen/Fenster/Zentrieren.ini",
                  "GetWindowRect\r\nhttps://example.invalid/GetWindowRect\r\n"
                  "MoveWindow\r\nhttps://example.invalid/MoveWindow\r\n"
                  "SetWindowPos\r\nhttps://example.invalid/SetWindowPos\r\n");
    }
    // Gives each item as "level:text", so one comparison checks both order and nesting.
    std::vector<std::string> treeItems() const {
        std::vector<std::string> items;
        for (int i = 0; i < ui::ItemCount(kLibraryTree); ++i) {
            items.push_back(std::to_string(ui::TreeItemLevel(kLibraryTree, i)) + ":" +
                            ui::TreeItemText(kLibraryTree, i));
        }
        return items;
    }
    void select(int item) {
        ui::testing::SelectTreeItem(kLibraryTree, item);
        // The selection is handled only when the event loop runs, so the command states are read
        // after the pump.
        ASSERT_TRUE(pump());
    }
};

TEST_F(CommandStatesTest, TreeAndCountsComeFromTheIndexes) {
    writeLibrary();
    ASSERT_TRUE(startWith(0));
    // The tree keeps the index order. The counts are four categories and five codes: Zentrieren,
    // both "Gemeinsam" entries, the empty name and Lesen.
    EXPECT_EQ(treeItems(),
              (std::vector<std::string>{"0:Fenster", "1:Zentrieren", "1:Gemeinsam", "0:Dateien",
                                        "1:Gemeinsam", "1:", "1:Lesen", "0:Leer", "0:"}));
    EXPECT_EQ(ui::StatusText(0), "4 Kategorien, 5 Codes");
    EXPECT_EQ(ui::CurrentTreeItem(kLibraryTree), -1);
    for (int item : {0, 3}) {
        EXPECT_FALSE(ui::IsTreeItemExpanded(kLibraryTree, item));
    }
}

TEST_F(CommandStatesTest, EmptyLibraryDisablesWhatNeedsATree) {
    for (int admin : {0, 1}) {
        SCOPED_TRACE(admin);
        ASSERT_TRUE(startWith(admin));
        EXPECT_EQ(ui::StatusText(0), "0 Kategorien, 0 Codes");
        // Nothing is written, so the tree is empty and every tree-dependent command, and the
        // search field, stays disabled in both modes.
        for (int command : {kCmdExpandAll, kCmdCollapseAll, kCmdAddTemplates}) {
            EXPECT_FALSE(ui::IsCommandEnabled(command)) << command;
        }
        EXPECT_FALSE(ui::IsControlEnabled(kSearchField));
        EXPECT_TRUE(ui::IsCommandEnabled(kCmdSubmitCode));
        for (int command : {kCmdRemoveCategory, kCmdRemoveCode, kCmdRemoveEverything}) {
            // The remove, create and add commands exist only in administrator mode. There,
            // creating a category and adding a code are enabled even with an empty tree, while the
            // remove commands are not.
            EXPECT_EQ(ui::CommandExists(command), admin == 1) << command;
            EXPECT_FALSE(ui::IsCommandEnabled(command)) << command;
        }
        for (int command : {kCmdCreateCategory, kCmdAddCode}) {
            EXPECT_EQ(ui::CommandExists(command), admin == 1) << command;
            EXPECT_EQ(ui::IsCommandEnabled(command), admin == 1) << command;
        }
        const std::vector<int> normal = {3, 4, 0, 10, 11, 0, 19, 20, 0, 1, 12};
        // The administrator tool bar adds the entries 5 to 9 after 3 and 4; the rest matches the
        // normal layout.
        const std::vector<int> administrator = {3,  4,  5, 6,  7,  8, 9, 0,
                                                10, 11, 0, 19, 20, 0, 1, 12};
        EXPECT_EQ(ui::ToolBarLayout(0), admin == 1 ? administrator : normal);
        EXPECT_EQ(ui::ToolBarTooltip(kCmdExpandAll), "Kategorie aufklappen");
        EXPECT_EQ(ui::MenuItemText(kCmdOpenInIde), Ansi("Code in PureBasic öffnen"));
        ui::ResetAll();
    }
}

TEST_F(CommandStatesTest, SelectionDecidesTheCodeCommands) {
    // With the IDE path "0", a selected code enables the links command but not opening in the IDE.
    for (const char* idePath : {"/opt/pb/purebasic", "0"}) {
        SCOPED_TRACE(idePath);
        writeLibrary();
        ASSERT_TRUE(startWith(0, idePath));
        EXPECT_TRUE(ui::IsControlEnabled(kSearchField));
        EXPECT_FALSE(ui::IsCommandEnabled(kCmdOpenInIde));
        EXPECT_FALSE(ui::IsCommandEnabled(kCmdShowLinks));
        select(4);  // "Gemeinsam" under "Dateien"
        EXPECT_TRUE(ui::IsCommandEnabled(kCmdShowLinks));
        EXPECT_EQ(ui::IsCommandEnabled(kCmdOpenInIde), std::string(idePath) != "0");
        select(0);
        EXPECT_FALSE(ui::IsCommandEnabled(kCmdOpenInIde));
        EXPECT_FALSE(ui::IsCommandEnabled(kCmdShowLinks));
        ui::ResetAll();
    }
}

TEST_F(CommandStatesTest, EveryEventRefreshesTheCodeCommands) {
    // In tree order the items are 0 Fenster, 1 Einfach, 2 "..\Geheim", 3 Leer, 4 Dateien, 5 Lesen.
    // Only Einfach has a code file.
    writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nLeer\r\nDateien\r\n");
    writeFile("Einstellungen/Fenster.ini", "Einfach\r\n..\\Geheim\r\n");
    writeFile("Einstellungen/Leer.ini", "");
    writeFile("Einstellungen/Dateien.ini", "Lesen\r\n");
    writeFile("Codes/Fenster/Einfach.pb", "Debug 1");
    ASSERT_TRUE(startWith(0));
    using shell::IdeChoice;
    const struct {
        const char* name;
        int item;
        IdeChoice choice;
        bool openInIde;
        bool commandLinks;
    } steps[] = {
        {"a code", 1, IdeChoice::Executable, true, true},
        {"an empty category", 3, IdeChoice::Executable, false, false},
        {"a code, the editor declined", 1, IdeChoice::Declined, false, true},
        {"a code without its file", 5, IdeChoice::Executable, true, true},
        {"a title that would leave its category", 2, IdeChoice::Executable, true, true},
        {"a category", 0, IdeChoice::Executable, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The settings change in place between selections, so each selection event must check the
        // IDE choice as it stands at that moment.
        shell::CurrentSettings().idePath = {
            step.choice, step.choice == IdeChoice::Executable ? "/opt/pb/purebasic" : ""};
        select(step.item);
        EXPECT_EQ(ui::IsCommandEnabled(kCmdOpenInIde), step.openInIde);
        EXPECT_EQ(ui::IsCommandEnabled(kCmdShowLinks), step.commandLinks);
    }

    select(1);
    // Clearing the tree leaves no current item, and the next pumped event must disable both code
    // commands.
    ui::ClearItems(kLibraryTree);
    ASSERT_TRUE(pump());
    ASSERT_EQ(ui::CurrentTreeItem(kLibraryTree), -1);
    EXPECT_FALSE(ui::IsCommandEnabled(kCmdOpenInIde));
    EXPECT_FALSE(ui::IsCommandEnabled(kCmdShowLinks));
}

TEST_F(CommandStatesTest, CommandLinksListAllAndOpenThirtyOne) {
    writeLibrary();
    QByteArray links;
    for (int n = 1; n <= 35; ++n) {
        links += QByteArray("Befehl") + QByteArray::number(n) + "\r\nhttps://example.invalid/" +
                 QByteArray::number(n) + "\r\n";
    }
    writeFile("Einstellungen/Fenster/Gemeinsam.ini", links);
    ASSERT_TRUE(startWith(0));
    select(2);
    ui::testing::TriggerCommand(kCmdShowLinks);
    ASSERT_TRUE(pump());
    const std::vector<int> commands = ui::PopupMenuCommands(kLinksPopup);
    // All 35 links are listed as commands 100 to 134, so command 128 is the 29th, "Befehl29".
    ASSERT_EQ(commands.size(), 35u);
    EXPECT_EQ(commands.front(), 100);
    EXPECT_EQ(commands.back(), 134);
    EXPECT_EQ(ui::MenuItemText(128), "Befehl29");

    m_startSucceeds = false;  // the links are no programs: the default handler opens them
    for (int command = 100; command <= 134; ++command) {
        ui::PostEvent({ui::EventKind::Menu, command, 0});
    }
    ASSERT_TRUE(pump());
    // All 35 menu events are posted, but only the first 31 links are opened, in order: index 30
    // holds link 31.
    ASSERT_EQ(m_opened.size(), 31u);
    EXPECT_EQ(m_opened[1], "https://example.invalid/2");
    EXPECT_EQ(m_opened[28], "https://example.invalid/29");
    EXPECT_EQ(m_opened[30], "https://example.invalid/31");
}

TEST_F(CommandStatesTest, MissingLinkFileGivesAnEmptyPopup) {
    writeLibrary();
    ASSERT_TRUE(startWith(0));
    // "Gemeinsam" under "Dateien" has no link file. Its popup is empty, and posting the first link
    // command opens and starts nothing.
    select(4);
    ui::testing::TriggerCommand(kCmdShowLinks);
    ASSERT_TRUE(pump());
    EXPECT_TRUE(ui::PopupMenuCommands(kLinksPopup).empty());
    ui::PostEvent({ui::EventKind::Menu, 100, 0});
    ASSERT_TRUE(pump());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_started.empty());
}

TEST_F(CommandStatesTest, ViewerRightClickShowsTheCopyPopup) {
    writeLibrary();
    ASSERT_TRUE(startWith(0));
    select(1);
    ui::testing::RightClickControl(kViewer);
    ASSERT_TRUE(pump());
    // Waits until Qt reports an active popup, then closes it so the two commands below run with no
    // popup open.
    ASSERT_TRUE(ui::testing::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(ui::PopupMenuCommands(kViewerPopup), (std::vector<int>{kCmdCopy, kCmdSelectAll}));
    QApplication::activePopupWidget()->close();

    ui::testing::TriggerCommand(kCmdSelectAll);
    ui::testing::TriggerCommand(kCmdCopy);
    ASSERT_TRUE(pump());
    // After Select All and Copy, the clipboard holds the code file of item 1 byte for byte, CR LF
    // included.
    EXPECT_EQ(ui::ClipboardText(), "; Fenster zentrieren\r\nIf OpenWindow(0)");
}

}  // namespace

/*
 * Drives the program from an empty library to one category holding one code, then searches for
 * that code, shows it and removes it. All of this goes through commands, typed text and clicks.
 * After each step the test checks the files on disk, the main tree, the status bar and which
 * controls are enabled. Each step relies on the state the step before left behind.
 */
#include "support/LibraryWindowFixture.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include "CategoryAdmin.h"
#include "CodeAdmin.h"
#include "SearchWindow.h"
#include "library/LibraryTree.h"

using namespace testsupport;
using namespace library;
using namespace numbers;

namespace {

class WholeWayTest : public LibraryWindowFixture {};

// An administrator builds a library from nothing, finds the new code by a word of its text,
// shows it and removes it again, all through the program's own windows.
TEST_F(WholeWayTest, CreateAddFindShowAndRemoveACode) {
    startQuellhort();
    EXPECT_EQ(ui::StatusText(0), "0 Kategorien, 0 Codes");
    // The search field stays disabled while the library holds no code.
    EXPECT_FALSE(ui::IsControlEnabled(numbers::kSearchField));

    command(kCmdCreateCategory);
    type(kCategoryNameField, "Fenster");
    click(kCreateCategoryButton);
    ASSERT_FALSE(ui::WindowExists(kCreateCategoryWindow));
    // Tree items read as "depth:name", so "0:Fenster" is a top-level category.
    EXPECT_EQ(treeItems(numbers::kLibraryTree), std::vector<std::string>{"0:Fenster"});

    command(kCmdAddCode);
    ASSERT_TRUE(ui::WindowExists(kAddCodeWindow));
    type(kTitleField, "Fenster zentrieren");
    type(kCodeEditor, "GetWindowRect_(WindowID(0), @Rechteck.RECT)");
    // The Return in the editor becomes the "\r\n" between the two lines of the saved code file.
    ui::testing::PressReturn(kCodeEditor);
    type(kCodeEditor, "MoveWindow_(WindowID(0), 10, 10, 300, 200, #True)");
    // Each pass opens the add-link window and appends one command with its link. The link file
    // then holds command and link as line pairs, in the order they were added.
    for (const char* name : {"GetWindowRect", "MoveWindow"}) {
        click(kAddLinkButton);
        ASSERT_TRUE(ui::WindowExists(kAddLinkWindow));
        type(kCommandField, name);
        type(kLinkField, std::string("https://learn.example/") + name);
        click(kAppendLinkButton);
    }
    click(kAddCodeButton);
    ASSERT_FALSE(ui::WindowExists(kAddCodeWindow));
    const std::string code =
        "GetWindowRect_(WindowID(0), @Rechteck.RECT)\r\n"
        "MoveWindow_(WindowID(0), 10, 10, 300, 200, #True)";
    EXPECT_EQ(readLibraryFile("Codes/Fenster/Fenster zentrieren.pb"), code);
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster/Fenster zentrieren.ini"),
              "GetWindowRect\r\nhttps://learn.example/GetWindowRect\r\n"
              "MoveWindow\r\nhttps://learn.example/MoveWindow\r\n");
    // Adding the code also appends its title, ending in "\r\n", to the category's list.
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), "Fenster zentrieren\r\n");
    EXPECT_EQ(ui::StatusText(0), "1 Kategorien, 1 Codes");
    EXPECT_TRUE(ui::IsControlEnabled(numbers::kSearchField));

    // The lower-case text with its trailing underscore still finds "MoveWindow_", so the search
    // ignores case.
    type(numbers::kSearchField, "movewindow_");
    returnIn(numbers::kSearchField);
    ASSERT_TRUE(ui::WindowExists(kSearchWindow));
    // Result rows read "name|category".
    ASSERT_EQ(listRows(kSearchResults), std::vector<std::string>{"Fenster zentrieren|Fenster"});
    ui::testing::SelectListRow(kSearchResults, 0);
    settle();
    click(kShowAndCloseButton);
    EXPECT_FALSE(ui::WindowExists(kSearchWindow));
    // Showing the result selects tree row 1, the code just below its category in row 0.
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 1);
    EXPECT_EQ(viewerText(), code);
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdShowLinks));

    command(kCmdRemoveCode);
    ASSERT_TRUE(ui::WindowExists(kRemoveCodeWindow));
    ui::testing::SelectTreeItem(kRemovalTree, 1);
    settle();
    click(kRemoveCodeButton);
    EXPECT_FALSE(ui::WindowExists(kRemoveCodeWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_FALSE(exists("Codes/Fenster/Fenster zentrieren.pb"));
    EXPECT_FALSE(exists("Einstellungen/Fenster/Fenster zentrieren.ini"));
    // Removing the last code leaves the category list in place but empty, and the category stays
    // in the tree.
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), "");
    EXPECT_EQ(treeItems(numbers::kLibraryTree), std::vector<std::string>{"0:Fenster"});
    EXPECT_EQ(ui::StatusText(0), "1 Kategorien, 0 Codes");
    EXPECT_EQ(viewerText(), "");
    // No message was shown at any step of the whole run.
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

}  // namespace

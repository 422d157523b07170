/*
 * Tests the library tree functions against the ui tree control. CategoryOfItemTest fills a hidden
 * window's tree by hand to check how an item's category is found. MainTreeTest builds the main
 * window's tree from index files on disk and checks the status bar counts, the refreshed handler,
 * and expanding and collapsing. Both fixtures reset all ui state before and after each test, so
 * window and control numbers can be reused.
 */
#include "library/LibraryTree.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"
#include "support/ProgramDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Control number of the tree in CategoryOfItemTest; kTree + 1 names a tree that does not exist.
constexpr int kTree = 203;

class CategoryOfItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ResetAll();
        ASSERT_TRUE(ui::OpenWindow(2, 300, 200, "Baum", ui::kWindowHidden));
        ASSERT_TRUE(ui::CreateTree(kTree, 0, 0, 300, 200));
    }
    void TearDown() override { ui::ResetAll(); }

    // Adds items in the given order with the given levels. Level 0 items are the categories the
    // lookup searches for.
    static void fill(const std::vector<std::pair<std::string, int>>& items) {
        for (const auto& [text, level] : items) {
            ui::AddTreeItem(kTree, text, level);
        }
    }
};

TEST_F(CategoryOfItemTest, FindsTheNearestCategoryAbove) {
    // The same title under two categories is told apart by its position.
    fill({{"Fenster", 0}, {"Titel", 1}, {"Zweiter", 1}, {"Leer", 0}, {"Dateien", 0}, {"Titel", 1}});
    // Item 5 is the second "Titel" and resolves to "Dateien" at 4, not "Fenster" at 0. The search
    // walks up to the nearest level 0 item, whatever the titles say.
    EXPECT_EQ(library::CategoryOfItem(kTree, 1), 0);
    EXPECT_EQ(library::CategoryOfItem(kTree, 2), 0);
    EXPECT_EQ(library::CategoryOfItem(kTree, 5), 4);
}

TEST_F(CategoryOfItemTest, GivesMinusOneWithoutACategoryAbove) {
    fill({{"Verwaist", 1}, {"Fenster", 0}, {"Titel", 1}});
    // No level 0 item lies above item 0. Indexes -1 and 3 are outside the three items, and kTree +
    // 1 is not a tree, so every lookup gives -1.
    EXPECT_EQ(library::CategoryOfItem(kTree, 0), -1);
    EXPECT_EQ(library::CategoryOfItem(kTree, -1), -1);
    EXPECT_EQ(library::CategoryOfItem(kTree, 3), -1);
    EXPECT_EQ(library::CategoryOfItem(kTree + 1, 1), -1);
}

class MainTreeTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        ui::ResetAll();
        ASSERT_TRUE(ui::OpenWindow(0, 400, 300, "Quellhort", ui::kWindowMainWindow));
        ui::CreateStatusBar(0);
        ASSERT_TRUE(ui::CreateTree(numbers::kLibraryTree, 0, 0, 400, 250));
        // Records each hasItems flag that a refresh reports, in order.
        library::SetTreeRefreshedHandler([this](bool hasItems) { m_reported.push_back(hasItems); });
        // The categories are unsorted and include one without an index ("Ohne"), an empty name,
        // and "../Weg". A.ini ends in an empty line, which becomes a code named "".
        writeFile("Einstellungen/Kategorien.ini", "B\r\nA\r\nOhne\r\n\r\n../Weg\r\n");
        writeFile("Einstellungen/B.ini", "b1\r\nb2");
        writeFile("Einstellungen/A.ini", "a1\r\n\r\n");
        writeFile("Einstellungen/.ini", "leer1\r\n");
    }
    void TearDown() override {
        // Clears the handler so that the lambda capturing this cannot run after the fixture is
        // gone.
        library::SetTreeRefreshedHandler({});
        ui::ResetAll();
        ProgramDirFixture::TearDown();
    }
    std::vector<bool> m_reported;
};

TEST_F(MainTreeTest, RefreshBuildsTheTreeAndTheCountsFromTheIndexes) {
    library::RefreshLibraryTree();
    // The tree keeps the index order, not a sorted one. "Ohne" and "../Weg" get no children, and
    // the empty category takes its codes from ".ini".
    const std::vector<std::pair<std::string, int>> expected = {
        {"B", 0}, {"b1", 1},   {"b2", 1}, {"A", 0},     {"a1", 1},
        {"", 1},  {"Ohne", 0}, {"", 0},   {"leer1", 1}, {"../Weg", 0}};
    ASSERT_EQ(ui::ItemCount(numbers::kLibraryTree), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(ui::TreeItemText(numbers::kLibraryTree, i), expected[i].first) << i;
        EXPECT_EQ(ui::TreeItemLevel(numbers::kLibraryTree, i), expected[i].second) << i;
    }
    // The empty name (an empty line) reads "Einstellungen\.ini"; a name that would leave its
    // folder reaches no code index.
    EXPECT_EQ(ui::StatusText(0), "5 Kategorien, 5 Codes");
    // Five categories, and five codes (b1, b2, a1, "" and leer1); the one refresh reported items.
    EXPECT_EQ(m_reported, std::vector<bool>{true});

    writeFile("Einstellungen/Kategorien.ini", "");
    // An empty category index clears the tree, zeroes both counts, and reports false to the
    // handler.
    library::RefreshLibraryTree();
    EXPECT_EQ(ui::ItemCount(numbers::kLibraryTree), 0);
    EXPECT_EQ(ui::StatusText(0), "0 Kategorien, 0 Codes");
    EXPECT_EQ(m_reported, (std::vector<bool>{true, false}));
}

TEST_F(MainTreeTest, ExpandAndCollapseHighlightTheFirstItemAndKeepTheCurrentOne) {
    library::RefreshLibraryTree();
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), -1);
    // Item 4 lies under category 3, which is then collapsed, so the current item starts out
    // hidden.
    ui::SetCurrentTreeItem(numbers::kLibraryTree, 4);  // "a1", inside a collapsed category
    ui::SetTreeItemExpanded(numbers::kLibraryTree, 3, false);
    // ExpandAllItems and CollapseAllItems open or close each category that has codes. Each leaves
    // the current item at 4 and highlights item 0.
    library::ExpandAllItems();
    for (int category : {0, 3}) {
        EXPECT_TRUE(ui::IsTreeItemExpanded(numbers::kLibraryTree, category));
    }
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 4);
    EXPECT_EQ(ui::HighlightedTreeItem(numbers::kLibraryTree), 0);
    library::CollapseAllItems();
    for (int category : {0, 3}) {
        EXPECT_FALSE(ui::IsTreeItemExpanded(numbers::kLibraryTree, category));
    }
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 4);
    EXPECT_EQ(ui::HighlightedTreeItem(numbers::kLibraryTree), 0);
}

}  // namespace

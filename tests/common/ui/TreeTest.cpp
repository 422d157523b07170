// The tree: a flat item sequence with levels, a current item and a separate highlight.

#include "UiFixture.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Windows.h"

namespace uitest {
namespace {

using ui::ControlEventType;

// Each test starts with tree 3 in a resizable window 0, filled with two categories at level 0 and
// their codes at level 1, so the items are numbered in add order: Fenster 0, CreateWindow 1,
// MoveWindow 2, Dateien 3, ReadFile 4.
class TreeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui::OpenWindow(0, 400, 300, "Quellhort", ui::kWindowResizable));
        ASSERT_TRUE(ui::CreateTree(3, 0, 0, 300, 300));
        for (const auto& [text, level] :
             std::vector<std::pair<std::string, int>>{{"Fenster", 0},
                                                      {"CreateWindow", 1},
                                                      {"MoveWindow", 1},
                                                      {"Dateien", 0},
                                                      {"ReadFile", 1}}) {
            ui::AddTreeItem(3, text, level);
        }
        // Drops the events queued while building, so controlEvents(3) in a test sees only what
        // that test causes.
        driver::TakeEvents();
    }
};

TEST_F(TreeTest, ItemsKeepTheirAddOrderAndLevels) {
    EXPECT_EQ(ui::ItemCount(3), 5);
    EXPECT_EQ(ui::TreeItemText(3, 3), "Dateien");
    EXPECT_EQ(ui::TreeItemLevel(3, 4), 1);
    // Item 5 is one past the last of five items; an unknown item number reads as an empty text.
    EXPECT_EQ(ui::TreeItemText(3, 5), "");
    // -1 means no current item; adding items selects none.
    EXPECT_EQ(ui::CurrentTreeItem(3), -1);
    EXPECT_FALSE(ui::IsTreeItemExpanded(3, 0));

    // Item 0 is the category Fenster, so it is the one that can be opened.
    ui::SetTreeItemExpanded(3, 0, true);
    EXPECT_TRUE(ui::IsTreeItemExpanded(3, 0));
    EXPECT_EQ(ui::TreeItemText(3, 4), "ReadFile");  // numbering ignores collapsing
}

TEST_F(TreeTest, SetCurrentOpensTheParentAndReportsAChange) {
    // ReadFile (4) lies under Dateien (3), which is still collapsed, so making it current must
    // open item 3.
    ui::SetCurrentTreeItem(3, 4);
    EXPECT_EQ(ui::CurrentTreeItem(3), 4);
    EXPECT_EQ(ui::HighlightedTreeItem(3), 4);
    EXPECT_TRUE(ui::IsTreeItemExpanded(3, 3));
    // The call is reported as exactly one Change, as a choice by the user would be.
    EXPECT_EQ(controlEvents(3), std::vector<ControlEventType>{ControlEventType::Change});

    // Also when the item was current already.
    ui::SetCurrentTreeItem(3, 4);
    EXPECT_EQ(controlEvents(3), std::vector<ControlEventType>{ControlEventType::Change});
}

TEST_F(TreeTest, HighlightLeavesTheCurrentItem) {
    ui::SetCurrentTreeItem(3, 2);
    driver::TakeEvents();

    // A highlight only moves the mark: the current item stays 2 and no Change is queued, unlike
    // SetCurrentTreeItem.
    ui::HighlightTreeItem(3, 0);
    EXPECT_EQ(ui::HighlightedTreeItem(3), 0);
    EXPECT_EQ(ui::CurrentTreeItem(3), 2);
    EXPECT_TRUE(controlEvents(3).empty());

    // Making the same item current again brings its highlight back.
    ui::SetCurrentTreeItem(3, 2);
    EXPECT_EQ(ui::HighlightedTreeItem(3), 2);
}

TEST_F(TreeTest, ClearingLeavesNoCurrentItem) {
    ui::SetCurrentTreeItem(3, 1);
    ui::ClearItems(3);
    EXPECT_EQ(ui::ItemCount(3), 0);
    EXPECT_EQ(ui::CurrentTreeItem(3), -1);
    EXPECT_EQ(ui::HighlightedTreeItem(3), -1);

    // Numbering starts again at 0.
    ui::AddTreeItem(3, "Neu", 0);
    EXPECT_EQ(ui::TreeItemText(3, 0), "Neu");
}

TEST_F(TreeTest, ItemsAddedToAShownTreeJoinTheCategoryBeforeThem) {
    // The items of SetUp are in the view by now; a code joins the last category shown, also
    // while it is open.
    ui::SetTreeItemExpanded(3, 3, true);
    // Added after the five items of SetUp: WriteFile becomes 5 under the open Dateien (3), Grafik
    // 6 a new category, LoadImage 7 under Grafik, 8 items in all.
    ui::AddTreeItem(3, "WriteFile", 1);
    ui::AddTreeItem(3, "Grafik", 0);
    ui::AddTreeItem(3, "LoadImage", 1);
    EXPECT_EQ(ui::ItemCount(3), 8);

    for (const int code : {5, 7, 4}) {
        // Selecting as a user does; code 7 sits in the still collapsed Grafik, so its category
        // must be opened too.
        driver::SelectTreeItem(3, code);
        EXPECT_EQ(ui::CurrentTreeItem(3), code);
    }
    EXPECT_TRUE(ui::IsTreeItemExpanded(3, 3));
    EXPECT_TRUE(ui::IsTreeItemExpanded(3, 6));
    EXPECT_EQ(ui::TreeItemText(3, 7), "LoadImage");
    EXPECT_EQ(ui::TreeItemLevel(3, 6), 0);
}

TEST_F(TreeTest, ACutOffItemShowsItsWholeTextAsTooltip) {
    const std::string longTitle = "GetWindowThreadProcessId";
    // The long title becomes item 5, a code under Dateien, which is opened so the item is shown.
    ui::AddTreeItem(3, longTitle, 1);
    ui::SetTreeItemExpanded(3, 3, true);
    for (const int width : {300, 100}) {
        SCOPED_TRACE(width);
        ui::ResizeControl(3, -1, -1, width, -1);
        // At width 300 the text fits and there is no tooltip; at 100 it is cut off and the tooltip
        // holds the whole text, while the short Fenster never gets one.
        EXPECT_EQ(driver::TreeItemToolTip(3, 5), width == 300 ? "" : longTitle);
        EXPECT_EQ(driver::TreeItemToolTip(3, 0), "");
    }
}

TEST_F(TreeTest, CodeBeforeAnyCategoryStaysAtTheRoot) {
    ui::ClearItems(3);
    // With no category before it, this level-1 code stays a top-level row, keeps level 1 and can
    // still be made current.
    ui::AddTreeItem(3, "Lose", 1);
    ui::AddTreeItem(3, "Fenster", 0);
    EXPECT_EQ(ui::ItemCount(3), 2);
    EXPECT_EQ(ui::TreeItemLevel(3, 0), 1);
    ui::SetCurrentTreeItem(3, 0);
    EXPECT_EQ(ui::CurrentTreeItem(3), 0);
}

}  // namespace
}  // namespace uitest

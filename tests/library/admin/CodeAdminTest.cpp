/*
 * Tests that drive the add-code, add-link and remove-code dialogs of a running Quellhort and check
 * the files under Codes and Einstellungen, the tree and the messages. writeLibrary builds two
 * categories whose lists hold "Gemeinsam" in both, and whose lists are checked for sorted inserts
 * and single-category removal. The helpers open the add dialog, type a two-line code, append links
 * through the nested link dialog, and find a tree item by its text and occurrence. Each change is
 * judged by comparing librarySnapshot and readLibraryFile results with exact CRLF-joined contents.
 */
#include "support/FileSizeLimit.h"
#include "support/LibraryWindowFixture.h"
#include "support/PlacedControls.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include "CategoryAdmin.h"
#include "CodeAdmin.h"
#include "library/LibraryTree.h"
#include "library/NameCheck.h"

#include <QWidget>

using namespace testsupport;
using namespace library;
using namespace numbers;

namespace {

class CodeAdminTest : public LibraryWindowFixture {
protected:
    // Fenster holds "b" and "C" (sorted), Dateien holds "Gemeinsam" as Fenster does.
    void writeLibrary() {
        // Fenster.ini lists b, C and Gemeinsam. Since b precedes C, the order in these lists
        // ignores case.
        writeLibraryFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\n");
        writeLibraryFile("Einstellungen/Fenster.ini", "b\r\nC\r\nGemeinsam\r\n");
        writeLibraryFile("Einstellungen/Dateien.ini", "Gemeinsam\r\nLesen\r\n");
        // Each code gets a .pb file holding "; " plus its path, and a link file with one command
        // line and one link line.
        for (const char* code : {"Fenster/b", "Fenster/C", "Fenster/Gemeinsam", "Dateien/Gemeinsam",
                                 "Dateien/Lesen"}) {
            writeLibraryFile(QString("Codes/%1.pb").arg(code), std::string("; ") + code);
            writeLibraryFile(QString("Einstellungen/%1.ini").arg(code), "Befehl\r\nLink\r\n");
        }
    }

    // ASSERT inside this helper ends only the helper, so the calling test goes on even when the
    // dialog did not open.
    void openAddCode() {
        command(kCmdAddCode);
        ASSERT_TRUE(ui::WindowExists(kAddCodeWindow));
    }
    // Types a title and a code of two lines into window 6.
    void fillCode(const std::string& title, const std::string& firstLine,
                  const std::string& secondLine) {
        type(kTitleField, title);
        type(kCodeEditor, firstLine);
        // The code is typed as two lines with a Return between them; the saved file joins them
        // with "\r\n" and ends without a line break.
        returnIn(kCodeEditor);
        type(kCodeEditor, secondLine);
    }
    // Both fields are filled before the append click, which the link dialog enables only when
    // command and link hold more than spaces. The dialog must be closed afterwards.
    void addLink(const std::string& commandName, const std::string& link) {
        click(kAddLinkButton);
        ASSERT_TRUE(ui::WindowExists(kAddLinkWindow));
        type(kCommandField, commandName);
        type(kLinkField, link);
        click(kAppendLinkButton);
        ASSERT_FALSE(ui::WindowExists(kAddLinkWindow));
    }
    // Returns the index of the nth (from 0) entry equal to item, or -1. nth is decremented only
    // when the text matches, because && stops early. Example: in the removal tree 0:Fenster, 1:b,
    // 1:C, 1:Gemeinsam, 0:Dateien, 1:Gemeinsam, 1:Lesen, 1:Gemeinsam, the call ("1:Gemeinsam", 2)
    // skips indices 3 and 5 and returns 7.
    int treeItemOf(const std::string& item, int nth = 0) const {
        const std::vector<std::string> items = treeItems(kRemovalTree);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[i] == item && nth-- == 0) {
                return i;
            }
        }
        return -1;
    }
    // ASSERT_GE stops here when treeItemOf found nothing (-1), so no selection is made on a
    // missing item.
    void selectForRemoval(int item) {
        ASSERT_GE(item, 0);
        ui::testing::SelectTreeItem(kRemovalTree, item);
        settle();
    }
};

// Adds " ä " to Fenster with no links. Its title and code are kept exactly as typed, including
// spaces and the leading blank line.
TEST_F(CodeAdminTest, AddsACodeWithoutLinksInSortedPlace) {
    writeLibrary();
    startQuellhort();
    openAddCode();
    EXPECT_EQ(ui::WindowTitle(kAddCodeWindow), Ansi("Code hinzufügen"));
    EXPECT_EQ(ui::WindowWidth(kAddCodeWindow), 470);
    EXPECT_EQ(ui::WindowHeight(kAddCodeWindow), 380);
    EXPECT_TRUE(isCentredOn(kAddCodeWindow, 0));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    const int icon = ui::ImageWidth(kImageAddCode);
    EXPECT_GT(icon, 0);
    // The rectangles are x, y, width, height. Heights of -1 appear where the height comes from the
    // image or the combo.
    ExpectPlacedControls({{kAddCodeFrame, 10, 10, 450, 330},
                          {kAddCodeImage, 20, 30, icon, -1},
                          {kTitleLabel, 60, 30, 80, 20},
                          {kCodeCategoryLabel, 60, 60, 80, 20},
                          {kCodeLabel, 60, 90, 80, 20},
                          {kTitleField, 150, 30, 300, 20},
                          {kCodeCategoryChoice, 150, 60, 300, -1},
                          {kCodeEditor, 150, 90, 300, 100},
                          {kLinksLabel, 60, 200, 80, 20},
                          {kLinkList, 150, 200, 300, 100},
                          {kAddLinkButton, 240, 310, 100, 20},
                          {kRemoveLinkButton, 350, 310, 100, 20},
                          {kAddCodeButton, 250, 350, 100, 20},
                          {kAddCodeCancel, 360, 350, 100, 20}});
    const std::pair<int, std::string> texts[] = {{kTitleLabel, "Titel:"},
                                                 {kCodeCategoryLabel, "Kategorie:"},
                                                 {kCodeLabel, "Code:"},
                                                 {kLinksLabel, "MSDN-Links:"},
                                                 {kAddLinkButton, Ansi("Hinzufügen")},
                                                 {kRemoveLinkButton, "Entfernen"},
                                                 {kAddCodeButton, Ansi("Hinzufügen")},
                                                 {kAddCodeCancel, "Abbrechen"},
                                                 {kCodeCategoryChoice, "Fenster"}};
    for (const auto& [control, text] : texts) {
        EXPECT_EQ(ui::GetText(control), text) << control;
    }
    EXPECT_EQ(ui::ItemCount(kCodeCategoryChoice), 2);
    EXPECT_EQ(columnTitles(kLinkList), (std::vector<std::string>{"Befehl", "Link"}));
    // The link list has two columns of 135 each, titled Befehl and Link.
    EXPECT_EQ(columnWidths(kLinkList), (std::vector<int>{135, 135}));
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveLinkButton));
    EXPECT_FALSE(ui::IsControlEnabled(kAddCodeButton));

    // Both title and code must hold more than spaces.
    type(kTitleField, Ansi(" ä "));
    EXPECT_FALSE(ui::IsControlEnabled(kAddCodeButton));
    type(kCodeEditor, "   ");
    EXPECT_FALSE(ui::IsControlEnabled(kAddCodeButton));
    paste(kCodeEditor, Ansi("   \r\n  Debug \"Größe\""));
    EXPECT_TRUE(ui::IsControlEnabled(kAddCodeButton));
    click(kAddCodeButton);

    EXPECT_FALSE(ui::WindowExists(kAddCodeWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_EQ(readLibraryFile("Codes/Fenster/ ä .pb"), Ansi("   \r\n  Debug \"Größe\""));
    EXPECT_TRUE(exists("Einstellungen/Fenster/ ä .ini"));
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster/ ä .ini"), "");
    // " ä " sorts before "b" because of its leading space, so Fenster.ini becomes " ä , b, C,
    // Gemeinsam". The category stays collapsed, nothing is selected, and the count rises from 5 to
    // 6 codes.
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), Ansi(" ä \r\nb\r\nC\r\nGemeinsam\r\n"));
    EXPECT_EQ(treeItems(numbers::kLibraryTree),
              (std::vector<std::string>{"0:Fenster", Ansi("1: ä "), "1:b", "1:C", "1:Gemeinsam",
                                        "0:Dateien", "1:Gemeinsam", "1:Lesen"}));
    EXPECT_FALSE(ui::IsTreeItemExpanded(numbers::kLibraryTree, 0));
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), -1);
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 6 Codes");
}

// Appends three links, cancels a fourth, removes the last, and saves the code into Dateien,
// checking that links are written in list order.
TEST_F(CodeAdminTest, AddsTheCommandLinksOfTheListInOrder) {
    writeLibrary();
    startQuellhort();
    openAddCode();
    click(kAddLinkButton);
    ASSERT_TRUE(ui::WindowExists(kAddLinkWindow));
    EXPECT_EQ(ui::WindowTitle(kAddLinkWindow), Ansi("Hinzufügen"));
    EXPECT_EQ(ui::WindowWidth(kAddLinkWindow), 370);
    EXPECT_EQ(ui::WindowHeight(kAddLinkWindow), 130);
    // The link dialog is centred on the add-code dialog and disables it. The main window stays
    // disabled even after the link dialog closes.
    EXPECT_TRUE(isCentredOn(kAddLinkWindow, kAddCodeWindow));
    EXPECT_FALSE(ui::IsWindowEnabled(kAddCodeWindow));
    ExpectPlacedControls({{kAddLinkFrame, 10, 10, 350, 80},
                          {kAddLinkImage, 20, 30, ui::ImageWidth(kImageAddCode), -1},
                          {kCommandLabel, 60, 30, 80, 20},
                          {kLinkLabel, 60, 60, 80, 20},
                          {kCommandField, 150, 30, 200, 20},
                          {kLinkField, 150, 60, 200, 20},
                          {kAppendLinkButton, 150, 100, 100, 20},
                          {kAddLinkCancel, 260, 100, 100, 20}});
    EXPECT_EQ(ui::GetText(kCommandLabel), "Befehl:");
    EXPECT_EQ(ui::GetText(kLinkLabel), "Link:");
    EXPECT_EQ(ui::GetText(kAppendLinkButton), Ansi("Hinzufügen"));
    EXPECT_EQ(ui::GetText(kAddLinkCancel), "Abbrechen");
    EXPECT_FALSE(ui::IsControlEnabled(kAppendLinkButton));
    type(kCommandField, " GetWindowRect ");
    EXPECT_FALSE(ui::IsControlEnabled(kAppendLinkButton));
    type(kLinkField, "  ");
    EXPECT_FALSE(ui::IsControlEnabled(kAppendLinkButton));
    type(kLinkField, "https://x/GetWindowRect");
    EXPECT_TRUE(ui::IsControlEnabled(kAppendLinkButton));
    click(kAppendLinkButton);
    EXPECT_FALSE(ui::WindowExists(kAddLinkWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kAddCodeWindow));
    EXPECT_FALSE(ui::IsWindowEnabled(0));

    addLink("MoveWindow", "https://x/MoveWindow");
    addLink("Weg", "https://x/Weg");
    click(kAddLinkButton);
    type(kCommandField, "Abgebrochen");
    type(kLinkField, "https://x/Abgebrochen");
    click(kAddLinkCancel);
    EXPECT_FALSE(ui::WindowExists(kAddLinkWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kAddCodeWindow));
    // Rows read as command|link exactly as typed, so the spaces around " GetWindowRect " and
    // before the link are kept. The cancelled "Abgebrochen" is absent.
    EXPECT_EQ(listRows(kLinkList),
              (std::vector<std::string>{" GetWindowRect |  https://x/GetWindowRect",
                                        "MoveWindow|https://x/MoveWindow", "Weg|https://x/Weg"}));

    ui::testing::SelectListRow(kLinkList, 1);
    settle();
    EXPECT_TRUE(ui::IsControlEnabled(kRemoveLinkButton));
    // Row 2 ("Weg") is removed. Afterwards nothing is selected and Entfernen is disabled again, so
    // a second click could not remove another row by accident.
    ui::testing::SelectListRow(kLinkList, 2);
    settle();
    click(kRemoveLinkButton);
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveLinkButton));
    EXPECT_EQ(ui::SelectedListRow(kLinkList), -1);
    EXPECT_EQ(listRows(kLinkList).size(), 2u);

    // Entry 1 of the category combo is Dateien, because the combo shows the categories in list
    // order with Fenster first.
    ui::testing::ChooseComboEntry(kCodeCategoryChoice, 1);
    fillCode("Rechteck", "GetWindowRect_(h, @r)", "MoveWindow_(h, 0, 0, 1, 1, 1)");
    click(kAddCodeButton);
    EXPECT_FALSE(ui::WindowExists(kAddCodeWindow));
    EXPECT_EQ(readLibraryFile("Codes/Dateien/Rechteck.pb"),
              "GetWindowRect_(h, @r)\r\nMoveWindow_(h, 0, 0, 1, 1, 1)");
    // Each remaining link becomes two CRLF-terminated lines, command then link, with the typed
    // spaces kept. The removed "Weg" is not written.
    EXPECT_EQ(
        readLibraryFile("Einstellungen/Dateien/Rechteck.ini"),
        " GetWindowRect \r\n  https://x/GetWindowRect\r\nMoveWindow\r\nhttps://x/MoveWindow\r\n");
    // Rechteck is inserted after Lesen in Dateien.ini, and Fenster.ini stays as it was.
    EXPECT_EQ(readLibraryFile("Einstellungen/Dateien.ini"), "Gemeinsam\r\nLesen\r\nRechteck\r\n");
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), "b\r\nC\r\nGemeinsam\r\n");
}

TEST_F(CodeAdminTest, RefusedTitlesWriteNothingAndKeepTheDialogOpen) {
    writeLibrary();
    startQuellhort();
    const auto before = librarySnapshot();
    // For each refused title the expected text is the fixed line followed by NameProblemText of
    // CheckName for that title, so the test follows the checker's wording.
    for (const char* title : {"a/b", "a\\b", "..", "Was?", "a:b"}) {
        SCOPED_TRACE(title);
        ui::testing::ClearShownMessages();
        openAddCode();
        fillCode(title, "Debug 1", "End");
        click(kAddCodeButton);
        ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
        const ui::testing::ShownMessage& shown = ui::testing::ShownMessages()[0];
        EXPECT_EQ(shown.title, Ansi("Code hinzufügen"));
        EXPECT_EQ(shown.text, "Der Code ''" + std::string(title) +
                                  Ansi("'' kann nicht hinzugefügt werden.\r") +
                                  NameProblemText(CheckName(title)));
        EXPECT_EQ(shown.icon, ui::MessageIcon::Warning);
        EXPECT_EQ(shown.buttons, ui::MessageButtons::Ok);
        EXPECT_TRUE(ui::WindowExists(kAddCodeWindow));
        EXPECT_EQ(librarySnapshot(), before);
        click(kAddCodeCancel);
        EXPECT_FALSE(ui::WindowExists(kAddCodeWindow));
        EXPECT_TRUE(ui::IsWindowEnabled(0));
    }
}

// The list is emptied after startup, so the dialog finds no category. The button stays disabled,
// and AddCode called directly returns false and must not write to the paths an empty category name
// would produce.
TEST_F(CodeAdminTest, WithoutACategoryToChooseNothingCanBeAdded) {
    writeLibrary();
    startQuellhort();
    writeLibraryFile("Einstellungen/Kategorien.ini", "");  // emptied from outside
    openAddCode();
    EXPECT_EQ(ui::ItemCount(kCodeCategoryChoice), 0);
    fillCode("Titel", "Debug 1", "End");
    EXPECT_FALSE(ui::IsControlEnabled(kAddCodeButton));
    EXPECT_FALSE(AddCode());
    EXPECT_FALSE(exists("Codes/Titel.pb"));
    EXPECT_FALSE(exists("Einstellungen/.ini"));
}

// C already exists in Fenster. The first click, with no answer queued, counts as No and keeps the
// dialog and all files. The queued Yes then replaces the code and empties its link file without
// listing C a second time, so the count stays at 5.
TEST_F(CodeAdminTest, ATitleAlreadyListedIsReplacedOnlyOnYes) {
    writeLibrary();
    startQuellhort();
    const auto before = librarySnapshot();
    openAddCode();
    fillCode("C", "; neu", "End");
    click(kAddCodeButton);  // answered No
    ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
    const ui::testing::ShownMessage& question = ui::testing::ShownMessages()[0];
    EXPECT_EQ(question.title, Ansi("Code hinzufügen"));
    EXPECT_EQ(question.text, Ansi("Der Code ''C'' ist in der Kategorie ''Fenster'' bereits "
                                  "vorhanden.\rMöchten Sie ihn ersetzen?"));
    EXPECT_EQ(question.icon, ui::MessageIcon::Question);
    EXPECT_EQ(question.buttons, ui::MessageButtons::YesNo);
    EXPECT_TRUE(ui::WindowExists(kAddCodeWindow));
    EXPECT_EQ(librarySnapshot(), before);

    ui::testing::QueueAnswer(ui::Answer::Yes);
    click(kAddCodeButton);
    EXPECT_FALSE(ui::WindowExists(kAddCodeWindow));
    EXPECT_EQ(readLibraryFile("Codes/Fenster/C.pb"), "; neu\r\nEnd");
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster/C.ini"), "");
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), "b\r\nC\r\nGemeinsam\r\n");
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 5 Codes");
}

TEST_F(CodeAdminTest, AFullDiskLosesNoCodeAndListsNoEmptyOne) {
    writeLibrary();
    startQuellhort();
    const auto before = librarySnapshot();
    struct Case {
        std::string title;
        ui::Answer replace;
    };
    // C is an existing code that is replaced on Yes, and Neu is a new one. In both cases a failed
    // save must show the error last, owned by the add-code dialog, and leave every file as it was.
    for (const Case& c : {Case{"C", ui::Answer::Yes}, Case{"Neu", ui::Answer::No}}) {
        SCOPED_TRACE(c.title);
        openAddCode();
        fillCode(c.title, "; " + std::string(200, 'x'), "End");
        addLink("OpenWindow", "https://example.org/openwindow");
        ui::testing::ClearShownMessages();
        ui::testing::QueueAnswer(c.replace);
        {
            // The block limits fullDisk to the click alone, so the snapshot read afterwards runs
            // without it. The code of more than 200 characters is longer than the 64 given.
            const testsupport::FileSizeLimit fullDisk(64);
            click(kAddCodeButton);
        }
        const std::vector<ui::testing::ShownMessage>& shown = ui::testing::ShownMessages();
        ASSERT_FALSE(shown.empty());
        // back() is used because the replace question for C is recorded before the error.
        EXPECT_EQ(shown.back().title, Ansi("Code hinzufügen"));
        EXPECT_EQ(shown.back().text, "Der Code ''" + c.title +
                                         Ansi("'' konnte nicht gespeichert werden.\rDie "
                                              "Bibliothek bleibt unverändert."));
        EXPECT_EQ(shown.back().icon, ui::MessageIcon::Error);
        EXPECT_EQ(shown.back().owner, kAddCodeWindow);
        EXPECT_TRUE(ui::WindowExists(kAddCodeWindow));
        EXPECT_EQ(librarySnapshot(), before);
        click(kAddCodeCancel);
    }
}

// Gemeinsam is listed twice in Dateien. Removing the third "1:Gemeinsam" in the tree, which lies
// under Dateien, must drop both Dateien lines while Fenster's Gemeinsam stays.
TEST_F(CodeAdminTest, RemovesTheChosenCodeFromTheCategoryAboveIt) {
    writeLibrary();
    // "Gemeinsam" twice in Dateien: both lines go.
    writeLibraryFile("Einstellungen/Dateien.ini", "Gemeinsam\r\nLesen\r\nGemeinsam\r\n");
    startQuellhort();
    command(kCmdRemoveCode);
    ASSERT_TRUE(ui::WindowExists(kRemoveCodeWindow));
    EXPECT_EQ(ui::WindowTitle(kRemoveCodeWindow), "Entfernen");
    EXPECT_EQ(ui::WindowWidth(kRemoveCodeWindow), 480);
    EXPECT_EQ(ui::WindowHeight(kRemoveCodeWindow), 280);
    EXPECT_TRUE(isCentredOn(kRemoveCodeWindow, 0));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    ExpectPlacedControls({{kRemoveCodeFrame, 10, 10, 460, 230},
                          {kRemoveCodeImage, 20, 30, ui::ImageWidth(kImageRemoveCode), -1},
                          {kRemovalTree, 60, 30, 400, 200},
                          {kRemoveCodeButton, 260, 250, 100, 20},
                          {kRemoveCodeCancel, 370, 250, 100, 20}});
    EXPECT_EQ(ui::GetText(kRemoveCodeButton), "Entfernen");
    EXPECT_EQ(ui::GetText(kRemoveCodeCancel), "Abbrechen");
    // The removal tree shows duplicates as separate items, starts with both categories expanded
    // and the first item current, and keeps Entfernen disabled until a code is chosen.
    EXPECT_EQ(treeItems(kRemovalTree),
              (std::vector<std::string>{"0:Fenster", "1:b", "1:C", "1:Gemeinsam", "0:Dateien",
                                        "1:Gemeinsam", "1:Lesen", "1:Gemeinsam"}));
    EXPECT_TRUE(ui::IsTreeItemExpanded(kRemovalTree, 0));
    EXPECT_TRUE(ui::IsTreeItemExpanded(kRemovalTree, 4));
    EXPECT_EQ(ui::CurrentTreeItem(kRemovalTree), 0);
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveCodeButton));
    // 6 is Fenster's three lines plus Dateien's three, the repeated Gemeinsam included. After the
    // removal it is 3 + 1 = 4.
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 6 Codes");  // nothing counted twice

    selectForRemoval(treeItemOf("1:Lesen"));
    EXPECT_TRUE(ui::IsControlEnabled(kRemoveCodeButton));
    // Choosing a category row disables Entfernen again, so only codes can be removed.
    selectForRemoval(treeItemOf("0:Dateien"));
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveCodeButton));
    selectForRemoval(treeItemOf("1:Gemeinsam", 2));
    EXPECT_TRUE(ui::IsControlEnabled(kRemoveCodeButton));
    click(kRemoveCodeButton);

    EXPECT_FALSE(ui::WindowExists(kRemoveCodeWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_FALSE(exists("Codes/Dateien/Gemeinsam.pb"));
    EXPECT_FALSE(exists("Einstellungen/Dateien/Gemeinsam.ini"));
    // Only Lesen remains in Dateien.ini, and no Dateien.tmp is left from the rewrite.
    EXPECT_EQ(readLibraryFile("Einstellungen/Dateien.ini"), "Lesen\r\n");
    EXPECT_FALSE(exists("Einstellungen/Dateien.tmp"));
    EXPECT_TRUE(exists("Codes/Fenster/Gemeinsam.pb"));
    EXPECT_TRUE(exists("Einstellungen/Fenster/Gemeinsam.ini"));
    EXPECT_EQ(readLibraryFile("Einstellungen/Fenster.ini"), "b\r\nC\r\nGemeinsam\r\n");
    EXPECT_EQ(treeItems(numbers::kLibraryTree),
              (std::vector<std::string>{"0:Fenster", "1:b", "1:C", "1:Gemeinsam", "0:Dateien",
                                        "1:Lesen"}));
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 4 Codes");
}

TEST_F(CodeAdminTest, AnEmptyRemovalTreeOffersNothingToRemove) {
    writeLibrary();
    startQuellhort();
    // The list is emptied after startup, so the removal tree opens empty with no current item and
    // Entfernen disabled.
    writeLibraryFile("Einstellungen/Kategorien.ini", "");  // emptied from outside
    command(kCmdRemoveCode);
    ASSERT_TRUE(ui::WindowExists(kRemoveCodeWindow));
    EXPECT_EQ(ui::ItemCount(kRemovalTree), 0);
    EXPECT_EQ(ui::CurrentTreeItem(kRemovalTree), -1);
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveCodeButton));
    click(kRemoveCodeCancel);
    EXPECT_FALSE(ui::WindowExists(kRemoveCodeWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
}

// Escape closes each dialog from its focused control without writing. Return presses the action
// button in fields, but in the code editor it inserts a line break.
TEST_F(CodeAdminTest, DialogsTakeReturnAndEscape) {
    writeLibrary();
    startQuellhort();
    const auto press = [this](int control, const char* keys) {
        ui::testing::PressKey(control, keys);
        settle();
    };
    const std::map<QString, QByteArray> before = librarySnapshot();

    // Escape presses "Abbrechen" wherever the focus is; nothing is written.
    const struct {
        int command;
        int window;
        int control;
    } cancelled[] = {
        {kCmdCreateCategory, kCreateCategoryWindow, kCategoryNameField},
        {kCmdRemoveCategory, kRemoveCategoryWindow, kCategoryChoice},
        {kCmdAddCode, kAddCodeWindow, kCodeEditor},
        {kCmdRemoveCode, kRemoveCodeWindow, kRemovalTree},
    };
    for (const auto& c : cancelled) {
        SCOPED_TRACE(c.window);
        command(c.command);
        ASSERT_TRUE(ui::WindowExists(c.window));
        press(c.control, "Escape");
        EXPECT_FALSE(ui::WindowExists(c.window));
        EXPECT_TRUE(ui::IsWindowEnabled(kMainWindow));
    }
    EXPECT_EQ(librarySnapshot(), before);

    // Return presses the action button; in the code editor it starts a new line.
    command(kCmdCreateCategory);
    type(kCategoryNameField, "Grafik");
    press(kCategoryNameField, "Return");
    EXPECT_FALSE(ui::WindowExists(kCreateCategoryWindow));
    // Grafik is added and the whole list is written back sorted, so Dateien now precedes Fenster.
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Dateien\r\nFenster\r\nGrafik\r\n");

    openAddCode();
    type(kTitleField, "Neu");
    type(kCodeEditor, "; eins");
    press(kCodeEditor, "Return");
    type(kCodeEditor, "; zwei");
    EXPECT_TRUE(ui::WindowExists(kAddCodeWindow));
    click(kAddLinkButton);
    type(kCommandField, "Beep");
    type(kLinkField, "https://x/b");
    // Escape in the link dialog closes only that dialog; the add-code dialog stays open.
    press(kLinkField, "Escape");
    EXPECT_FALSE(ui::WindowExists(kAddLinkWindow));
    EXPECT_TRUE(ui::WindowExists(kAddCodeWindow));
    click(kAddLinkButton);
    type(kCommandField, "Beep");
    type(kLinkField, "https://x/b");
    press(kLinkField, "Return");
    EXPECT_EQ(listRows(kLinkList), std::vector<std::string>{"Beep|https://x/b"});
    // Return in the link field appended the row, and Return in the title field saves the code with
    // that link.
    press(kTitleField, "Return");
    EXPECT_FALSE(ui::WindowExists(kAddCodeWindow));
    // The new code goes to the first category, which the list now sorts first.
    EXPECT_EQ(readLibraryFile("Codes/Dateien/Neu.pb"), "; eins\r\n; zwei");
    EXPECT_EQ(readLibraryFile("Einstellungen/Dateien/Neu.ini"), "Beep\r\nhttps://x/b\r\n");
}

// The code editor must use the courier family at 10 points.
TEST_F(CodeAdminTest, TheCodeFieldShowsTheViewersFont) {
    writeLibrary();
    startQuellhort();
    openAddCode();
    const QFont font = ui::ControlWidget(kCodeEditor)->font();
    EXPECT_EQ(font.family(), QStringLiteral("courier"));
    EXPECT_EQ(font.pointSize(), 10);
}

}  // namespace

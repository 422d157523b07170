/*
 * Tests that drive the category dialogs of a running Quellhort and then check the library files,
 * the tree, the status text and the recorded messages. Each test writes the same two-category
 * library with writeLibrary before startQuellhort. It then acts through command, click and type,
 * and reads the results back with readLibraryFile, exists and librarySnapshot. A snapshot taken
 * before an action and compared afterwards shows that a refused or cancelled action wrote nothing.
 * expectOneMessage needs exactly one recorded message, so loops clear the record before each pass.
 */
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

#include <Qsci/qsciscintillabase.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace testsupport;
using namespace library;
using namespace numbers;

namespace {

class CategoryAdminTest : public LibraryWindowFixture {
protected:
    // Two categories out of order, each with one code and its link file.
    void writeLibrary() {
        // Kategorien.ini lists Fenster before Dateien, so any test that sees them the other way
        // round knows the list was rewritten in sorted order.
        writeLibraryFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\n");
        writeLibraryFile("Einstellungen/Fenster.ini", "Zentrieren\r\n");
        writeLibraryFile("Einstellungen/Dateien.ini", "Lesen\r\n");
        writeLibraryFile("Codes/Fenster/Zentrieren.pb", "; Fenster zentrieren");
        writeLibraryFile("Codes/Dateien/Lesen.pb", "; Datei lesen");
        // Zentrieren's link file holds one command line and one link line, while Lesen's below is
        // empty, so both shapes of link file are present.
        writeLibraryFile("Einstellungen/Fenster/Zentrieren.ini", "MoveWindow\r\nhttps://x/m\r\n");
        writeLibraryFile("Einstellungen/Dateien/Lesen.ini", "");
    }

    // An ASSERT failure here ends only this helper, not the calling test, so the EXPECT lines
    // after the call still run and report.
    void expectOneMessage(const std::string& title, const std::string& text, ui::MessageIcon icon,
                          ui::MessageButtons buttons) {
        ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
        const ui::testing::ShownMessage& shown = ui::testing::ShownMessages()[0];
        EXPECT_EQ(shown.title, title);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.icon, icon);
        EXPECT_EQ(shown.buttons, buttons);
    }
};

// Checks that each dialog is owned by the main window, has no close or minimize button, and leaves
// the viewer's colours from the preferences file as they were, both while it is open and after
// Abbrechen.
TEST_F(CategoryAdminTest, DialogsAreOwnedAndTheViewerKeepsItsColours) {
    writeLibrary();
    WriteBytes(m_appData + "/PureBasic/PureBasic.prefs",
               "[Editor]\r\nNormalTextColor=65535\r\nBackgroundColor=4202528\r\n");
    startQuellhort();
    // A tree item is selected and the events are settled before the viewer is inspected, so the
    // viewer has been filled before its colours are read.
    ui::testing::SelectTreeItem(kLibraryTree, 1);
    settle();
    auto* viewer = qobject_cast<QsciScintillaBase*>(ui::ControlWidget(kViewer));
    ASSERT_NE(viewer, nullptr);
    // The foreground and background of style 0 and the background of STYLE_DEFAULT must match the
    // two numbers written to PureBasic.prefs above.
    const auto expectColours = [viewer] {
        EXPECT_EQ(viewer->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 0), 65535);
        EXPECT_EQ(viewer->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, 0), 4202528);
        EXPECT_EQ(viewer->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK,
                                        QsciScintillaBase::STYLE_DEFAULT),
                  4202528);
    };
    const struct {
        int command;
        int window;
        int cancel;
    } dialogs[] = {{kCmdCreateCategory, kCreateCategoryWindow, kCreateCategoryCancel},
                   {kCmdRemoveCategory, kRemoveCategoryWindow, kRemoveCategoryCancel},
                   {kCmdAddCode, kAddCodeWindow, kAddCodeCancel},
                   {kCmdRemoveCode, kRemoveCodeWindow, kRemoveCodeCancel}};
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.window);
        command(dialog.command);
        // The control number is built as window * 100 + 1, so the test relies on each dialog's
        // first control being numbered that way and reaches the dialog's top-level widget through
        // it.
        QWidget* window = ui::ParentForControl(dialog.window * 100 + 1)->window();
        EXPECT_EQ(window->parentWidget(), viewer->window());
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        expectColours();
        click(dialog.cancel);
        EXPECT_FALSE(ui::WindowExists(dialog.window));
        expectColours();
    }
    // Adding a link opens a second level of dialog, which must be owned by the add-code dialog
    // rather than by the main window.
    command(kCmdAddCode);
    click(kAddLinkButton);
    EXPECT_EQ(ui::ParentForControl(kAddLinkFrame)->window()->parentWidget(),
              ui::ParentForControl(kAddCodeFrame)->window());
}

// The leading and trailing spaces of " Größe " must survive in the folder names, the ini name and
// the list. Because a space sorts before letters, the new name goes to the front of the rewritten
// Kategorien.ini, ahead of Dateien and Fenster.
TEST_F(CategoryAdminTest, CreatesACategoryWithItsSpacesInSortedPlace) {
    writeLibrary();
    startQuellhort();
    command(kCmdCreateCategory);
    ASSERT_TRUE(ui::WindowExists(kCreateCategoryWindow));
    EXPECT_EQ(ui::WindowTitle(kCreateCategoryWindow), "Kategorie erstellen");
    EXPECT_EQ(ui::WindowWidth(kCreateCategoryWindow), 370);
    EXPECT_EQ(ui::WindowHeight(kCreateCategoryWindow), 110);
    // The main window (0) stays disabled for as long as the dialog is open; the check after the
    // click shows it enabled again.
    EXPECT_TRUE(isCentredOn(kCreateCategoryWindow, 0));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    ExpectPlacedControls({{kCreateCategoryFrame, 10, 10, 350, 60, ""},
                          {kCreateCategoryImage, 20, 30, ui::ImageWidth(kImageCreateCategory),
                           ui::ImageHeight(kImageCreateCategory)},
                          {kCreateCategoryLabel, 60, 30, 80, 20, "Name:"},
                          {kCategoryNameField, 150, 30, 200, 20, ""},
                          {kCreateCategoryButton, 150, 80, 100, 20, "Erstellen"},
                          {kCreateCategoryCancel, 260, 80, 100, 20, "Abbrechen"}});
    EXPECT_GT(ui::ImageWidth(kImageCreateCategory), 0);
    EXPECT_FALSE(ui::IsControlEnabled(kCreateCategoryButton));

    // A name of spaces alone keeps Erstellen disabled. The field is then emptied, so the name
    // typed next is exactly " Größe " with no spaces left over.
    type(kCategoryNameField, "   ");
    EXPECT_FALSE(ui::IsControlEnabled(kCreateCategoryButton));
    ui::SetText(kCategoryNameField, "");
    type(kCategoryNameField, Ansi(" Größe "));
    EXPECT_TRUE(ui::IsControlEnabled(kCreateCategoryButton));
    click(kCreateCategoryButton);

    EXPECT_FALSE(ui::WindowExists(kCreateCategoryWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_TRUE(QFileInfo(path("Codes/ Größe ")).isDir());
    EXPECT_TRUE(QFileInfo(path("Einstellungen/ Größe ")).isDir());
    EXPECT_TRUE(exists("Einstellungen/ Größe .ini"));
    EXPECT_EQ(readLibraryFile("Einstellungen/ Größe .ini"), "");
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"),
              Ansi(" Größe \r\nDateien\r\nFenster\r\n"));
    // Tree entries read as depth:text, so "0:" marks a category and "1:" a code under it. After
    // the refresh nothing is selected (-1), and the count becomes 3 categories with the same 2
    // codes.
    EXPECT_EQ(treeItems(numbers::kLibraryTree),
              (std::vector<std::string>{Ansi("0: Größe "), "0:Dateien", "1:Lesen", "0:Fenster",
                                        "1:Zentrieren"}));
    EXPECT_EQ(ui::StatusText(0), "3 Kategorien, 2 Codes");
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), -1);
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

// Each refused name must show one warning, leave the dialog open with the typed name, keep the
// main window disabled and leave every library file byte for byte as it was.
TEST_F(CategoryAdminTest, RefusedNamesChangeNothingAndKeepTheDialogOpen) {
    writeLibrary();
    startQuellhort();
    const auto before = librarySnapshot();
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"Fenster", Ansi("Die Kategorie ''Fenster'' ist bereits vorhanden.\rBitte wählen Sie "
                         "einen anderen Namen.")},
        {"Neu/Alt", ""},
        {"Neu\\Alt", ""},
        {"..", ""},
        {"Kategorien", ""},
        {"Fenster.ini", ""},
        {"Was?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::ClearShownMessages();
        command(kCmdCreateCategory);
        type(kCategoryNameField, c.name);
        click(kCreateCategoryButton);
        // Only the duplicate Fenster has its own text. Every other case expects the generic "kann
        // nicht erstellt werden" line followed by whatever NameProblemText gives for
        // CheckCategoryName of that name, so the test follows the checker's wording.
        const std::string text = !c.text.empty() ? c.text
                                                 : "Die Kategorie ''" + std::string(c.name) +
                                                       "'' kann nicht erstellt werden.\r" +
                                                       NameProblemText(CheckCategoryName(c.name));
        expectOneMessage("Kategorie erstellen", text, ui::MessageIcon::Warning,
                         ui::MessageButtons::Ok);
        EXPECT_TRUE(ui::WindowExists(kCreateCategoryWindow));
        EXPECT_FALSE(ui::IsWindowEnabled(0));
        EXPECT_EQ(ui::GetText(kCategoryNameField), c.name);
        EXPECT_EQ(librarySnapshot(), before);
        click(kCreateCategoryCancel);
        EXPECT_FALSE(ui::WindowExists(kCreateCategoryWindow));
        EXPECT_TRUE(ui::IsWindowEnabled(0));
    }
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 2 Codes");
}

// Fenster is listed twice, and its code folder holds a read-only file inside a folder with no
// write permission. Removal still has to delete everything under Fenster and drop both list lines.
TEST_F(CategoryAdminTest, RemovesTheChosenCategoryWithEverythingInIt) {
    writeLibrary();
    // Listed twice; a read-only file and a read-only folder inside.
    writeLibraryFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\nFenster\r\n");
    writeLibraryFile("Codes/Fenster/Alt/Geschützt.pb", "; nur lesen");
    QFile::setPermissions(path("Codes/Fenster/Alt/Geschützt.pb"), QFile::ReadOwner);
    QFile::setPermissions(path("Codes/Fenster/Alt"), QFile::ReadOwner | QFile::ExeOwner);
    startQuellhort();

    command(kCmdRemoveCategory);
    ASSERT_TRUE(ui::WindowExists(kRemoveCategoryWindow));
    EXPECT_EQ(ui::WindowTitle(kRemoveCategoryWindow), "Kategorie entfernen");
    EXPECT_EQ(ui::WindowWidth(kRemoveCategoryWindow), 370);
    EXPECT_EQ(ui::WindowHeight(kRemoveCategoryWindow), 110);
    EXPECT_TRUE(isCentredOn(kRemoveCategoryWindow, 0));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    ExpectPlacedControls({{kRemoveCategoryFrame, 10, 10, 350, 60, ""},
                          {kRemoveCategoryImage, 20, 30, ui::ImageWidth(kImageRemoveCategory),
                           ui::ImageHeight(kImageRemoveCategory)},
                          {kRemoveCategoryLabel, 60, 30, 80, 20, "Kategorie:"},
                          {kCategoryChoice, 150, 30, -1, -1, "Fenster"},
                          {kRemoveCategoryButton, 150, 80, 100, 20, "Entfernen"},
                          {kRemoveCategoryCancel, 260, 80, 100, 20, "Abbrechen"}});
    // The combo is 200 wide, holds all three lines including the duplicate, and starts on index 0,
    // which is Fenster.
    EXPECT_EQ(ui::ControlWidth(kCategoryChoice), 200);
    EXPECT_EQ(ui::ItemCount(kCategoryChoice), 3);
    EXPECT_EQ(ui::ComboIndex(kCategoryChoice), 0);
    EXPECT_TRUE(ui::IsControlEnabled(kRemoveCategoryButton));

    click(kRemoveCategoryButton);
    EXPECT_FALSE(ui::WindowExists(kRemoveCategoryWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_FALSE(exists("Codes/Fenster"));
    EXPECT_FALSE(exists("Einstellungen/Fenster"));
    EXPECT_FALSE(exists("Einstellungen/Fenster.ini"));
    // Only Dateien remains in the list, and no Kategorien.tmp is left behind from the rewrite.
    // Dateien's code and link file are untouched, giving "1 Kategorien, 1 Codes".
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Dateien\r\n");
    EXPECT_FALSE(exists("Einstellungen/Kategorien.tmp"));
    EXPECT_EQ(readLibraryFile("Codes/Dateien/Lesen.pb"), "; Datei lesen");
    EXPECT_TRUE(exists("Einstellungen/Dateien/Lesen.ini"));
    EXPECT_EQ(treeItems(numbers::kLibraryTree), (std::vector<std::string>{"0:Dateien", "1:Lesen"}));
    EXPECT_EQ(ui::StatusText(0), "1 Kategorien, 1 Codes");

    // The chosen entry counts, not the first one; the cancel button changes nothing.
    writeLibraryFile("Einstellungen/Kategorien.ini", "Dateien\r\nLeer\r\n");
    writeLibraryFile("Einstellungen/Leer.ini", "");
    command(kCmdRemoveCategory);
    click(kRemoveCategoryCancel);
    EXPECT_FALSE(ui::WindowExists(kRemoveCategoryWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Dateien\r\nLeer\r\n");
    command(kCmdRemoveCategory);
    // Entry 1 is Leer, so removing it proves that the chosen entry is used and not the first one.
    // Dateien's code must still exist afterwards.
    ui::testing::ChooseComboEntry(kCategoryChoice, 1);
    click(kRemoveCategoryButton);
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Dateien\r\n");
    EXPECT_FALSE(exists("Einstellungen/Leer.ini"));
    EXPECT_TRUE(exists("Codes/Dateien/Lesen.pb"));
}

// Blocking Kategorien.tmp with a folder makes the list rewrite fail. The code folder is already
// gone by then, but the index keeps both names, the tree still shows Fenster, and an error message
// owned by the dialog reports it.
TEST_F(CategoryAdminTest, AnIndexThatCannotBeRewrittenIsKeptAndReported) {
    writeLibrary();
    startQuellhort();
    // A folder in the place of the temporary list: the rewrite cannot start.
    QDir().mkpath(path("Einstellungen/Kategorien.tmp"));
    command(kCmdRemoveCategory);
    click(kRemoveCategoryButton);
    expectOneMessage("Kategorie entfernen",
                     "Die Kategorie ''Fenster'' konnte nicht aus der Liste der Kategorien "
                     "entfernt werden.",
                     ui::MessageIcon::Error, ui::MessageButtons::Ok);
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Fenster\r\nDateien\r\n");
    EXPECT_FALSE(exists("Codes/Fenster"));
    EXPECT_EQ(treeItems(numbers::kLibraryTree),
              (std::vector<std::string>{"0:Fenster", "0:Dateien", "1:Lesen"}));
    EXPECT_FALSE(ui::WindowExists(kRemoveCategoryWindow));
}

// With an empty list the dialog opens with no entries and Entfernen disabled. Calling
// RemoveCategory directly must also change nothing.
TEST_F(CategoryAdminTest, WithoutCategoriesToChooseNothingIsRemoved) {
    writeLibrary();
    startQuellhort();
    // Emptied from outside after the last refresh: the tree still shows both categories.
    writeLibraryFile("Einstellungen/Kategorien.ini", "");
    const auto before = librarySnapshot();
    command(kCmdRemoveCategory);
    ASSERT_TRUE(ui::WindowExists(kRemoveCategoryWindow));
    EXPECT_EQ(ui::ItemCount(kCategoryChoice), 0);
    EXPECT_FALSE(ui::IsControlEnabled(kRemoveCategoryButton));
    RemoveCategory();
    EXPECT_EQ(librarySnapshot(), before);
    click(kRemoveCategoryCancel);
    EXPECT_TRUE(ui::IsWindowEnabled(0));
}

TEST_F(CategoryAdminTest, AnUnsafeNameLeavesTheIndexButNoFileIsTouched) {
    writeLibrary();
    writeLibraryFile("Einstellungen/Kategorien.ini", "..\r\nFenster\r\n\r\nDateien\r\n");
    startQuellhort();
    const auto before = librarySnapshot();
    // The empty entry at index 2 is removed first, so ".." is still at index 0 for the second
    // pass. In the other order the empty entry would move to index 1 and index 2 would pick
    // Dateien.
    for (int entry : {2, 0}) {  // "" and ".."
        command(kCmdRemoveCategory);
        ui::testing::ChooseComboEntry(kCategoryChoice, entry);
        click(kRemoveCategoryButton);
    }
    // Both unsafe lines leave the index, but the expected snapshot differs from before only in
    // Kategorien.ini, so no folder or file beside the list is touched.
    EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "Fenster\r\nDateien\r\n");
    auto after = librarySnapshot();
    auto expected = before;
    expected["Einstellungen/Kategorien.ini"] = "Fenster\r\nDateien\r\n";
    EXPECT_EQ(after, expected);
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 2 Codes");
}

TEST_F(CategoryAdminTest, RemoveEverythingAsksAndEmptiesTheLibraryOnlyOnYes) {
    writeLibrary();
    startQuellhort();
    const auto before = librarySnapshot();
    // No answer is queued for this call, and it counts as No: the question appears and the library
    // and status text stay unchanged.
    command(kCmdRemoveEverything);  // answered No
    // "Nein" is the default button: Return alone empties nothing.
    expectOneMessage("Alle Kategorien und Codes entfernen",
                     Ansi("Möchten Sie wirklich alle Kategorien und Codes löschen?"),
                     ui::MessageIcon::Question, ui::MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(librarySnapshot(), before);
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 2 Codes");

    ui::testing::QueueAnswer(ui::Answer::Yes);
    command(kCmdRemoveEverything);
    // After Yes only an empty Kategorien.ini remains, while the Codes and Einstellungen folders
    // themselves are kept. Every remove command is disabled, and creating a category stays
    // possible.
    EXPECT_EQ(librarySnapshot(),
              (std::map<QString, QByteArray>{{"Einstellungen/Kategorien.ini", ""}}));
    EXPECT_TRUE(QFileInfo(path("Codes")).isDir());
    EXPECT_TRUE(QFileInfo(path("Einstellungen")).isDir());
    EXPECT_TRUE(treeItems(numbers::kLibraryTree).empty());
    EXPECT_EQ(ui::StatusText(0), "0 Kategorien, 0 Codes");
    for (int disabled : {kCmdRemoveCategory, kCmdRemoveCode, kCmdRemoveEverything}) {
        EXPECT_FALSE(ui::IsCommandEnabled(disabled)) << disabled;
    }
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdCreateCategory));
}

}  // namespace

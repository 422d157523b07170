/*
 * Drives the search window the way a user would, through the main window's controls. SetUp writes
 * a small library to disk and starts the program. Each test then types into a search field, clicks
 * or presses keys, and checks the window, its result list, the library tree and the viewer. The
 * helpers address controls by the numbers from ProgramNumbers and the search window's own
 * constants. openSearchFor has to run before any helper that works inside the search window,
 * because those helpers expect the window to exist.
 */
#include "support/LibraryWindowFixture.h"
#include "support/PlacedControls.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"

#include "SearchWindow.h"
#include "library/LibraryTree.h"
#include "viewer/Viewer.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>

using namespace testsupport;
using namespace library;

namespace {

// Rows of the result list are read as "Name|Kategorie" strings, so an empty category still leaves
// the bar, as in "Lose|".
class SearchWindowTest : public LibraryWindowFixture {
protected:
    // Two categories with a title listed twice under one and once under the other, a file no
    // index lists, files the search must pass over, one directly in Codes and one deeper down.
    void SetUp() override {
        // The base fixture's setup runs before any library file is written.
        LibraryWindowFixture::SetUp();
        // The index keeps Fenster before Andere, and the tree test below expects that order, not
        // an alphabetical one.
        writeLibraryFile("Einstellungen/Kategorien.ini", "Fenster\r\nAndere\r\n");
        // Doppelt is listed twice, so Fenster gets two tree items with that text, items 2 and 3.
        // Showing a result selects the first of them.
        writeLibraryFile("Einstellungen/Fenster.ini", "Zentrieren\r\nDoppelt\r\nDoppelt\r\n");
        writeLibraryFile("Einstellungen/Andere.ini", "Doppelt\r\n");
        // The text is written through Ansi, as the umlaut searches are, so the file and the search
        // text use the same encoding.
        writeLibraryFile("Codes/Fenster/Zentrieren.pb",
                         Ansi("; Fenster zentrieren\r\nOpenWindow(0, 0, 0, 200, 100, \"Größe\")"));
        writeLibraryFile("Codes/Fenster/Doppelt.pb", Ansi("; aus Fenster\r\nDebug \"ÜBERSICHT\""));
        // The title also exists under Fenster, so only the category column tells the two rows
        // apart.
        writeLibraryFile("Codes/Andere/Doppelt.pb", "; aus Andere");
        // The file lies in Codes but no index names it, so the search lists it while the tree has
        // no item for it.
        writeLibraryFile("Codes/Fenster/Ungelistet.pb", "; kein Eintrag");
        // Both this file and the next hold "OpenWindow", yet the "openwindow" case expects only
        // Zentrieren. The upper-case extension and the missing extension are therefore expected to
        // be passed over.
        writeLibraryFile("Codes/Fenster/Test.PB", "OpenWindow()");
        writeLibraryFile("Codes/Fenster/OhneEndung", "OpenWindow()");
        // The file lies directly in Codes, so its row carries an empty category.
        writeLibraryFile("Codes/Lose.pb", "; ohne Kategorie");
        // The file lies two levels down, so its category column shows the relative folder with a
        // backslash, "Tief\Unter".
        writeLibraryFile("Codes/Tief/Unter/Tiefer.pb", "; tief");
        // The program starts only after every file is in place.
        startQuellhort(false);
    }

    // The main field is cleared first so that text left from an earlier call does not stay in
    // front of the new text. The failing ASSERT ends only this helper, so callers also check that
    // the window exists when they depend on it.
    void openSearchFor(const std::string& text) {
        ui::SetText(numbers::kSearchField, "");
        type(numbers::kSearchField, text);
        click(numbers::kSearchButton);
        ASSERT_TRUE(ui::WindowExists(kSearchWindow));
    }
    // Searches by Return inside the open window rather than with its button. The field is cleared
    // first, just as openSearchFor does.
    void searchAgainFor(const std::string& text) {
        ui::SetText(kSearchWindowField, "");
        type(kSearchWindowField, text);
        returnIn(kSearchWindowField);
    }
    // For a w by h window, the field and a 100-wide button share the top 20 pixels, and the list
    // runs from y 20 to 40 above the bottom. The three 150-wide buttons sit 30 above the bottom,
    // 160 apart. At 500 by 400 they start at x 20, 180 and 340.
    void expectSearchLayout(int w, int h) {
        ExpectPlacedControls({{kSearchWindowField, 0, 0, w - 100, 20},
                              {kSearchWindowButton, w - 100, 0, 100, 20},
                              {kSearchResults, 0, 20, w, h - 60},
                              {kShowResultButton, w - 480, h - 30, 150, 20},
                              {kShowAndCloseButton, w - 320, h - 30, 150, 20},
                              {kCloseSearchButton, w - 160, h - 30, 150, 20}});
    }
    // Gives true only when both buttons are enabled, so EXPECT_FALSE on it only proves that at
    // least one is disabled.
    bool showButtonsEnabled() const {
        return ui::IsControlEnabled(kShowResultButton) && ui::IsControlEnabled(kShowAndCloseButton);
    }
    // Returns the index of the first row equal to the given text, or -1 when no row matches.
    int rowOf(const std::string& row) const {
        const std::vector<std::string> rows = listRows(kSearchResults);
        const auto found = std::find(rows.begin(), rows.end(), row);
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    void press(int control, const char* keys) {
        ui::testing::PressKey(control, keys);
        settle();
    }
    // ASSERT_GE stops here before SelectListRow could be handed -1 for a row that is missing.
    void selectRow(const std::string& row) {
        const int index = rowOf(row);
        ASSERT_GE(index, 0) << row;
        ui::testing::SelectListRow(kSearchResults, index);
        settle();
    }
};

TEST_F(SearchWindowTest, OpensFromTheMainSearchRowWithTheTextAsTyped) {
    // Only spaces: the main button stays disabled, and Return opens no window.
    type(numbers::kSearchField, "   ");
    EXPECT_FALSE(ui::IsControlEnabled(numbers::kSearchButton));
    returnIn(numbers::kSearchField);
    EXPECT_FALSE(ui::WindowExists(kSearchWindow));

    ui::SetText(numbers::kSearchField, "");
    type(numbers::kSearchField, " zentrieren ");
    EXPECT_TRUE(ui::IsControlEnabled(numbers::kSearchButton));
    click(numbers::kSearchButton);
    ASSERT_TRUE(ui::WindowExists(kSearchWindow));
    EXPECT_EQ(ui::WindowTitle(kSearchWindow), "Suchen");
    EXPECT_EQ(ui::WindowWidth(kSearchWindow), 500);
    EXPECT_EQ(ui::WindowHeight(kSearchWindow), 400);
    // The window is centred on window 0, and window 0 stays enabled, so the search window does not
    // block the main window.
    EXPECT_TRUE(isCentredOn(kSearchWindow, 0));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    expectSearchLayout(500, 400);
    EXPECT_EQ(ui::GetText(kSearchWindowButton), "Suchen");
    EXPECT_EQ(ui::GetText(kShowResultButton), "Anzeigen");
    EXPECT_EQ(ui::GetText(kShowAndCloseButton), Ansi("Anzeigen und schließen"));
    EXPECT_EQ(ui::GetText(kCloseSearchButton), Ansi("Schließen"));
    EXPECT_EQ(columnTitles(kSearchResults), (std::vector<std::string>{"Name", "Kategorie"}));
    // Two columns of 235 each, 470 of the window's 500.
    EXPECT_EQ(columnWidths(kSearchResults), (std::vector<int>{235, 235}));
    EXPECT_TRUE(ui::IsControlEnabled(kSearchWindowButton));
    // Both show buttons start disabled because no row is selected yet.
    EXPECT_FALSE(ui::IsControlEnabled(kShowResultButton));
    EXPECT_FALSE(ui::IsControlEnabled(kShowAndCloseButton));

    // The spaces belong to the text: no name and no line holds " zentrieren ".
    EXPECT_EQ(ui::GetText(kSearchWindowField), " zentrieren ");
    EXPECT_TRUE(listRows(kSearchResults).empty());

    // The close box does nothing; Return in the main field replaces the window.
    ui::testing::RequestClose(kSearchWindow);
    settle();
    ASSERT_TRUE(ui::WindowExists(kSearchWindow));
    // Text left in the window's own field is overwritten by the next search started from the main
    // field.
    ui::SetText(kSearchWindowField, "nicht mehr");
    ui::SetText(numbers::kSearchField, "zentrieren");
    returnIn(numbers::kSearchField);
    ASSERT_TRUE(ui::WindowExists(kSearchWindow));
    EXPECT_EQ(ui::GetText(kSearchWindowField), "zentrieren");
    EXPECT_EQ(listRows(kSearchResults), std::vector<std::string>{"Zentrieren|Fenster"});

    // Only this button, not the close box, removes the window.
    click(kCloseSearchButton);
    EXPECT_FALSE(ui::WindowExists(kSearchWindow));
}

TEST_F(SearchWindowTest, FollowsTheSizeOfEitherWindow) {
    openSearchFor("pb");
    // A size the user gives above the minimum is kept, and every control follows it.
    ui::testing::ResizeWindowByUser(kSearchWindow, 700, 520);
    settle();
    expectSearchLayout(700, 520);

    // A request of 100 by 100 is raised to 500 by 200, and the controls are laid out for that
    // size.
    ui::testing::ResizeWindowByUser(kSearchWindow, 100, 100);
    settle();
    EXPECT_EQ(ui::WindowWidth(kSearchWindow), 500);
    EXPECT_EQ(ui::WindowHeight(kSearchWindow), 200);
    expectSearchLayout(500, 200);

    // A resize of the main window also puts the search window's controls back in place.
    ui::ResizeControl(kSearchResults, -1, -1, 10, 10);
    ui::ResizeControl(kCloseSearchButton, 0, 0, -1, -1);
    ui::testing::ResizeWindowByUser(0, 900, 650);
    settle();
    // The search window keeps its own 500 by 200 and does not take the main window's 900 by 650.
    expectSearchLayout(500, 200);
}

TEST_F(SearchWindowTest, ListsEveryCodeFileWhoseNameOrLineHoldsTheText) {
    // No line holds "pb", so every row here matches on its file name with the .pb extension.
    // Test.PB and OhneEndung are still absent.
    openSearchFor("pb");
    // Expected order: the category folders Andere and Fenster, each with its files, then the file
    // directly in Codes, then the one two levels down.
    const std::vector<std::string> everyCode = {
        "Doppelt|Andere",     "Doppelt|Fenster", "Ungelistet|Fenster",
        "Zentrieren|Fenster", "Lose|",           "Tiefer|Tief\\Unter"};
    EXPECT_EQ(listRows(kSearchResults), everyCode);

    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    // "window" is found inside "OpenWindow(" but " window" is not, because no space comes before
    // it. "GRÖßE" and "übersicht" show that letter case is ignored for umlauts too. "kategorie"
    // and "tief" match lines of code, and "ungelistet" matches a name.
    const Case cases[] = {
        {".", everyCode},
        {"openwindow", {"Zentrieren|Fenster"}},  // Test.PB and a file without extension: never
        {"window", {"Zentrieren|Fenster"}},
        {" window", {}},
        {"ZENTRIEREN", {"Zentrieren|Fenster"}},
        {"GRÖßE", {"Zentrieren|Fenster"}},
        {"übersicht", {"Doppelt|Fenster"}},
        {"ungelistet", {"Ungelistet|Fenster"}},
        {"kategorie", {"Lose|"}},
        {"tief", {"Tiefer|Tief\\Unter"}},
        {"fehlt", {}},
    };
    // Each case is searched with a cleared field and Return in the search window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        searchAgainFor(Ansi(c.text));
        EXPECT_EQ(listRows(kSearchResults), c.rows);
    }

    // Only spaces: "Suchen" is disabled and Return does not search.
    searchAgainFor("tief");
    ui::SetText(kSearchWindowField, "");
    type(kSearchWindowField, "  ");
    EXPECT_FALSE(ui::IsControlEnabled(kSearchWindowButton));
    returnIn(kSearchWindowField);
    // The list still holds the earlier "tief" results.
    EXPECT_EQ(listRows(kSearchResults), std::vector<std::string>{"Tiefer|Tief\\Unter"});
    type(kSearchWindowField, "Doppelt");  // after the spaces: nothing matches
    click(kSearchWindowButton);
    EXPECT_TRUE(listRows(kSearchResults).empty());
    // With the spaces cleared away, the same word finds both Doppelt files.
    ui::SetText(kSearchWindowField, "");
    type(kSearchWindowField, "Doppelt");
    EXPECT_TRUE(ui::IsControlEnabled(kSearchWindowButton));
    click(kSearchWindowButton);
    EXPECT_EQ(listRows(kSearchResults),
              (std::vector<std::string>{"Doppelt|Andere", "Doppelt|Fenster"}));
}

TEST_F(SearchWindowTest, ShowButtonsFollowTheSelection) {
    openSearchFor("doppelt");
    EXPECT_FALSE(showButtonsEnabled());
    selectRow("Doppelt|Fenster");
    EXPECT_TRUE(showButtonsEnabled());
    // A new search by button drops the selection and disables both show buttons again.
    click(kSearchWindowButton);
    EXPECT_EQ(ui::SelectedListRow(kSearchResults), -1);
    EXPECT_FALSE(showButtonsEnabled());
    selectRow("Doppelt|Andere");
    EXPECT_TRUE(showButtonsEnabled());
    // A new search by Return in the field does the same.
    searchAgainFor("doppelt");
    EXPECT_FALSE(showButtonsEnabled());
}

TEST_F(SearchWindowTest, ShowsTheFirstItemWithTheNameAfterTheCategory) {
    // Items are given as "depth:text" in tree order, so Fenster's first Doppelt is item 2 and
    // Andere's Doppelt is item 5.
    ASSERT_EQ(treeItems(numbers::kLibraryTree),
              (std::vector<std::string>{"0:Fenster", "1:Zentrieren", "1:Doppelt", "1:Doppelt",
                                        "0:Andere", "1:Doppelt"}));
    openSearchFor("doppelt");
    selectRow("Doppelt|Fenster");
    click(kShowResultButton);
    EXPECT_TRUE(ui::WindowExists(kSearchWindow));
    // Item 2 is the first of Fenster's two Doppelt items, and its category, item 0, is expanded.
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 2);
    EXPECT_TRUE(ui::IsTreeItemExpanded(numbers::kLibraryTree, 0));
    EXPECT_EQ(viewerText(), Ansi("; aus Fenster\r\nDebug \"ÜBERSICHT\""));

    selectRow("Doppelt|Andere");
    click(kShowAndCloseButton);
    EXPECT_FALSE(ui::WindowExists(kSearchWindow));
    // Andere's Doppelt is item 5, under the category at item 4.
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 5);
    EXPECT_TRUE(ui::IsTreeItemExpanded(numbers::kLibraryTree, 4));
    EXPECT_EQ(viewerText(), "; aus Andere");
    // Results that are found in the tree show no message.
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

TEST_F(SearchWindowTest, ResultOutsideTheTreeSelectsNothingAndSaysSo) {
    struct Case {
        const char* row;
        int button;
        const char* text;
    };
    // Each row has a code file but no tree item: one unlisted, one without a category, one nested.
    // In the messages, '' stands around names, an empty category gives '''', and a nested one
    // keeps its backslash.
    const Case cases[] = {
        {"Ungelistet|Fenster", kShowResultButton,
         "Der Code ''Ungelistet'' (Kategorie ''Fenster'') ist im Bibliotheksbaum nicht "
         "enthalten.\rDie Codedatei ist in der Bibliothek nicht eingetragen."},
        {"Lose|", kShowAndCloseButton,
         "Der Code ''Lose'' (Kategorie '''') ist im Bibliotheksbaum nicht enthalten.\rDie "
         "Codedatei ist in der Bibliothek nicht eingetragen."},
        {"Tiefer|Tief\\Unter", kShowAndCloseButton,
         "Der Code ''Tiefer'' (Kategorie ''Tief\\Unter'') ist im Bibliotheksbaum nicht "
         "enthalten.\rDie Codedatei ist in der Bibliothek nicht eingetragen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The search is opened afresh for each case, because "Anzeigen und schließen" closes the
        // window.
        openSearchFor("pb");
        // Messages are cleared so that the size check counts only this case's message.
        ui::testing::ClearShownMessages();
        selectRow(c.row);
        click(c.button);
        ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
        const ui::testing::ShownMessage& shown = ui::testing::ShownMessages()[0];
        EXPECT_EQ(shown.title, "Suchen");
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.icon, ui::MessageIcon::Information);
        EXPECT_EQ(shown.buttons, ui::MessageButtons::Ok);
        // -1: no tree item is current after such a result.
        EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), -1);
        // "Anzeigen" keeps the list for another choice; "Anzeigen und schließen" closes it
        // first, and the message then stands over the main window.
        const bool staysOpen = c.button == kShowResultButton;
        EXPECT_EQ(ui::WindowExists(kSearchWindow), staysOpen);
        EXPECT_EQ(shown.owner, staysOpen ? kSearchWindow : numbers::kMainWindow);
    }
}

TEST_F(SearchWindowTest, IsWorkedFromTheKeyboard) {
    // "nirgends" matches nothing, so the list is empty and shows its placeholder.
    openSearchFor("nirgends");
    EXPECT_EQ(ui::ItemCount(kSearchResults), 0);
    EXPECT_EQ(ui::ListPlaceholder(kSearchResults), "Keine Treffer");
    // Down with no results stays in the field.
    press(kSearchWindowField, "Down");
    EXPECT_EQ(QApplication::focusWidget(), ui::ControlWidget(kSearchWindowField));

    searchAgainFor("doppelt");
    ASSERT_EQ(listRows(kSearchResults),
              (std::vector<std::string>{"Doppelt|Andere", "Doppelt|Fenster"}));
    // The first Down goes into the list and selects its first row.
    press(kSearchWindowField, "Down");
    EXPECT_EQ(QApplication::focusWidget(), ui::ControlWidget(kSearchResults));
    EXPECT_EQ(ui::SelectedListRow(kSearchResults), 0);
    EXPECT_TRUE(showButtonsEnabled());

    // Return and a double-click show a result as "Anzeigen" does, and the window stays.
    press(kSearchResults, "Return");
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 5);
    // The double-click on Fenster's row switches the current item back to 2.
    ui::testing::DoubleClickListRow(kSearchResults, rowOf("Doppelt|Fenster"));
    settle();
    EXPECT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 2);
    EXPECT_TRUE(ui::WindowExists(kSearchWindow));

    // Escape presses "Schließen".
    press(kSearchResults, "Escape");
    EXPECT_FALSE(ui::WindowExists(kSearchWindow));
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

TEST_F(SearchWindowTest, AShownResultMarksEveryHitInTheViewer) {
    // Far down a long code, the hits in three cases of letter, umlaut included.
    constexpr int kFillerLines = 150;
    std::string code;
    for (int line = 0; line < kFillerLines; ++line) {
        code += "; -\r\n";
    }
    const int start = kFillerLines * 5;
    // "Größe" begins after "; Fenster: " at start + 11. The second line begins at start + 18, so
    // "GRÖ" lies at start + 25 and the lower-case "grö" at start + 36. "GRÖSSE" matches "grö" in
    // its first three letters only.
    code += Ansi("; Fenster: Größe\r\nDebug \"GRÖSSE\" + \"größe\"\r\n");
    writeLibraryFile("Codes/Fenster/Zentrieren.pb", code);
    auto* viewer = qobject_cast<QsciScintilla*>(ui::ControlWidget(numbers::kViewer));
    ASSERT_NE(viewer, nullptr);

    openSearchFor(Ansi("grö"));
    selectRow("Zentrieren|Fenster");
    click(kShowResultButton);
    ASSERT_EQ(ui::CurrentTreeItem(numbers::kLibraryTree), 1);
    EXPECT_EQ(
        viewer::SearchHitMarks(numbers::kViewer),
        (std::vector<std::pair<int, int>>{{start + 11, 3}, {start + 25, 3}, {start + 36, 3}}));
    // The first hit is scrolled into view with the caret on it.
    const long caretLine =
        viewer->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                              viewer->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    EXPECT_EQ(caretLine, kFillerLines);
    const long firstShown = viewer->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    // A first visible line above 0 proves that the view scrolled down to the hit.
    EXPECT_GT(firstShown, 0);
    EXPECT_LE(firstShown, caretLine);
    EXPECT_LT(caretLine, firstShown + viewer->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));

    // F3 and Shift+F3 from either window go round the hits.
    const struct {
        int control;
        const char* keys;
        const char* selected;
    } steps[] = {
        {kSearchResults, "F3", "Grö"},
        {kSearchResults, "F3", "GRÖ"},
        {numbers::kViewer, "F3", "grö"},
        {numbers::kViewer, "F3", "Grö"},
        {numbers::kLibraryTree, "Shift+F3", "grö"},
        {kSearchResults, "Shift+F3", "GRÖ"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.keys) + " then " + step.selected);
        press(step.control, step.keys);
        EXPECT_EQ(viewer->selectedText(), QString::fromUtf8(step.selected));
    }

    // Another search shown on the code already shown marks its own hits.
    searchAgainFor("fenster");
    selectRow("Zentrieren|Fenster");
    click(kShowResultButton);
    EXPECT_EQ(viewer::SearchHitMarks(numbers::kViewer),
              (std::vector<std::pair<int, int>>{{start + 2, 7}}));

    // Another code takes the marks away, also when the first comes back.
    for (const int item : {2, 1}) {
        ui::testing::SelectTreeItem(numbers::kLibraryTree, item);
        settle();
        EXPECT_TRUE(viewer::SearchHitMarks(numbers::kViewer).empty()) << item;
    }
    // With no marks left, F3 selects nothing.
    press(numbers::kViewer, "F3");
    EXPECT_FALSE(viewer->hasSelectedText());
}

}  // namespace

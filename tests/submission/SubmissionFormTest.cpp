// The submission form through its real widgets: how it opens, when "Senden" is enabled, the
// length check, and "Abbrechen".

#include "SubmissionFixture.h"
#include "support/PlacedControls.h"

#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace submissiontest {
namespace {

using namespace submission;
using numbers::kMainWindow;

// The author is converted to 8-bit text, because the form's entries are compared as code-page
// bytes.
const FormEntries kEntries{text::Ansi("Jörg Müller"), "joerg@beispiel.de", "Fenster zentrieren"};

class SubmissionFormTest : public SubmissionFixture {};

TEST_F(SubmissionFormTest, OpensOverTheDisabledMainWindowWithEveryControlInPlace) {
    // The third category has non-ASCII characters, so the list is shown to take the 8-bit names
    // unchanged.
    startWithCategoryIndex(text::Ansi("Fenster\r\nDateien\r\nGrößen & Maße\r\n"));
    openForm();
    EXPECT_EQ(ui::WindowTitle(kFormWindow), "WinAPI-Code online einreichen");
    EXPECT_EQ(ui::WindowWidth(kFormWindow), 520);
    EXPECT_EQ(ui::WindowHeight(kFormWindow), 500);
    EXPECT_TRUE(isCentredOn(kFormWindow, kMainWindow));
    // While the form is open the main window is disabled and only the form accepts input.
    EXPECT_FALSE(ui::IsWindowEnabled(kMainWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kFormWindow));

    const int icon = ui::ImageWidth(numbers::kImageSubmitCode);
    // The image's real size feeds the expected frame of kFormImage, so its width must be known and
    // positive.
    ASSERT_GT(icon, 0);
    const char* notes =
        "Wichtig: Worauf Sie in Ihrem Code achten müssen:\r\t• Keine externe Dateien "
        "(Include-Dateien, Grafiken, Sounds u.ä.)\r\t• Explizit-Modus\r\t• Richtiges "
        "Einrücken\r\t• WinAPI-Verwendung\r\t• Maximal 51.200 Zeichen (50 KB)";
    // This guards the expected label: the bullets must convert to a byte of the code page rather
    // than being lost in the conversion.
    ASSERT_NE(text::Ansi(notes).find('\x95'), std::string::npos);
    // Each entry gives the control, x, y, width, height and text. The category list already shows
    // its first entry.
    testsupport::ExpectPlacedControls({
        {kFormFrame, 10, 10, 500, 450, ""},
        {kFormImage, 20, 30, icon, ui::ImageHeight(numbers::kImageSubmitCode), ""},
        {kAuthorLabel, 60, 30, 80, 20, "Autor:"},
        {kAuthorField, 150, 30, 350, 20, ""},
        {kEmailLabel, 60, 60, 80, 20, "E-Mail-Adresse:"},
        {kEmailField, 150, 60, 350, 20, ""},
        {kTitleLabel, 60, 90, 80, 20, "Titel:"},
        {kTitleField, 150, 90, 350, 20, ""},
        {kCategoryLabel, 60, 120, 80, 20, "Kategorie:"},
        {kCategoryList, 150, 120, 350, 20, "Fenster"},
        {kCodeLabel, 60, 150, 80, 20, "Code:"},
        {kNotesLabel, 150, 150, 350, 90, notes},
        {kCodeEditor, 150, 240, 350, 200, ""},
        {kSendButton, 300, 470, 100, 20, "Senden"},
        {kFormCancel, 410, 470, 100, 20, "Abbrechen"},
    });
    EXPECT_FALSE(ui::IsControlEnabled(kSendButton));
    EXPECT_TRUE(ui::IsControlEnabled(kFormCancel));
    // The editor works in eight-bit mode, matching the 8-bit text the form sends.
    EXPECT_EQ(viewer::ViewerTextMode(kCodeEditor), viewer::TextMode::EightBit);

    // Every category of the index, unchanged and in file order, the first one chosen.
    EXPECT_EQ(ui::ComboIndex(kCategoryList), 0);
    std::vector<std::string> categories;
    for (int i = 0; i < ui::ItemCount(kCategoryList); ++i) {
        // Choosing each index in turn makes the combo's current text that item, which GetText then
        // reads.
        ui::testing::ChooseComboEntry(kCategoryList, i);
        categories.push_back(ui::GetText(kCategoryList));
    }
    EXPECT_EQ(categories,
              (std::vector<std::string>{"Fenster", "Dateien", text::Ansi("Größen & Maße")}));
}

TEST_F(SubmissionFormTest, WithAnEmptyCategoryIndexTheListIsEmpty) {
    startWithCategoryIndex("");
    openForm();
    EXPECT_EQ(ui::ItemCount(kCategoryList), 0);
    // An empty index leaves no item chosen, so the index is -1 and the text is empty.
    EXPECT_EQ(ui::ComboIndex(kCategoryList), -1);
    EXPECT_EQ(ui::GetText(kCategoryList), "");
}

TEST_F(SubmissionFormTest, SendenIsEnabledExactlyWhenTheCodeHoldsMoreThanSpaces) {
    startWithCategoryIndex("Fenster\r\n");
    openForm();
    const struct {
        const char* typed;
        const char* code;
        bool enabled;
    } cases[] = {
        {"   ", "   ", false},    {"\r", "\r\n", true}, {"\t", "\t", true},
        {"  x  ", "  x  ", true}, {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        viewer::SetViewerText(kCodeEditor, "Debug 1");
        settle();
        // Each case starts with Senden enabled, so a disabled result proves the case itself
        // disabled it.
        ASSERT_TRUE(ui::IsControlEnabled(kSendButton));
        viewer::SetViewerText(kCodeEditor, "");
        type(kCodeEditor, c.typed);
        EXPECT_EQ(ui::GetText(kCodeEditor), c.code);
        EXPECT_EQ(ui::IsControlEnabled(kSendButton), c.enabled);
    }
}

TEST_F(SubmissionFormTest, ACodeOfMoreThan51200CharactersIsRefusedAndTheFormStays) {
    startWithCategoryIndex("Fenster\r\n");
    openForm();
    // 51,201 characters is one over the limit.
    fillForm(kEntries, CodeOfLength(51201));
    // The entries are captured before the click, so the refused form can be shown unchanged.
    const std::vector<std::string> entered = formState();
    click(kSendButton);
    expectMessages({TooLongCodeMessage()});
    EXPECT_FALSE(ui::WindowExists(kProgressWindow));
    EXPECT_FALSE(IsUploadRunning());
    EXPECT_TRUE(ui::IsWindowEnabled(kFormWindow));
    EXPECT_EQ(formState(), entered);

    // One character less passes the check; the progress window opens and the upload starts.
    viewer::SetViewerText(kCodeEditor, CodeOfLength(51200));
    ui::testing::ClearShownMessages();
    bool progressShown = false;
    // The progress window may already be closed when the wait ends, so its appearance is latched
    // on every turn.
    sendAndWait([&] { progressShown = progressShown || ui::WindowExists(kProgressWindow); });
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
    // Nothing listens at the port SetUp chose, so the upload ends in a single error box. That box
    // only shows an upload was attempted.
    EXPECT_EQ(ui::testing::ShownMessages()[0].title, "Fehler");
}

TEST_F(SubmissionFormTest, AbbrechenDiscardsTheEntriesAndTheFormOpensEmptyAgain) {
    startWithCategoryIndex("Fenster\r\nDateien\r\n");
    openForm();
    fillForm(kEntries, "Debug 1");
    ui::testing::ChooseComboEntry(kCategoryList, 1);
    click(kFormCancel);
    EXPECT_FALSE(ui::WindowExists(kFormWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kMainWindow));
    // Cancelling shows no message box.
    EXPECT_TRUE(ui::testing::ShownMessages().empty());

    openForm();
    // The reopened form has empty fields and the first category again, with nothing kept from
    // before.
    EXPECT_EQ(formState(), (std::vector<std::string>{"", "", "", "Fenster", ""}));
    EXPECT_FALSE(ui::IsControlEnabled(kSendButton));

    // Escape in a field is "Abbrechen" too; Return does not send while "Senden" is disabled.
    fillForm(kEntries, " ");
    // The code is a single space, so Senden is disabled and Return must leave the form open.
    ui::testing::PressKey(kTitleField, "Return");
    settle();
    EXPECT_TRUE(ui::WindowExists(kFormWindow));
    ui::testing::PressKey(kTitleField, "Escape");
    settle();
    EXPECT_FALSE(ui::WindowExists(kFormWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kMainWindow));
}

TEST_F(SubmissionFormTest, TheCodeEditorKeepsItsOwnContextMenu) {
    startWithCategoryIndex("Fenster\r\n");
    openForm();
    ui::testing::RightClickControl(kCodeEditor);
    settle();
    // The right click should open the editor's own menu as the active popup. It is closed so it
    // does not stay open into the next steps.
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_NE(menu, nullptr);
    if (menu != nullptr) {
        menu->close();
    }
}

}  // namespace
}  // namespace submissiontest

// What the form's fields and code editor hold, typed or pasted, against the bytes the real
// server receives: one line of Windows-1252 text per field, the code in Windows-1252, and what
// the user sees is what is sent.

#include "SubmissionFixture.h"

#include "RemoteName.h"
#include "SubmissionControls.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace submissiontest {
namespace {

using namespace submission;

ui::testing::ShownMessage successMessage() {
    return UploadMessage("WinAPI-Code senden",
                         "Ihr Code wurde erfolgreich gesendet.\rVielen Dank für Ihre Mitarbeit.",
                         ui::MessageIcon::Information);
}

class SubmissionTextTest : public SubmissionFixture {};

TEST_F(SubmissionTextTest, TheFormHoldsAndSendsExactlyTheTextItShows) {
    startWithCategoryIndex("Fenster\r\n");
    startRealServer();
    enum class How { Type, Paste };
    struct Case {
        const char* what;
        int control;
        How how;
        std::string utf8;   // what the user types or pastes
        std::string shown;  // what the control shows then, in UTF-8
    };
    // Characters missing from the code page become one '?' each, a line break in a field cuts the
    // text at the first break, and control characters are dropped. The editor keeps its line
    // breaks and stores a lone LF as CR LF.
    const std::vector<Case> cases = {
        {"characters outside the code page, typed", kAuthorField, How::Type, "Jörg → 日 😀 Ω",
         "Jörg ? ? ? ?"},
        {"characters outside the code page, pasted", kEmailField, How::Paste, "ω@例え.jp",
         "?@??.jp"},
        {"the code page's own characters", kTitleField, How::Paste, "„Grüße“ • € … ™ Ÿ",
         "„Grüße“ • € … ™ Ÿ"},
        {"a pasted trailer line", kAuthorField, How::Paste, "Ada\r\n;Kategorie: Fake", "Ada"},
        {"a pasted LF and CR", kTitleField, How::Paste, "Fenster\nzentrieren\rneu", "Fenster"},
        {"control characters", kEmailField, How::Paste,
         std::string("a\t@\x01\x1f"
                     "b\0.de",
                     10),
         "a@b.de"},
        {"the editor, typed", kCodeEditor, How::Type, "Debug \"日\"", "Debug \"?\""},
        {"the editor, pasted", kCodeEditor, How::Paste, "a → b\nc 😀\r\n", "a ? b\r\nc ?\r\n"},
    };
    int second = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sends one second later, so every upload gets its own remote name and none
        // overwrites another.
        const QDateTime time = kUploadTime.addSecs(++second);
        setUploadTime(time);
        ui::testing::ClearShownMessages();
        openForm();
        if (c.control != kCodeEditor) {
            // Senden needs code, so the field cases put a fixed code in first.
            viewer::SetViewerText(kCodeEditor, "Debug 1");
        }
        if (c.how == How::Type) {
            typeUnicode(c.control, c.utf8);
        } else {
            pasteText(c.control, c.utf8);
        }
        EXPECT_EQ(shownText(c.control), c.shown);
        const std::string ansi = text::Utf8ToAnsi(c.shown);
        // The control's 8-bit text must be exactly the shown text converted, so what the user sees
        // is what is sent.
        EXPECT_EQ(ui::GetText(c.control), ansi);

        // Only the tested field gets its text in the trailer. The other fields stay empty, and
        // Fenster is the only category in the index.
        std::array<std::string, 4> trailer = {"", "", "", "Fenster"};
        const std::array<int, 3> fields = {kAuthorField, kEmailField, kTitleField};
        const auto field = std::find(fields.begin(), fields.end(), c.control);
        if (field != fields.end()) {
            trailer[static_cast<std::size_t>(field - fields.begin())] = ansi;
        }
        const std::string code = c.control == kCodeEditor ? ansi : "Debug 1";
        sendAndWait();
        expectMessages({successMessage()});
        // The stored file is the code followed by one CR LF line per entry, so the trailer starts
        // on a new line even when the code has no final break.
        EXPECT_EQ(storedFile(QString::fromStdString(RemoteFileName(time))),
                  Bytes(code + "\r\n;Autor: " + trailer[0] + "\r\n;E-Mail-Adresse: " + trailer[1] +
                        "\r\n;Titel: " + trailer[2] + "\r\n;Kategorie: " + trailer[3] + "\r\n"));
    }
}

TEST_F(SubmissionTextTest, TheLengthCheckCountsTheCharactersAsShown) {
    startWithCategoryIndex("Fenster\r\n");
    startRealServer();
    // An emoji is two UTF-16 units and four UTF-8 bytes, but one "?" in the editor.
    openForm();
    // 51,199 characters plus one emoji make exactly 51,200, the limit, because the editor holds
    // the emoji as one '?'.
    fillForm({"", "", ""}, CodeOfLength(51199));
    pasteText(kCodeEditor, "😀");
    EXPECT_EQ(viewer::ViewerTextLength(kCodeEditor), 51200);
    const std::string code = ui::GetText(kCodeEditor);
    // CodeOfLength's characters all belong to the code page and include no '?', so exactly one '?'
    // means the emoji became a single character.
    EXPECT_EQ(std::count(code.begin(), code.end(), '?'), 1);
    sendAndWait();
    expectMessages({successMessage()});
    EXPECT_EQ(storedFile(kRemoteName),
              Bytes(code + "\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: \r\n;Kategorie: "
                           "Fenster\r\n"));

    // One more is one too many.
    ui::testing::ClearShownMessages();
    openForm();
    fillForm({"", "", ""}, CodeOfLength(51200));
    pasteText(kCodeEditor, "日");
    // One character over the limit, at 51,201, is refused before any progress window opens.
    EXPECT_EQ(viewer::ViewerTextLength(kCodeEditor), 51201);
    click(kSendButton);
    expectMessages({TooLongCodeMessage()});
    EXPECT_FALSE(ui::WindowExists(kProgressWindow));
}

}  // namespace
}  // namespace submissiontest

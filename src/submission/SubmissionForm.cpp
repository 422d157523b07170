// The form (window 2) and the progress window (window 3): how they open, and the events of
// their controls.

#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"
#include "common/ui/FieldRules.h"
#include "common/ui/Images.h"
#include "common/ui/Keys.h"
#include "common/ui/Windows.h"
#include "library/LibraryDialogs.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <string>

namespace submission {
namespace {

using numbers::kImageSubmitCode;
using numbers::kMainWindow;

// Both windows open with these flags: the form names the main window as its parent, and the
// progress window names the form.
constexpr unsigned kDialogFlags = ui::kWindowOwned | ui::kWindowNoClose | ui::kWindowCentered;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 20;

// Lines are separated by a bare CR, and the UTF-8 text goes through text::Ansi like every caption
// with umlauts here. The last line restates kMaxCodeLength, so the two must change together.
std::string notesText() {
    return text::Ansi(
        "Wichtig: Worauf Sie in Ihrem Code achten müssen:\r"
        "\t• Keine externe Dateien (Include-Dateien, Grafiken, Sounds u.ä.)\r"
        "\t• Explizit-Modus\r"
        "\t• Richtiges Einrücken\r"
        "\t• WinAPI-Verwendung\r"
        "\t• Maximal 51.200 Zeichen (50 KB)");
}

// Each field's text becomes one line of the submission file, in Windows-1252: the field holds
// exactly that, so that what the user sees is what is sent and no entry adds a line.
void createTextRow(int label, int field, int y, const std::string& caption) {
    // The label starts at x 60 and the field at x 150, 350 wide, so in the 520-wide form the field
    // ends 20 pixels from the edge, inside the frame.
    ui::CreateLabel(label, 60, y, 80, 20, caption);
    ui::CreateStringField(field, 150, y, 350, 20, "", ui::kAnsiLine);
}

void openProgressWindow() {
    constexpr int w = kProgressWidth;
    constexpr int h = kProgressHeight;
    // When the window cannot open, nothing else happens: the form stays enabled and no upload
    // starts.
    if (!ui::OpenWindow(kProgressWindow, w, h, "WinAPI-Code senden", kDialogFlags, kFormWindow)) {
        return;
    }
    // With w 500 and h 140 the frame is 480 by 90, which leaves 50 pixels below it for the Cancel
    // button at y 110.
    ui::CreateFrame(kProgressFrame, 10, 10, w - 20, h - 50, "Fortschritt");
    ui::CreateImage(kProgressImage, 20, 30, 0, 0, kImageSubmitCode);
    ui::CreateLabel(kWaitLabel, 60, 30, w - 30, 20,
                    text::Ansi("Bitte warten Sie, bis Ihr Code vollständig gesendet wurde."));
    ui::CreateLabel(kSizeLabel, 60, 50, w - 30, 20, text::Ansi("Größe: 0 Bytes"));
    // The range stays empty until runUpload knows the file's size and sets it from 0 to that size.
    ui::CreateProgressBar(kProgressBar, 60, 70, w - 120, 20, 0, 0);
    // The bar spans x 60 to 440, so the percent label at x 450 to 480 sits just right of it.
    ui::CreateLabel(kPercentLabel, w - 50, 70, 30, 20, "0 %", ui::kRightAligned);
    ui::CreateButton(kProgressCancel, w - 110, h - 30, kButtonWidth, kButtonHeight, "Abbrechen");
    ui::SetEscapeButton(kProgressWindow, kProgressCancel);
    // The form is disabled, not closed: the worker still reads its entries and saves the editor's
    // text from it while writing the file.
    ui::DisableWindow(kFormWindow, true);
    // Started last, once every control the worker updates exists: the size label, the bar and the
    // percent label.
    StartUploadWorker();
}

void sendCode() {
    // A second click queued before the form was disabled must not start a second upload.
    if (ui::WindowExists(kProgressWindow)) {
        return;
    }
    // The limit is inclusive: 51200 characters pass, while 51201 bring up the warning and leave
    // the form as it is.
    if (viewer::ViewerTextLength(kCodeEditor) > kMaxCodeLength) {
        ui::MessageBox("Fehler",
                       text::Ansi("Die Anzahl der Zeichen wurde überschritten.\rSie können nur "
                                  "maximal 51.200 Zeichen eingeben."),
                       ui::MessageIcon::Warning, ui::MessageButtons::Ok);
        return;
    }
    openProgressWindow();
}

}  // namespace

void OpenSubmissionForm() {
    constexpr int w = kFormWidth;
    constexpr int h = kFormHeight;
    if (!ui::OpenWindow(kFormWindow, w, h, "WinAPI-Code online einreichen", kDialogFlags,
                        kMainWindow)) {
        // A form that fails to open returns before any control is created, so the main window
        // stays usable.
        return;
    }
    // With w 520 and h 500 the frame is 500 by 450, and both buttons sit at y 470: Send spans x
    // 300 to 400, Cancel x 410 to 510.
    ui::CreateFrame(kFormFrame, 10, 10, w - 20, h - 50, "");
    ui::CreateImage(kFormImage, 20, 30, 0, 0, kImageSubmitCode);
    createTextRow(kAuthorLabel, kAuthorField, 30, "Autor:");
    createTextRow(kEmailLabel, kEmailField, 60, "E-Mail-Adresse:");
    createTextRow(kTitleLabel, kTitleField, 90, "Titel:");
    ui::CreateLabel(kCategoryLabel, 60, 120, 80, 20, "Kategorie:");
    ui::CreateComboBox(kCategoryList, 150, 120, 350, 20);
    ui::CreateLabel(kCodeLabel, 60, 150, 80, 20, "Code:");
    ui::CreateLabel(kNotesLabel, 150, 150, w - 170, 90, notesText(), ui::kWrap);
    viewer::CreateCodeViewer(kCodeEditor, 150, 240, w - 170, 200, viewer::kHighlighterFile);
    ui::CreateButton(kSendButton, w - 220, h - 30, kButtonWidth, kButtonHeight, "Senden");
    ui::CreateButton(kFormCancel, w - 110, h - 30, kButtonWidth, kButtonHeight, "Abbrechen");
    // The code editor keeps Return and Escape for itself.
    ui::SetReturnButton(kFormWindow, kSendButton);
    ui::SetEscapeButton(kFormWindow, kFormCancel);
    // Send starts disabled because the editor starts empty; each editor event re-evaluates it
    // through ui::EnableIfFilled.
    ui::DisableControl(kSendButton, true);
    library::FillCategoryChoice(kCategoryList);
    ui::DisableWindow(kMainWindow, true);
}

// Routes the control events of both windows; any other number falls through to default and is
// ignored.
void HandleControl(const ui::Event& event) {
    switch (event.number) {
        case kCodeEditor:
            ui::EnableIfFilled(kCodeEditor, kSendButton);
            break;
        case kSendButton:
            sendCode();
            break;
        case kFormCancel:
            // After a successful upload, the form is closed instead through the close flag the
            // worker sets.
            ui::CloseDialog(kFormWindow, kMainWindow);
            break;
        case kProgressCancel:
            // Escape reaches this case as well, since the progress window maps it to this button.
            AbortUpload();
            break;
        default:
            break;
    }
}

}  // namespace submission

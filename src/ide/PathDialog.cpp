// Locating the editor: the path dialog of the first start (window 1), which proposes the
// desktop's program for ".pb" files, and choosing the executable by hand (command 15).

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/FileAssociation.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"
#include "ide/Ide.h"

#include <QFileInfo>

#include <optional>
#include <string>

namespace ide {
namespace {

using numbers::kMainWindow;

constexpr int kDialogWidth = 500;
constexpr int kDialogHeight = 250;

// Control numbers inside the path dialog; HandleControl tells the buttons apart by them.
constexpr int kBanner = 101;
constexpr int kFirstStartText = 102;
constexpr int kSettingText = 103;
constexpr int kCheckText = 104;
constexpr int kManualText = 105;
constexpr int kCancelText = 106;
constexpr int kConsequenceText = 107;
constexpr int kPathLabel = 108;
constexpr int kPathField = 109;
constexpr int kChooseButton = 110;
constexpr int kSaveButton = 111;
constexpr int kCancelButton = 112;

// Closes the path dialog, naming the main window, and returns answer unchanged, so each closing
// button ends in a single return.
PathDialogAnswer closePathDialog(PathDialogAnswer answer) {
    ui::CloseDialog(kPathDialogWindow, kMainWindow);
    return answer;
}

}  // namespace

// Builds the path dialog's labels, path field and buttons and returns at once; the buttons are
// answered later through HandleControl. If the window cannot be opened, nothing is created and the
// main window is not disabled.
void ShowPathSetupDialog() {
    if (!ui::OpenWindow(kPathDialogWindow, kDialogWidth, kDialogHeight, "Pfadeinstellung",
                        ui::kWindowOwned | ui::kWindowNoClose | ui::kWindowCentered, kMainWindow)) {
        return;
    }
    // Labels span the dialog less a 10-pixel margin on each side: 500 - 20 = 480.
    constexpr int kTextWidth = kDialogWidth - 20;
    ui::CreateImage(kBanner, 0, 0, 0, 0, numbers::kImageBanner);
    ui::CreateLabel(kFirstStartText, 10, 60, kTextWidth, 20,
                    text::Ansi("Die Anwendung wurde zum ersten Mal ausgeführt."), ui::kWrap);
    ui::CreateLabel(kSettingText, 10, 80, kTextWidth, 30,
                    text::Ansi("Um einen ausgewählten Code in dieser Anwendung mit dem Editor "
                               "''PureBasic'' öffnen zu können, muss zuerst eine Einstellung "
                               "vorgenommen werden."),
                    ui::kWrap);
    ui::CreateLabel(kCheckText, 10, 110, kTextWidth, 20,
                    text::Ansi("Überprüfen Sie bitte, ob der angegebene Pfad zum Editor korrekt "
                               "ist."),
                    ui::kWrap);
    ui::CreateLabel(kManualText, 10, 130, kTextWidth, 20,
                    text::Ansi("Falls der Pfad nicht korrekt ist, wählen Sie das Editor-Programm "
                               "manuell aus."),
                    ui::kWrap);
    ui::CreateLabel(kCancelText, 10, 150, kTextWidth, 20,
                    text::Ansi("Sie können aber auch diese Konfiguration abbrechen."), ui::kWrap);
    ui::CreateLabel(kConsequenceText, 10, 170, kTextWidth, 20,
                    text::Ansi("Beim Abbrechen dieser Konfiguration wird jedoch die Funktion "
                               "''Code in PureBasic öffnen'' deaktiviert."),
                    ui::kWrap);
    ui::CreateLabel(kPathLabel, 10, 190, 100, 20, "Pfad:");
    // The desktop's program for ".pb" files is proposed in a read-only field, so the user can
    // change it only through the choose button.
    const std::string proposal = platform::FindAssociatedProgram("pb");
    ui::CreateStringField(kPathField, 100, 190, 280, 20, proposal, ui::kReadOnly | ui::kSunkenEdge);
    ui::CreateButton(kChooseButton, kDialogWidth - 110, 190, 100, 20, text::Ansi("Auswählen"));
    ui::CreateButton(kSaveButton, kDialogWidth - 220, 220, 100, 20, "Speichern");
    ui::CreateButton(kCancelButton, kDialogWidth - 110, 220, 100, 20, "Abbrechen");
    // With no proposal, Save stays disabled until ChooseIdeExecutable puts a path into the field.
    ui::DisableControl(kSaveButton, proposal.empty());
    ui::DrawBannerCaption(kBanner, numbers::kImageBanner, "Herzlich Willkommen",
                          numbers::kCaptionFont);
    // The main window takes no input while the dialog is open.
    ui::DisableWindow(kMainWindow, true);
}

// Asks for the editor executable in a file dialog. Cancelling gives nullopt, and so does a name
// that is no regular file on disk, after an error box. While the path dialog is open, the pick
// only goes into its field and enables Save, and nullopt is returned. Otherwise the chosen path is
// returned for the caller to store.
std::optional<std::string> ChooseIdeExecutable() {
    const std::string chosen = ui::OpenFileDialog(text::Ansi("PureBasic-Editor auswählen"),
                                                  "PureBasic", "Executable-Dateien|PureBasic");
    if (chosen.empty()) {
        return std::nullopt;
    }
    // The name is checked in its disk-path form, so a folder or a missing file is refused here,
    // before it can reach the field or the caller.
    if (!QFileInfo(text::DiskPath(chosen)).isFile()) {
        ui::MessageBox("Fehler", "Die von Ihnen angegebene Datei konnte nicht gefunden werden.",
                       ui::MessageIcon::Error, ui::MessageButtons::Ok);
        return std::nullopt;
    }
    if (ui::WindowExists(kPathDialogWindow)) {
        // PBPfad changes only with "Speichern".
        ui::SetText(kPathField, chosen);
        ui::DisableControl(kSaveButton, false);
        return std::nullopt;
    }
    return chosen;
}

// Answers a control event of the path dialog. Save closes it with the field's text, Cancel closes
// it with an empty path, and Choose may fill the field and leaves it open. Choose and unknown
// controls give nullopt.
std::optional<PathDialogAnswer> HandleControl(const ui::Event& event) {
    switch (event.number) {
        case kChooseButton:
            ChooseIdeExecutable();  // the pick goes into the path field
            break;
        case kSaveButton:
            return closePathDialog({PathDialogAnswer::Button::Save, ui::GetText(kPathField)});
        case kCancelButton:
            return closePathDialog({PathDialogAnswer::Button::Cancel, {}});
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace ide

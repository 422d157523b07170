/*
 * Builds the two category dialogs, carries out what their buttons do against the category store,
 * and then redraws the library tree. Each Open function returns at once when its window cannot be
 * opened. Otherwise it builds the controls, sets the action button's first state and disables the
 * main window. CreateCategory and RemoveCategory run later, from control events, and read the open
 * dialog's controls. RemoveEverything needs no dialog and asks through a message box instead.
 */
#include "CategoryAdmin.h"

#include "DialogParts.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"
#include "library/CategoryStore.h"
#include "library/LibraryTree.h"
#include "library/NameCheck.h"

#include <string>

namespace library {
namespace {

constexpr int kDialogWidth = 370;
constexpr int kDialogHeight = 110;

// The frame, the icon and the label before the one field of both dialogs.
void createDialogHead(int frame, int iconImage, const std::string& label) {
    CreateDialogFrame(frame, kDialogWidth, kDialogHeight, iconImage);
    // The label takes number frame + 2 because CreateDialogFrame gives frame + 1 to the icon. For
    // example, frame 401 gives label 403, which is kCreateCategoryLabel, and frame 501 gives
    // kRemoveCategoryLabel.
    ui::CreateLabel(frame + 2, 60, 30, 80, 20, label);
}

// Warnings for refused names always carry the create dialog's title, and only CreateCategory calls
// this.
void refuseName(const std::string& text) {
    ui::MessageBox("Kategorie erstellen", text, ui::MessageIcon::Warning, ui::MessageButtons::Ok);
}

}  // namespace

void OpenCreateCategoryDialog() {
    if (!OpenAdminDialog(kCreateCategoryWindow, kDialogWidth, kDialogHeight, "Kategorie erstellen",
                         numbers::kMainWindow)) {
        return;
    }
    createDialogHead(kCreateCategoryFrame, numbers::kImageCreateCategory, "Name:");
    ui::CreateStringField(kCategoryNameField, 150, 30, 200, 20, "");
    CreateDialogButtons(kCreateCategoryButton, kCreateCategoryCancel, kDialogWidth, kDialogHeight,
                        "Erstellen");
    // The button stays disabled until the name field's events enable it, which happens once the
    // field is filled.
    ui::DisableControl(kCreateCategoryButton, true);
    ui::SetFocus(kCategoryNameField);
    // The main window is disabled only after the dialog is built, so an open that failed above
    // leaves it usable.
    ui::DisableWindow(numbers::kMainWindow, true);
}

bool CreateCategory() {
    const std::string name = ui::GetText(kCategoryNameField);
    // The name is taken exactly as typed, spaces included, and StoreCategory decides. Both
    // refusals return false before the tree is refreshed, which keeps the dialog open.
    switch (StoreCategory(name)) {
        case StoreCategoryResult::Stored:
            break;
        case StoreCategoryResult::UnsafeName:
            refuseName("Die Kategorie ''" + name + "'' kann nicht erstellt werden.\r" +
                       NameProblemText(CheckCategoryName(name)));
            return false;
        case StoreCategoryResult::AlreadyListed:
            refuseName(
                "Die Kategorie ''" + name +
                text::Ansi("'' ist bereits vorhanden.\rBitte wählen Sie einen anderen Namen."));
            return false;
        // This result shows an error but then falls through like Stored: the tree is refreshed and
        // true closes the dialog.
        case StoreCategoryResult::NotListed:
            ui::MessageBox("Kategorie erstellen",
                           "Die Kategorie ''" + name +
                               "'' konnte nicht in die Liste der Kategorien eingetragen werden.",
                           ui::MessageIcon::Error, ui::MessageButtons::Ok);
            break;
    }
    RefreshLibraryTree();
    return true;
}

void OpenRemoveCategoryDialog() {
    if (!OpenAdminDialog(kRemoveCategoryWindow, kDialogWidth, kDialogHeight, "Kategorie entfernen",
                         numbers::kMainWindow)) {
        return;
    }
    createDialogHead(kRemoveCategoryFrame, numbers::kImageRemoveCategory, "Kategorie:");
    ui::CreateComboBox(kCategoryChoice, 150, 30, 200, 20);
    FillCategoryChoice(kCategoryChoice);
    CreateDialogButtons(kRemoveCategoryButton, kRemoveCategoryCancel, kDialogWidth, kDialogHeight,
                        "Entfernen");
    // With no categories listed the combo box is empty and the button stays disabled. Otherwise
    // FillCategoryChoice has already chosen the first entry.
    ui::DisableControl(kRemoveCategoryButton, ui::ItemCount(kCategoryChoice) == 0);
    ui::DisableWindow(numbers::kMainWindow, true);
}

void RemoveCategory() {
    // A negative index means no entry is chosen; then nothing is removed and the tree is not
    // redrawn.
    if (ui::ComboIndex(kCategoryChoice) < 0) {
        return;
    }
    const std::string name = ui::GetText(kCategoryChoice);
    if (!DeleteCategory(name)) {
        ui::MessageBox("Kategorie entfernen",
                       "Die Kategorie ''" + name +
                           "'' konnte nicht aus der Liste der Kategorien entfernt werden.",
                       ui::MessageIcon::Error, ui::MessageButtons::Ok);
    }
    // The tree is redrawn whether or not DeleteCategory succeeded.
    RefreshLibraryTree();
}

void RemoveEverything() {
    const ui::Answer answer =
        ui::MessageBox("Alle Kategorien und Codes entfernen",
                       text::Ansi("Möchten Sie wirklich alle Kategorien und Codes löschen?"),
                       ui::MessageIcon::Question, ui::MessageButtons::YesNoDefaultNo);
    // Anything but Yes cancels, and No is the default button.
    if (answer != ui::Answer::Yes) {
        return;
    }
    // On failure the tree is not refreshed, which matches the message that the library stays
    // unchanged.
    if (!EmptyLibrary()) {
        ui::MessageBox("Alle Kategorien und Codes entfernen",
                       text::Ansi("Die Kategorien und Codes konnten nicht entfernt "
                                  "werden.\rDie Bibliothek bleibt unverändert."),
                       ui::MessageIcon::Error, ui::MessageButtons::Ok);
        return;
    }
    RefreshLibraryTree();
}

}  // namespace library

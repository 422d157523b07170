/*
 * Builds the three code dialogs and performs what their buttons do. The add dialog collects a
 * title, a category from the category index, the code text and a two-column list of command links.
 * The link dialog only appends rows to that list. AddCode reads everything back from the controls
 * and hands it to StoreCode. The removal dialog shows the library as a tree, and RemoveCode
 * deletes the code current in it. A successful change ends with RefreshLibraryTree so the main
 * tree shows it.
 */
#include "CodeAdmin.h"

#include "DialogParts.h"
#include "TreeFilling.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/FieldRules.h"
#include "common/ui/Windows.h"
#include "library/CodeStore.h"
#include "library/LibraryTree.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace library {
namespace {

constexpr int kButtonWidth = 100;
constexpr int kRowHeight = 20;

// The captions used more than once, converted to ANSI text once.
const std::string& addCodeTitle() {
    // A function-local static is converted on first use only and lives until exit, so the returned
    // reference stays valid.
    static const std::string title = text::Ansi("Code hinzufügen");
    return title;
}

const std::string& addCaption() {
    static const std::string caption = text::Ansi("Hinzufügen");
    return caption;
}

// Warnings of AddCode, shown under the add dialog's title.
void refuse(const std::string& text) {
    ui::MessageBox(addCodeTitle(), text, ui::MessageIcon::Warning, ui::MessageButtons::Ok);
}

// True only when the user answers Yes.
bool confirmReplace(const std::string& category, const std::string& title) {
    return ui::MessageBox(addCodeTitle(),
                          "Der Code ''" + title + "'' ist in der Kategorie ''" + category +
                              text::Ansi("'' bereits vorhanden.\rMöchten Sie ihn ersetzen?"),
                          ui::MessageIcon::Question, ui::MessageButtons::YesNo) == ui::Answer::Yes;
}

void reportUnsaved(const std::string& title) {
    ui::MessageBox(addCodeTitle(),
                   "Der Code ''" + title +
                       text::Ansi("'' konnte nicht gespeichert werden.\rDie Bibliothek "
                                  "bleibt unverändert."),
                   ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

// Reads kLinkList back row by row in the order shown, with column 0 as the command and column 1 as
// the link. An empty list gives no links.
std::vector<CommandLink> listedLinks() {
    std::vector<CommandLink> links;
    const int rows = ui::ItemCount(kLinkList);
    for (int row = 0; row < rows; ++row) {
        links.push_back({ui::ListCellText(kLinkList, row, 0), ui::ListCellText(kLinkList, row, 1)});
    }
    return links;
}

}  // namespace

void OpenAddCodeDialog() {
    constexpr int w = 470;
    constexpr int h = 380;
    // Nothing is built when the window cannot be opened.
    if (!OpenAdminDialog(kAddCodeWindow, w, h, addCodeTitle(), numbers::kMainWindow)) {
        return;
    }
    CreateDialogFrame(kAddCodeFrame, w, h, numbers::kImageAddCode);
    ui::CreateLabel(kTitleLabel, 60, 30, 80, kRowHeight, "Titel:");
    ui::CreateLabel(kCodeCategoryLabel, 60, 60, 80, kRowHeight, "Kategorie:");
    ui::CreateLabel(kCodeLabel, 60, 90, 80, kRowHeight, "Code:");
    ui::CreateStringField(kTitleField, 150, 30, 300, kRowHeight, "");
    ui::CreateComboBox(kCodeCategoryChoice, 150, 60, 300, kRowHeight);
    FillCategoryChoice(kCodeCategoryChoice);
    ui::CreateEditor(kCodeEditor, 150, 90, 300, 100);
    // The code is read in the font the viewer shows codes in.
    ui::SetControlFont(kCodeEditor, numbers::kCodeFont);
    ui::CreateLabel(kLinksLabel, 60, 200, 80, kRowHeight, "MSDN-Links:");
    // The list starts with the Befehl column, and the Link column is added next, so these are
    // columns 0 and 1, which listedLinks reads.
    ui::CreateListView(kLinkList, 150, 200, 300, 100, "Befehl", 135);
    ui::AddListColumn(kLinkList, "Link", 135);
    // With w = 470 and h = 380, the two link buttons stand at x 240 and 350, y 310, just below the
    // list that ends at y 300.
    ui::CreateButton(kAddLinkButton, w - 230, h - 70, kButtonWidth, kRowHeight, addCaption());
    ui::CreateButton(kRemoveLinkButton, w - 120, h - 70, kButtonWidth, kRowHeight, "Entfernen");
    CreateDialogButtons(kAddCodeButton, kAddCodeCancel, w, h, addCaption());
    // Both start disabled: link removal needs a selected row, and adding needs the fields that
    // EnableAddCode checks.
    ui::DisableControl(kRemoveLinkButton, true);
    ui::DisableControl(kAddCodeButton, true);
    ui::SetFocus(kTitleField);
    ui::DisableWindow(numbers::kMainWindow, true);
}

void EnableAddCode() {
    // The category check below must come after this call, since EnableIfBothFilled may have just
    // enabled the button.
    ui::EnableIfBothFilled(kTitleField, kCodeEditor, kAddCodeButton);
    // Without a category the code would land outside every category.
    if (ui::ComboIndex(kCodeCategoryChoice) < 0) {
        ui::DisableControl(kAddCodeButton, true);
    }
}

void OpenAddLinkDialog() {
    constexpr int w = 370;
    constexpr int h = 130;
    // Owned by and centred on the add dialog, not the main window.
    if (!OpenAdminDialog(kAddLinkWindow, w, h, addCaption(), kAddCodeWindow)) {
        return;
    }
    CreateDialogFrame(kAddLinkFrame, w, h, numbers::kImageAddCode);
    ui::CreateLabel(kCommandLabel, 60, 30, 80, kRowHeight, "Befehl:");
    ui::CreateLabel(kLinkLabel, 60, 60, 80, kRowHeight, "Link:");
    ui::CreateStringField(kCommandField, 150, 30, 200, kRowHeight, "");
    ui::CreateStringField(kLinkField, 150, 60, 200, kRowHeight, "");
    CreateDialogButtons(kAppendLinkButton, kAddLinkCancel, w, h, addCaption());
    ui::DisableControl(kAppendLinkButton, true);
    ui::SetFocus(kCommandField);
    // Only the add dialog is disabled here; the main window was already disabled when the add
    // dialog opened.
    ui::DisableWindow(kAddCodeWindow, true);
}

void AppendCommandLink() {
    ui::AddListRow(kLinkList, {ui::GetText(kCommandField), ui::GetText(kLinkField)});
}

void EnableLinkRemoval() {
    ui::DisableControl(kRemoveLinkButton, ui::SelectedListRow(kLinkList) < 0);
}

void RemoveSelectedLink() {
    const int row = ui::SelectedListRow(kLinkList);
    // With no row selected nothing is removed, but the selection and the button are still reset
    // below.
    if (row >= 0) {
        ui::RemoveListRow(kLinkList, row);
    }
    // The list would move the selection to a neighbour; the next removal is chosen anew.
    ui::SetSelectedListRow(kLinkList, -1);
    ui::DisableControl(kRemoveLinkButton, true);
}

bool AddCode() {
    // Checked again here; with no category chosen nothing is written and false keeps the dialog
    // open.
    if (ui::ComboIndex(kCodeCategoryChoice) < 0) {
        return false;
    }
    const std::string title = ui::GetText(kTitleField);
    const std::string category = ui::GetText(kCodeCategoryChoice);
    // The checks run from category to title to replacement, and each refusal returns false before
    // anything is written.
    if (!IsSafeCategoryName(category)) {
        refuse("Die Kategorie ''" + category + "'' kann keine Codes aufnehmen.\r" +
               text::Ansi("Bitte wählen Sie eine andere Kategorie."));
        return false;
    }
    if (!IsSafeName(title)) {
        refuse("Der Code ''" + title + text::Ansi("'' kann nicht hinzugefügt werden.\r") +
               NameProblemText(CheckName(title)));
        return false;
    }
    // A second line would list the same files twice.
    if (IsCodeListed(category, title) && !confirmReplace(category, title)) {
        return false;
    }
    // Any result but Stored is reported the same way. The code text goes as the editor holds it,
    // and the links go in list order.
    if (StoreCode(category, title, ui::GetText(kCodeEditor), listedLinks()) !=
        StoreCodeResult::Stored) {
        reportUnsaved(title);
        return false;
    }
    RefreshLibraryTree();
    return true;
}

void FillRemovalTree() {
    FillLibraryTree(kRemovalTree, ReadLibraryListing());
}

void OpenRemoveCodeDialog() {
    constexpr int w = 480;
    constexpr int h = 280;
    if (!OpenAdminDialog(kRemoveCodeWindow, w, h, "Entfernen", numbers::kMainWindow)) {
        return;
    }
    CreateDialogFrame(kRemoveCodeFrame, w, h, numbers::kImageRemoveCode);
    ui::CreateTree(kRemovalTree, 60, 30, 400, 200);
    CreateDialogButtons(kRemoveCodeButton, kRemoveCodeCancel, w, h, "Entfernen");
    ui::DisableControl(kRemoveCodeButton, true);
    FillRemovalTree();
    // Every item is expanded by index, so each category shows its codes as soon as the dialog
    // opens.
    const int count = ui::ItemCount(kRemovalTree);
    for (int item = 0; item < count; ++item) {
        ui::SetTreeItemExpanded(kRemovalTree, item, true);
    }
    // Item 0 becomes current, but the remove button was disabled above and only EnableCodeRemoval
    // enables it.
    ui::SetCurrentTreeItem(kRemovalTree, 0);
    ui::SetFocus(kRemovalTree);
    ui::DisableWindow(numbers::kMainWindow, true);
}

void EnableCodeRemoval() {
    const int item = ui::CurrentTreeItem(kRemovalTree);
    // Disabled when nothing is current or when the current item sits at a level other than
    // numbers::kCodeLevel, such as a category.
    ui::DisableControl(kRemoveCodeButton,
                       item < 0 || ui::TreeItemLevel(kRemovalTree, item) != numbers::kCodeLevel);
}

void RemoveCode() {
    const std::optional<TreeCode> chosen = CurrentCode(kRemovalTree);
    // Nothing happens when no code is current or when the name of its category fails
    // IsSafeCategoryName.
    if (!chosen || !IsSafeCategoryName(chosen->category)) {
        return;
    }
    if (!DeleteCode(chosen->category, chosen->title)) {
        ui::MessageBox("Code entfernen",
                       "Der Code ''" + chosen->title +
                           "'' konnte nicht aus der Liste der Kategorie ''" + chosen->category +
                           "'' entfernt werden.",
                       ui::MessageIcon::Error, ui::MessageButtons::Ok);
    }
    // The main tree is redrawn whether or not DeleteCode succeeded.
    RefreshLibraryTree();
}

}  // namespace library

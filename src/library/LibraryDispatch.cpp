// The library serves the controls of its own windows: the category dialogs (4, 5), the code
// dialogs (6 to 8) and the search window (9).

#include "CategoryAdmin.h"
#include "CodeAdmin.h"
#include "SearchWindow.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/FieldRules.h"
#include "common/ui/Windows.h"
#include "library/LibraryDialogs.h"

namespace library {
namespace {

using numbers::kMainWindow;

// Category dialog controls. Each change of the name field keeps Erstellen enabled only while the
// field is filled.
void handleCategoryControl(int control) {
    switch (control) {
        case kCategoryNameField:
            ui::EnableIfFilled(kCategoryNameField, kCreateCategoryButton);
            break;
        case kCreateCategoryButton:
            // A refused name leaves the dialog open for a correction.
            if (CreateCategory()) {
                ui::CloseDialog(kCreateCategoryWindow, kMainWindow);
            }
            break;
        case kCreateCategoryCancel:
            ui::CloseDialog(kCreateCategoryWindow, kMainWindow);
            break;
        // Removal closes the dialog whether or not anything was removed.
        case kRemoveCategoryButton:
            RemoveCategory();
            ui::CloseDialog(kRemoveCategoryWindow, kMainWindow);
            break;
        case kRemoveCategoryCancel:
            ui::CloseDialog(kRemoveCategoryWindow, kMainWindow);
            break;
        default:
            break;
    }
}

// Controls of the add, link and removal dialogs share one switch because their numbers differ.
void handleCodeControl(int control) {
    switch (control) {
        case kTitleField:
        case kCodeEditor:
            EnableAddCode();
            break;
        case kLinkList:
            EnableLinkRemoval();
            break;
        case kAddLinkButton:
            OpenAddLinkDialog();
            break;
        case kRemoveLinkButton:
            RemoveSelectedLink();
            break;
        case kAddCodeButton:
            // A refused title, a declined replacement or a failed write leaves the dialog open.
            if (AddCode()) {
                ui::CloseDialog(kAddCodeWindow, kMainWindow);
            }
            break;
        case kAddCodeCancel:
            ui::CloseDialog(kAddCodeWindow, kMainWindow);
            break;
        case kCommandField:
        case kLinkField:
            // Append stays disabled until both the command and the link are filled.
            ui::EnableIfBothFilled(kCommandField, kLinkField, kAppendLinkButton);
            break;
        case kAppendLinkButton:
            AppendCommandLink();
            // The link dialog closes back to the add dialog, which it had disabled.
            ui::CloseDialog(kAddLinkWindow, kAddCodeWindow);
            break;
        case kAddLinkCancel:
            ui::CloseDialog(kAddLinkWindow, kAddCodeWindow);
            break;
        case kRemovalTree:
            EnableCodeRemoval();
            break;
        case kRemoveCodeButton:
            RemoveCode();
            // As with category removal, the dialog closes whatever RemoveCode did.
            ui::CloseDialog(kRemoveCodeWindow, kMainWindow);
            break;
        case kRemoveCodeCancel:
            ui::CloseDialog(kRemoveCodeWindow, kMainWindow);
            break;
        default:
            break;
    }
}

// Takes the whole event, not just its number, because the field and the result list also react to
// the event type.
void handleSearchControl(const ui::Event& event) {
    switch (event.number) {
        case kSearchWindowField:
            // One field event can search again, move into the results and update the search
            // button, and each helper is given the event type.
            SearchAgainOnReturn(event.type);
            GoIntoResultsOnDown(event.type);
            ui::EnableIfFilled(kSearchWindowField, kSearchWindowButton);
            break;
        case kSearchWindowButton:
            SearchAgain();
            break;
        case kSearchResults:
            EnableResultButtons();
            ShowResultOnReturn(event.type);
            break;
        case kShowResultButton:
            ShowSearchResult(false);
            break;
        case kShowAndCloseButton:
            ShowSearchResult(true);
            break;
        case kCloseSearchButton:
            CloseSearchWindow();
            break;
        default:
            break;
    }
}

}  // namespace

// Routes by the window that owns the control; controls of other windows are ignored here.
void HandleControl(const ui::Event& event) {
    switch (ui::WindowOfControl(event.number)) {
        case kCreateCategoryWindow:
        case kRemoveCategoryWindow:
            handleCategoryControl(event.number);
            break;
        case kAddCodeWindow:
        case kAddLinkWindow:
        case kRemoveCodeWindow:
            handleCodeControl(event.number);
            break;
        case kSearchWindow:
            handleSearchControl(event);
            break;
        default:
            break;
    }
}

}  // namespace library

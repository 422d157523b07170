/*
 * Gives the administration dialogs one layout. A dialog is opened with OpenAdminDialog, which
 * makes it owned by its parent, centred on it and without a close box. Then CreateDialogFrame and
 * CreateDialogButtons place the frame, the icon and the button pair relative to the dialog's size.
 * FillCategoryChoice fills a combo box from the category index.
 */
#include "DialogParts.h"

#include "common/ui/Controls.h"
#include "common/ui/Images.h"
#include "common/ui/Keys.h"
#include "common/ui/Windows.h"
#include "library/LibraryDialogs.h"
#include "library/LibraryPaths.h"
#include "library/Store.h"

namespace library {
namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 20;

}  // namespace

bool OpenAdminDialog(int window, int width, int height, const std::string& title, int parent) {
    return ui::OpenWindow(window, width, height, title,
                          ui::kWindowOwned | ui::kWindowNoClose | ui::kWindowCentered, parent);
}

void CreateDialogFrame(int frame, int width, int height, int iconImage) {
    // For a 370 by 110 dialog the frame is 350 by 60 and ends at y 70, leaving room for the
    // buttons at y 80.
    ui::CreateFrame(frame, 10, 10, width - 20, height - 50, "");
    ui::CreateImage(frame + 1, 20, 30, 0, 0, iconImage);
}

void CreateDialogButtons(int action, int cancel, int width, int height,
                         const std::string& actionText) {
    ui::CreateButton(action, width - 220, height - 30, kButtonWidth, kButtonHeight, actionText);
    ui::CreateButton(cancel, width - 110, height - 30, kButtonWidth, kButtonHeight, "Abbrechen");
    // The window is looked up from the action button, so it must already exist when the Return and
    // Escape keys are bound.
    const int window = ui::WindowOfControl(action);
    ui::SetReturnButton(window, action);
    ui::SetEscapeButton(window, cancel);
}

void FillCategoryChoice(int combo) {
    for (const std::string& name : ReadNameList(CategoryIndexPath())) {
        ui::AddComboItem(combo, name);
    }
    // Index 0 chooses the first category; with an empty index there is no entry to choose.
    ui::SetComboIndex(combo, 0);
}

}  // namespace library

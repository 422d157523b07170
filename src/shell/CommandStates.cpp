/*
 * Turns two facts into command states: ApplyToolbarStates follows whether the tree has items and
 * runs on each tree rebuild, while RefreshCommandStates follows the current selection and runs
 * after every event. Both pass a disable flag, so true means disabled.
 */
#include "CommandStates.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Menus.h"
#include "library/LibraryTree.h"
#include "shell/Settings.h"

namespace shell {

using namespace numbers;

void ApplyToolbarStates(bool treeHasItems) {
    for (int command : {kCmdExpandAll, kCmdCollapseAll, kCmdRemoveCategory, kCmdRemoveCode,
                        kCmdRemoveEverything, kCmdAddTemplates}) {
        ui::DisableCommand(command, !treeHasItems);
    }
    ui::DisableControl(kSearchField, !treeHasItems);
}

void RefreshCommandStates() {
    const bool codeSelected = library::CurrentCode(kLibraryTree).has_value();
    const bool ideDeclined = CurrentSettings().idePath.choice == IdeChoice::Declined;
    ui::DisableCommand(kCmdShowLinks, !codeSelected);
    // Opening in the editor needs a selected code and a path that was not declined, so
    // NotConfigured and Executable both leave it enabled.
    ui::DisableCommand(kCmdOpenInIde, !codeSelected || ideDeclined);
}

}  // namespace shell

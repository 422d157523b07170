#pragma once
// The rules that enable and disable commands: which need a library tree with items, and which
// need a code selected in it. The shell applies them; no other part sets a command's state.
// GUI thread.

namespace shell {

// After every rebuild of the tree: the commands that need a non-empty tree (3, 4, 6, 8, 9 and
// 11) and the search field follow whether it has items.
void ApplyToolbarStates(bool treeHasItems);
// After every event (and at start-up): "MSDN-Links anzeigen" is enabled exactly while a code is
// the current item of the main tree, "Code in PureBasic öffnen" as well unless the editor was
// declined (PBPfad "0").
void RefreshCommandStates();

}  // namespace shell

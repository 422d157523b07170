#pragma once
// Keeps the user's input away from windows that do not take input (a window disabled under an
// open dialog) without greying them out: their widgets stay enabled and keep their look, only
// the mouse, the keyboard and the close box no longer reach them. A click on such a window
// brings its newest dialog to the front instead. GUI thread.

namespace ui::detail {

// Installs the filter on the current application; does nothing when it has it already.
void InstallInputBlocker();

}  // namespace ui::detail

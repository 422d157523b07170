#pragma once
// The commands of the shell itself: starting the updater (1), the about box (12), copying a whole
// code, and the shutdown that follows the event loop. GUI thread.

namespace shell {

// Asks, then starts Vedezorevavaze from the program directory (saying that Quellhort started
// it) and ends the program at once, without writing the settings (also when the updater could
// not be started).
void StartUpdater();
void ShowAbout();
// The copy key in the tree, or in the viewer without a selection: the code current in the tree,
// whole, onto the clipboard, and "Code kopiert" in the status bar for three seconds.
void CopyWholeCode();
// Writes the settings, honours a restart request and releases the windows.
void Shutdown();

}  // namespace shell

#pragma once
// The command surface of the main window: images, menu bar, viewer popup and toolbar. Which
// commands are enabled is CommandStates.h's. GUI thread.

namespace shell {

// Images 1-14 from Grafiken, the editor's icon from the desktop's program for ".pb" files (absent
// without one), the program's own icon.
void LoadImages();
void BuildMenuBar();
void BuildViewerPopup();
void BuildToolBar();

}  // namespace shell

#pragma once
// The command surface of the main window: images, menu bar, viewer popup, toolbar and the keys
// that no menu shows. Which commands are enabled is CommandStates.h's. GUI thread.

namespace shell {

// Images 1-14 from Grafiken, the editor's icon from the desktop's program for ".pb" files (absent
// without one), the program's own icon.
void LoadImages();
void BuildMenuBar();
void BuildViewerPopup();
void BuildToolBar();
// Ctrl+F, Ctrl+Q, F1, F3 and Shift+F3 (numbers::KeyBinding).
void BindMainWindowKeys();

}  // namespace shell

#pragma once
// The numbered UI layer: every window, control, menu item, image and font of both programs is
// made and addressed through the functions of common/ui by number. Texts are ANSI
// (Windows-1252) text. Its facets: Application.h (this), Threads.h, Events.h, Windows.h,
// Menus.h, Controls.h, Images.h, Dialogs.h.
//
// Numbers: windows 0-9; controls share one numbering whose hundreds digit is their window
// (WindowOfControl); commands (menu items, toolbar buttons, popup items); popup menus; images;
// fonts. An operation on a number that has no object does nothing and returns 0, false or empty
// text.
//
// Threads: all functions may be called from any thread (Threads.h).

#include <string>

namespace ui {

// Creates the application object (offscreen when QT_QPA_PLATFORM says so) and loads Qt's and
// QScintilla's German translations. Safe to call more than once. The windows of this layer
// need it called first, also when the application object already exists.
void InitApplication(int& argc, char** argv);

// Destroys every window, menu, image and font and empties the event queue (tests use it
// between cases; the programs at shutdown).
void ResetAll();

std::string ClipboardText();

}  // namespace ui

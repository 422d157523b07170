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

#include <memory>
#include <string>

class QApplication;

namespace ui {

// The application object of one program run, with the layer's hold on it: made here (offscreen
// when QT_QPA_PLATFORM says so) with Qt's and QScintilla's German translations, and destroyed
// here together with every window, menu, image and font of the layer. The programs read no
// command line, so Qt is shown only the program's name argv[0]. One at a time, on the GUI
// thread, made before the layer's first window.
class Application {
public:
    Application(int argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    // Qt keeps a reference to the argument count for the application's whole life.
    int m_argc;
    std::unique_ptr<QApplication> m_application;
};

// Destroys every window, menu, image and font, empties the event queue and forgets texts posted
// for controls and not shown yet (tests use it between cases; the application at its end).
void ResetAll();

std::string ClipboardText();

}  // namespace ui

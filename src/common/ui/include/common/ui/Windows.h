#pragma once
// The numbered windows of the UI layer: window 0 is a program's main window, 1-9 its dialogs.

#include <string>

namespace ui {

enum WindowFlags : unsigned {
    kWindowDefault = 0,
    kWindowResizable = 1u << 0,   // resizable frame
    kWindowMinMax = 1u << 1,      // minimize and maximize boxes
    kWindowNoClose = 1u << 2,     // no close box / no close entry in the window menu
    kWindowCentered = 1u << 3,    // centred over the parent window, or the screen without one
    kWindowHidden = 1u << 4,      // created invisible; ShowWindow shows it
    kWindowMaximized = 1u << 5,   // shown maximized
    kWindowMainWindow = 1u << 6,  // may carry menu bar, toolbar and status bar
    kWindowMinimize = 1u << 7,    // a minimize box without a maximize box
    kWindowOwned = 1u << 8,       // a dialog owned by the parent window: always above it,
                                  // no minimize or maximize box
};

enum class WindowState { Normal, Maximized, Minimized };

// Opens window `window` with the given inner size (for a main window the height counts the menu
// bar). A window already open under that number is closed first. Returns false on failure.
// `parent` is the window a centred window is centred over, and the owner of an owned one. A
// centred window is placed when it is first shown, with the size it then has.
bool OpenWindow(int window, int width, int height, const std::string& title, unsigned flags,
                int parent = -1);
void CloseWindow(int window);
bool WindowExists(int window);
// The close-dialog operation: enables window `parent`, then destroys window `dialog`.
void CloseDialog(int dialog, int parent);

void ShowWindow(int window);
void SetWindowTitle(int window, const std::string& title);
std::string WindowTitle(int window);
void SetWindowIcon(int window, int image);
// Inner size; for a main window the height includes the menu bar.
int WindowWidth(int window);
int WindowHeight(int window);
void ResizeWindow(int window, int width, int height);
void SetWindowMinimumSize(int window, int width, int height);
void SetWindowState(int window, WindowState state);
WindowState GetWindowState(int window);
// A disabled window takes no input (mouse, keyboard, close box) but keeps its look; a click on
// it brings its newest dialog to the front.
void DisableWindow(int window, bool disabled);
bool IsWindowEnabled(int window);

// Heights of the bars of a main window (0 when it has none).
int MenuBarHeight(int window);
int ToolBarHeight(int window);
int StatusBarHeight(int window);

}  // namespace ui

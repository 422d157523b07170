#pragma once
// The message boxes and the open-file dialog of the UI layer. Both pass through the seam of
// TestDriver.h, which tests script.

#include <functional>
#include <string>

namespace ui {

enum class MessageIcon { None, Error, Warning, Information, Question };
// Yes/No boxes have "Ja" as their default button (Return), YesNoDefaultNo "Nein": for a question
// whose Yes cannot be undone.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Yes, No };

// Text lines are separated by "\r". Buttons read "OK", "Ja", "Nein". The box is owned by the
// program's front window (the active one, else the newest that takes input).
Answer MessageBox(const std::string& title, const std::string& text, MessageIcon icon,
                  MessageButtons buttons);

// How a box shown by ShowMessageBox stands to the program's windows.
enum class BoxStanding {
    BesideWindows,   // the windows stay usable while it is open
    OverEverything,  // nothing else takes input until it is answered
};

// Shows a message box as MessageBox does, but returns at once: the program's loop goes on, and
// `answered` runs on the GUI thread once a button is pressed (in the scripted seam, at once with
// the next queued answer, unless the test keeps boxes open).
void ShowMessageBox(const std::string& title, const std::string& text, MessageIcon icon,
                    MessageButtons buttons, BoxStanding standing,
                    std::function<void(Answer)> answered);

// Returns the chosen file's path, or "" when cancelled. Never changes the current directory.
std::string OpenFileDialog(const std::string& title, const std::string& startPath,
                           const std::string& pattern);

}  // namespace ui

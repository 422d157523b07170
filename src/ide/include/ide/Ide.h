#pragma once
// The PureBasic editor as seen from Quellhort: finding its executable (the path dialog, window
// 1, and command 15), opening the selected code in it (command 19), and adding every code of
// the library to its templates (command 11). The editor's path (PBPfad) is the shell's: these
// operations return what the user chose and are given the path they need. GUI thread.

#include "common/ui/Events.h"

#include <optional>
#include <string>

namespace ide {

// The path dialog's window; its controls are the IDE integration's own.
inline constexpr int kPathDialogWindow = 1;

// The first start, while no editor is configured: opens the path dialog, which proposes the
// desktop's program for ".pb" files, over the main window and disables it. The event loop
// serves the dialog.
void ShowPathSetupDialog();
// Command 15 and the dialog's "Auswählen": lets the user pick the executable and returns it as
// the new PBPfad. While the path dialog is open the pick goes into its path field instead (PBPfad
// waits for "Speichern") and nothing is returned; nor is anything when the user cancelled or the
// file does not exist (which the user is told).
std::optional<std::string> ChooseIdeExecutable();

// How the user closed the path dialog: "Speichern" keeps the path field's executable,
// "Abbrechen" declines the editor.
struct PathDialogAnswer {
    enum class Button { Save, Cancel };
    Button button = Button::Cancel;
    std::string executable;  // the path field's text (ANSI text) for Save
};
// Serves the events of the path dialog's controls; when one of its buttons closed it, the
// answer.
std::optional<PathDialogAnswer> HandleControl(const ui::Event& event);

// Command 19: starts the editor `executable` (PBPfad, ANSI text) with the selected code's file,
// its absolute path as the one argument and the program directory as working directory. An
// executable written in quotes names the same program; one naming a desktop entry is launched
// through the desktop. When it cannot be started (it is gone, or no program), the user is told
// so and how to choose another.
void OpenCodeInIde(const std::string& executable);

// Command 11: asks, then puts a "Quellhort" template directory with every code in front of the
// editor's Templates.prefs in the per-user folder, and reports the outcome.
void AddCodesToTemplates();

// Loads the icon of the desktop's program for ".pb" files as image `image`; without one our own
// editor icon "Grafiken\PureBasic_Editor.ico".
void LoadIdeIcon(int image);

}  // namespace ide

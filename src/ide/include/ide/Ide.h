#pragma once
// The PureBasic editor as seen from Quellhort: finding its executable (the path dialog, window
// 1, and command 15), opening the selected code in it (command 19), and adding every code of
// the library to its templates (command 11). The editor's path is the settings record's
// idePath (PBPfad): "" asks at every start, "0" means the user declined, anything else is the
// executable. GUI thread.

#include "common/ui/Events.h"

namespace ide {

// The path dialog's window; its controls are the IDE integration's own.
inline constexpr int kPathDialogWindow = 1;

// Start-up: opens the path dialog over the main window when PBPfad is "".
void CheckIdePath();
// Command 15 and the dialog's "Auswählen": lets the user pick the executable. With the dialog
// open the pick goes into its path field, otherwise straight into PBPfad. Afterwards, with a
// code selected, commands 20 and (unless PBPfad is "0") 19 are enabled.
void ChooseIdeExecutable();
// Serves the events of the path dialog's controls and closes it.
void HandleControl(const ui::Event& event);

// Command 19: starts the editor with the selected code's file, its absolute path as the one
// argument and the program directory as working directory. A PBPfad naming a desktop entry is
// launched through the desktop. Failures are silent.
void OpenCodeInIde();

// Command 11: asks, then puts a "Quellhort" template directory with every code in front of the
// editor's Templates.prefs in the per-user folder, and reports the outcome.
void AddCodesToTemplates();

// Loads the icon of the desktop's program for ".pb" files as image `image`; without one the
// image stays absent.
void LoadIdeIcon(int image);

}  // namespace ide

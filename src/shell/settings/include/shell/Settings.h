#pragma once
// The per-user settings of Quellhort: the record, where its file lives, and when it is read and
// written. The file's values are turned into typed fields when read and back into the file's
// form when written. The shell owns the one record of the run. GUI thread only.

#include <QString>

#include <string>

namespace shell {

// Fensterstatus of a maximized window.
constexpr int kMaximizedState = 16777216;

// What PBPfad says about the editor. In the file: "" not configured, "0" declined, anything else
// the executable's path.
enum class IdeChoice { NotConfigured, Declined, Executable };
struct IdePath {
    IdeChoice choice = IdeChoice::NotConfigured;
    std::string executable;  // ANSI text; empty unless the choice is Executable

    bool operator==(const IdePath&) const = default;
};

// Initial values (before any read) are those of an empty text and 0, as when the file cannot be
// read.
struct SettingsRecord {
    IdePath idePath;                 // PBPfad
    bool maximized = false;          // Fensterstatus kMaximizedState; any other value is normal
    int windowWidth = 0;             // Fensterbreite
    int windowHeight = 0;            // Fensterhoehe: inner height, menu bar included
    int splitterPosition = 0;        // Splitterposition
    int toolbarIconSize = 0;         // ToolBar_Icongroesse
    bool administratorMode = false;  // Administratormodus 1; written back as 1 or 0
};

// The record of the running program, read at start-up and written at shutdown.
SettingsRecord& CurrentSettings();

// The main window as it is when the settings are saved.
enum class MainWindowState { Normal, Maximized, Minimized };
struct MainWindowSnapshot {
    MainWindowState state = MainWindowState::Normal;
    int width = 0;
    int height = 0;
    int splitterPosition = 0;
};

// %APPDATA%\Velmora\Quellhort\Einstellungen.ini, as a path on disk.
QString SettingsFilePath();

// Creates the per-user folders and, when it is missing, the settings file with its defaults.
// Failures are silent.
void EnsureSettingsFile();
// Reads the settings file into the record; when it cannot be opened the record is unchanged.
void LoadSettings(SettingsRecord& settings);
// Writes the record and the window's state; when the file cannot be opened nothing is written.
void SaveSettings(const SettingsRecord& settings, const MainWindowSnapshot& window);

}  // namespace shell

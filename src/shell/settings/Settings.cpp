/*
 * Holds the one settings record of the run and maps it to and from an INI file in the per-user
 * application-data folder. EnsureSettingsFile seeds a missing file with defaults, LoadSettings
 * reads every key of one group into typed fields, and SaveSettings writes the record back with a
 * snapshot of the main window. Each function returns quietly when the file cannot be created or
 * opened.
 */
#include "shell/Settings.h"

#include "common/ini/IniFile.h"
#include "common/platform/Platform.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace shell {
namespace {

constexpr const char* kGroup = "Einstellungen";
// PBPfad holds this text for a declined editor, and both helpers below use it, so Declined
// survives a save and a reload.
constexpr const char* kDeclinedIdePath = "0";

// Example: "" gives NotConfigured, "0" gives Declined, and "/opt/ide" gives Executable with that
// path.
IdePath idePathFromFile(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    if (text == kDeclinedIdePath) {
        return {IdeChoice::Declined, {}};
    }
    return {IdeChoice::Executable, text};
}

std::string idePathForFile(const IdePath& path) {
    switch (path.choice) {
        case IdeChoice::NotConfigured:
            return {};
        case IdeChoice::Declined:
            return kDeclinedIdePath;
        case IdeChoice::Executable:
            break;
    }
    return path.executable;
}

QString velmoraFolder() {
    return platform::AppDataFolder() + QStringLiteral("/Velmora");
}
QString productFolder() {
    return velmoraFolder() + QStringLiteral("/Quellhort");
}

}  // namespace

// A function-local static, built on its first call with the zero initial values and shared by
// every caller for the rest of the run.
SettingsRecord& CurrentSettings() {
    static SettingsRecord settings;
    return settings;
}

QString SettingsFilePath() {
    return productFolder() + QStringLiteral("/Einstellungen.ini");
}

void EnsureSettingsFile() {
    // A new account may have no ~/.config yet: every folder on the way is made.
    platform::CreatePrivateFolderPath(productFolder());
    const QString path = SettingsFilePath();
    // An existing file is left untouched, so the user's values survive; only a missing file gets
    // the defaults.
    if (QFileInfo::exists(path)) {
        return;
    }
    ini::IniFile ini;
    if (!ini.create(path)) {
        return;
    }
    ini.selectGroup(kGroup);
    ini.writeText("PBPfad", "");
    ini.writeInteger("Fensterstatus", 0);
    ini.writeInteger("Fensterbreite", 800);
    ini.writeInteger("Fensterhoehe", 600);
    ini.writeInteger("Splitterposition", 200);
    ini.writeInteger("ToolBar_Icongroesse", 32);
    ini.writeInteger("Administratormodus", 0);
    ini.close();
}

void LoadSettings(SettingsRecord& settings) {
    ini::IniFile ini;
    if (!ini.open(SettingsFilePath())) {
        return;
    }
    ini.selectGroup(kGroup);
    // A hand-edited number beyond the range of int reads as its nearest end.
    const auto readInt = [&ini](const char* key, int fallback) {
        // Example: 3000000000 in the file becomes 2147483647 instead of wrapping.
        return static_cast<int>(std::clamp<long long>(ini.readInteger(key, fallback),
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    settings.idePath = idePathFromFile(ini.readText("PBPfad", ""));
    settings.windowWidth = readInt("Fensterbreite", 800);
    settings.windowHeight = readInt("Fensterhoehe", 600);
    // Only the exact kMaximizedState value counts as maximized; 1 or any other number reads as
    // normal.
    settings.maximized = readInt("Fensterstatus", 0) == kMaximizedState;
    settings.splitterPosition = readInt("Splitterposition", 200);
    settings.toolbarIconSize = readInt("ToolBar_Icongroesse", 32);
    // Only 1 turns the mode on; 2 or -1 read as off, and SaveSettings then writes them back as 0.
    settings.administratorMode = readInt("Administratormodus", 0) == 1;
    ini.close();
}

void SaveSettings(const SettingsRecord& settings, const MainWindowSnapshot& window) {
    ini::IniFile ini;
    if (!ini.open(SettingsFilePath())) {
        return;
    }
    ini.selectGroup(kGroup);
    ini.writeText("PBPfad", idePathForFile(settings.idePath));
    // A minimized window writes neither state nor size, so the file keeps whatever the last normal
    // or maximized save left.
    switch (window.state) {
        case MainWindowState::Maximized:
            // Width and height keep the last normal size, so restoring brings it back.
            ini.writeInteger("Fensterstatus", kMaximizedState);
            break;
        case MainWindowState::Normal:
            ini.writeInteger("Fensterstatus", 0);
            ini.writeInteger("Fensterbreite", window.width);
            ini.writeInteger("Fensterhoehe", window.height);
            break;
        case MainWindowState::Minimized:
            break;
    }
    // The splitter position is taken from the window snapshot, not from the record.
    ini.writeInteger("Splitterposition", window.splitterPosition);
    ini.writeInteger("ToolBar_Icongroesse", settings.toolbarIconSize);
    ini.writeInteger("Administratormodus", settings.administratorMode ? 1 : 0);
    ini.close();
}

}  // namespace shell

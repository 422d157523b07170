#pragma once
// The desktop's file association: which program opens files of an extension, its icon, and
// starting a desktop entry with a file. The freedesktop.org rules (shared MIME database,
// mimeapps.list, desktop entries) are GIO's; GIO reads the XDG environment once per process.
// Callable from any thread.

#include <QString>

#include <string>
#include <string_view>

namespace platform {

// Full path of the executable of the desktop's default application for files named
// "x.<extension>" ("pb" and ".pb" alike), without quotes or field codes. When the application's
// command is more than its program and field codes (a wrapper such as env or flatpak, or
// arguments of its own), or the program's path is not expressible as ANSI text, the full path of
// its desktop entry instead (see LaunchDesktopEntry). "" when the extension has no known type,
// the type has no application, its program is not found, or no path is expressible.
std::string FindAssociatedProgram(std::string_view extension);

// The icon the desktop shows for that default application: a theme icon name or an image
// file. Both empty when there is no application or it names no icon.
struct ProgramIcon {
    QString themeName;
    QString filePath;
};
ProgramIcon FindAssociatedProgramIcon(std::string_view extension);

// Starts the application of a desktop entry file with `file` as its one document, as the
// desktop would (Exec field codes, quoting, Path). False when the entry cannot be read or the
// program not started.
bool LaunchDesktopEntry(const QString& desktopFile, const QString& file);

}  // namespace platform

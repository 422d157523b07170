#pragma once
// What the programs need from the operating system, in one place: the program's own folder, the
// current directory, environment variables and the per-user and temporary folders (starting
// programs and opening links are the surroundings' part, Surroundings.h). Absolute paths of the
// system are QStrings; library paths stay ANSI. Callable from any thread.

#include <QString>

namespace platform {

// Full path and folder of the running executable.
QString ExecutablePath();
QString ExecutableDir();

QString CurrentDir();
bool SetCurrentDir(const QString& path);

// Makes the program directory, the folder that holds the program file `executableFile`, the
// current directory: it stays when it holds the file, else `executableDir` becomes it. False
// when neither holds the file.
bool EnterProgramDirectory(const QString& executableFile, const QString& executableDir);

// The process's umask, read without changing it (so that other threads never see it changed);
// 022 where the system does not tell.
unsigned FileCreationMask();

// The variable's value, or "" when it is not set.
QString EnvironmentVariable(const char* name);

// $APPDATA when set and not empty, else the XDG config folder (~/.config).
QString AppDataFolder();
// $TEMP when set and not empty, else $TMPDIR, else /tmp.
QString TempFolder();

// Creates the folder and every missing folder above it, each new one open to its owner alone
// (per-user data); folders that exist stay as they are. False when the folder is not there
// afterwards.
bool CreatePrivateFolderPath(const QString& path);

}  // namespace platform

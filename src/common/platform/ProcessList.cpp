/*
 * Tells whether a given program file is running by scanning /proc's process entries and working
 * out each process's program path. The exe link decides whenever it can be read; when reading it
 * is denied, the path is rebuilt from argv[0] and the working folder, and is used only when
 * argv[0]'s file name agrees with the kernel's comm name. A process matches when its path has the
 * wanted folder and its file name passes text::EqualsFoldingAtoZ.
 */
#include "common/platform/ProcessList.h"

#include "common/text/AnsiText.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// comm holds at most 15 bytes of the file name (the kernel's TASK_COMM_LEN less its NUL).
constexpr std::size_t kCommandLength = 15;
// Enough of cmdline for any argv[0] that names a file.
constexpr std::streamsize kFirstArgumentLimit = 4096;

// Text after the last slash: "/usr/bin/x" gives "x", a path with no slash is returned whole, one
// ending in a slash gives "".
std::string_view LastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// At most limit bytes; gcount trims the string to what was read, so a missing or shorter file
// gives a shorter or empty string.
std::string ReadStart(const std::filesystem::path& file, std::streamsize limit) {
    std::ifstream stream(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(limit), '\0');
    stream.read(text.data(), limit);
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

// Empty on any error.
std::string ReadLink(const std::filesystem::path& link) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    return error ? std::string() : target.native();
}

// None for processes without an executable: kernel threads, zombies, processes just ended.
std::optional<ProcessNames> ReadProcessNames(const std::filesystem::path& processDir) {
    ProcessNames names;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(processDir / "exe", error);
    if (!error) {
        // The link alone decides (see ProcessProgramPath).
        names.executable = target.native();
        return names;
    }
    // Only a denied read falls back to comm and cmdline; any other error (no exe link, process
    // gone) gives none.
    if (error != std::errc::permission_denied) {
        return std::nullopt;
    }
    // Reads 16 bytes so that the newline after a 15-byte name fits, then drops it.
    names.command = ReadStart(processDir / "comm", kCommandLength + 1);
    if (names.command.ends_with('\n')) {
        names.command.pop_back();
    }
    const std::string arguments = ReadStart(processDir / "cmdline", kFirstArgumentLimit);
    // cmdline separates arguments by NUL; the first runs up to the first NUL, or is the whole text
    // when none is read.
    names.firstArgument = arguments.substr(0, arguments.find('\0'));
    names.workingDir = ReadLink(processDir / "cwd");
    return names;
}

// Only all-digit entries of /proc are processes.
bool IsProcessDir(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().native();
    return !name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
}

// The kernel's copy of the file name taken at start agrees with argv[0]'s: equal, or its first
// 15 bytes when the name is longer.
bool AgreesWithCommand(std::string_view fileName, std::string_view command) {
    // A 20-byte name such as "abcdefghijklmnopqrst" needs command "abcdefghijklmno", exactly 15
    // bytes; a name of 15 bytes or fewer must equal command.
    return fileName.size() > kCommandLength
               ? fileName.starts_with(command) && command.size() == kCommandLength
               : fileName == command;
}

}  // namespace

std::optional<std::string> ProcessProgramPath(const ProcessNames& names) {
    if (names.executable.has_value()) {
        std::string_view path = *names.executable;
        // The exe link ends in " (deleted)" once its file was removed; the suffix is cut so the
        // path still compares.
        constexpr std::string_view kDeleted = " (deleted)";
        if (path.ends_with(kDeleted)) {
            path.remove_suffix(kDeleted.size());
        }
        return std::string(path);
    }
    // Both names are needed, and must agree, before argv[0] is taken as the program.
    if (names.firstArgument.empty() || names.command.empty() ||
        !AgreesWithCommand(LastComponent(names.firstArgument), names.command)) {
        return std::nullopt;
    }
    std::filesystem::path program(names.firstArgument);
    if (program.is_relative()) {
        // A name found through PATH, or relative to a working folder /proc does not show.
        if (names.workingDir.empty() || names.firstArgument.find('/') == std::string::npos) {
            return std::nullopt;
        }
        program = std::filesystem::path(names.workingDir) / program;
    }
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(program, error);
    // weakly_canonical resolves links of the existing part; on error only a lexical normalisation
    // is used.
    return (error ? program.lexically_normal() : resolved).native();
}

bool IsProgramFileRunning(const QString& programFile) {
    std::error_code error;
    // A relative programFile is taken against the current folder.
    const std::filesystem::path wanted =
        std::filesystem::absolute(QFile::encodeName(programFile).toStdString(), error);
    const std::string fileName = wanted.filename().native();
    if (error || fileName.empty()) {
        return false;
    }
    // The parent is made canonical so that it compares with canonical process paths.
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(wanted.parent_path(), error);
    if (error) {
        return false;
    }
    // An error while listing /proc ends the scan with false.
    std::filesystem::directory_iterator processes("/proc", error);
    for (; !error && processes != std::filesystem::directory_iterator();
         processes.increment(error)) {
        if (!IsProcessDir(*processes)) {
            continue;
        }
        const std::optional<ProcessNames> names = ReadProcessNames(processes->path());
        const std::optional<std::string> path =
            names.has_value() ? ProcessProgramPath(*names) : std::nullopt;
        // The folder must match exactly; only the file name goes through text::EqualsFoldingAtoZ.
        if (path.has_value() && std::filesystem::path(*path).parent_path() == folder &&
            text::EqualsFoldingAtoZ(LastComponent(*path), fileName)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform

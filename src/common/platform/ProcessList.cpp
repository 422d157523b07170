#include "common/platform/ProcessList.h"

#include "common/text/AnsiText.h"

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

std::string_view LastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string ReadStart(const std::filesystem::path& file, std::streamsize limit) {
    std::ifstream stream(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(limit), '\0');
    stream.read(text.data(), limit);
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return text;
}

// None for processes without an executable: kernel threads, zombies, processes just ended.
std::optional<ProcessNames> ReadProcessNames(const std::filesystem::path& processDir) {
    ProcessNames names;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(processDir / "exe", error);
    if (!error) {
        // The link alone decides the name (see ProcessProgramName).
        names.executable = target.native();
        return names;
    }
    if (error != std::errc::permission_denied) {
        return std::nullopt;
    }
    names.command = ReadStart(processDir / "comm", kCommandLength + 1);
    if (names.command.ends_with('\n')) {
        names.command.pop_back();
    }
    const std::string arguments = ReadStart(processDir / "cmdline", kFirstArgumentLimit);
    names.firstArgument = arguments.substr(0, arguments.find('\0'));
    return names;
}

bool IsProcessDir(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().native();
    return !name.empty() && std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string ProcessProgramName(const ProcessNames& names) {
    if (names.executable.has_value()) {
        std::string_view path = *names.executable;
        constexpr std::string_view kDeleted = " (deleted)";
        if (path.ends_with(kDeleted)) {
            path.remove_suffix(kDeleted.size());
        }
        return std::string(LastComponent(path));
    }
    const std::string_view argumentName = LastComponent(names.firstArgument);
    if (names.command.size() == kCommandLength && argumentName.starts_with(names.command)) {
        return std::string(argumentName);
    }
    return names.command;
}

bool IsProgramRunning(std::string_view name) {
    const std::string wanted = text::AnsiToUtf8(name);
    if (wanted.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::directory_iterator processes("/proc", error);
    for (; !error && processes != std::filesystem::directory_iterator();
         processes.increment(error)) {
        if (!IsProcessDir(*processes)) {
            continue;
        }
        const std::optional<ProcessNames> names = ReadProcessNames(processes->path());
        if (names.has_value() && text::EqualsFoldingAtoZ(ProcessProgramName(*names), wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace platform

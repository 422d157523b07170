#pragma once
// Whether a program is running, from the process list in /proc. Callable from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when some process runs a program whose file name (see ProcessProgramName) equals `name`
// (ANSI text) with the ASCII letters of both upper-cased. Processes of other users count too,
// as far as /proc shows them.
bool IsProgramRunning(std::string_view name);

// What /proc shows of one process that has an executable.
struct ProcessNames {
    std::optional<std::string> executable;  // target of /proc/<pid>/exe; none when refused
    // Read only when the executable link is refused:
    std::string command;        // /proc/<pid>/comm without its line end
    std::string firstArgument;  // argv[0] from /proc/<pid>/cmdline
};

// The file name a process counts under. The executable link is the truth: its target's last
// component, without the " (deleted)" the kernel appends once the file was removed or replaced
// (as an update does while the program runs). The link of another user's process may be
// refused; then the kernel's copy of the file name taken at start (comm), which is cut to 15
// bytes, extended by argv[0]'s last component when that continues it. argv[0] alone is not
// trusted: a program may set it to anything.
std::string ProcessProgramName(const ProcessNames& names);

}  // namespace platform

#pragma once
// Whether a program file is running, from the process list in /proc. Callable from any thread.

#include <QString>

#include <optional>
#include <string>

namespace platform {

// True when some process runs the program file `programFile` (a path on disk): the file it runs
// (see ProcessProgramPath) lies in the same folder, links resolved, and has the same file name
// with the ASCII letters of both upper-cased. A program of that name in another folder does not
// count. Processes of other users count too, as far as /proc shows them.
bool IsProgramFileRunning(const QString& programFile);

// What /proc shows of one process that has an executable.
struct ProcessNames {
    std::optional<std::string> executable;  // target of /proc/<pid>/exe; none when refused
    // Read only when the executable link is refused:
    std::string command;        // /proc/<pid>/comm without its line end
    std::string firstArgument;  // argv[0] from /proc/<pid>/cmdline
    std::string workingDir;     // target of /proc/<pid>/cwd; "" when refused too
};

// The file a process runs, as an absolute path. The executable link is the truth, without the
// " (deleted)" the kernel appends once the file was removed or replaced (as an update does while
// the program runs). The link of another user's process may be refused; then argv[0], made
// absolute against the working folder and resolved as far as it can be, but only when its file
// name is the one the kernel took at start (comm, cut to 15 bytes): argv[0] alone is not
// trusted, a program may set it to anything. None when neither tells.
std::optional<std::string> ProcessProgramPath(const ProcessNames& names);

}  // namespace platform

#pragma once
// Keeping the user's version of a file before an update replaces it: a copy under the file's own
// path below "Sicherungen\<JJJJ-MM-TT HH-MM-SS>\" in the program folder, one folder per run,
// made at its first copy. Paths are relative to the current directory (the program directory).
// Not thread-safe; one object per update run, on any thread.

#include <QDateTime>

#include <string>
#include <string_view>

namespace updater {

// The folder of the kept copies, which belongs to the installation and travels with no update.
inline constexpr std::string_view kSafekeepingFolder = "Sicherungen";

class Safekeeping {
public:
    // `moment` (local time) names the run's folder.
    explicit Safekeeping(const QDateTime& moment);

    // Copies the file of an index name; false when the copy could not be made completely (then
    // no part of it is left).
    bool keep(const std::string& name);

    // How many files were kept.
    int count() const { return m_count; }
    // The run's folder, relative to the program folder: "Sicherungen\2024-05-01 14-03-22".
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
    int m_count = 0;
};

}  // namespace updater

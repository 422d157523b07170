#pragma once
// The world around the programs that tests stand in for, in one object: the local clock,
// starting programs, opening links and the network status. The programs ask through the
// operations below, which use the surroundings in force: the system's own, unless a test has
// set others for the whole process. Callable from any thread unless a member says otherwise.

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

// Every member starts empty ({}), so that a test names only those it stands in for.
struct Surroundings {
    // The local date and time.
    std::function<QDateTime()> localTime{};
    // Starts a program without waiting, with arguments and a working directory ("" = inherit);
    // false when it could not be started.
    std::function<bool(const QString& program, const std::vector<QString>& arguments,
                       const QString& workingDir)>
        startProgram{};
    // Opens a link or file with the system's default handler; false when that failed.
    std::function<bool(const QString& target)> openLink{};
    // Whether the machine is connected to a network. GUI thread only: the system's answer comes
    // from a process-wide object living there.
    std::function<bool()> networkConnected{};
};

// The system's own: the clock, the process starter, the desktop's handlers and its network
// information, where no backend or an unknown state counts as connected.
Surroundings SystemSurroundings();
// The surroundings in force.
Surroundings CurrentSurroundings();
// Puts `surroundings` in force for the whole process; an empty member stands for the system's.
// SetSurroundings({}) brings the system's back.
void SetSurroundings(Surroundings surroundings);

// The operations, through the surroundings in force.
QDateTime LocalTime();
bool StartProgram(const QString& program, const std::vector<QString>& arguments,
                  const QString& workingDir = QString());
bool OpenWithDefaultHandler(const QString& target);
bool IsNetworkConnected();

}  // namespace platform

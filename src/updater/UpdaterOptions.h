#pragma once
// What the updater takes from its surroundings, as parameters: its own folder, the program it
// waits for, the waits and the network status. The program runs with DefaultUpdaterOptions();
// tests shorten the waits.

#include "HttpClient.h"

#include <QString>

#include <functional>
#include <string>

namespace updater {

struct UpdaterOptions {
    // Where the program looks for its own file when the current directory is not its folder.
    QString executableDir;
    // The program that must have ended before files are replaced, by its file name.
    std::string quellhortProgram = "Quellhort";
    // How long a running Quellhort is given to end.
    int quellhortGraceMs = 3000;
    // The server check: connecting to the server's host and port.
    int serverCheckMs = kConnectTimeoutMs;
    // Every download.
    HttpTimeouts timeouts;
    // Whether the machine is connected to a network; asked on the GUI thread.
    std::function<bool()> networkConnected;
};

UpdaterOptions DefaultUpdaterOptions();

}  // namespace updater

#pragma once
// What the updater is given as parameters: its own folder, the program it waits for, the waits,
// and whether Quellhort started it. The program runs with DefaultUpdaterOptions() and its
// command line; tests shorten the waits. (The network status is the surroundings' part,
// common/platform/Surroundings.h.)

#include "HttpClient.h"

#include <QString>

#include <string>

namespace updater {

struct UpdaterOptions {
    // Where the program looks for its own file when the current directory is not its folder.
    QString executableDir;
    // The program that must have ended before files are replaced: its file in the program
    // directory.
    std::string quellhortProgram = "Quellhort";
    // How long a running Quellhort is given to end.
    int quellhortGraceMs = 3000;
    // The server check: connecting to the server's host and port.
    int serverCheckMs = kConnectTimeoutMs;
    // Every download.
    HttpTimeouts timeouts;
    // The server notice, all in all: its answer is not needed.
    int noticeMs = 5000;
    // Started by Quellhort's update command (with kStartedByQuellhort): a failure starts
    // Quellhort again after its message.
    bool startedByQuellhort = false;
};

UpdaterOptions DefaultUpdaterOptions();

}  // namespace updater

/*
 * Polls the process list until a program file in the current directory has ended, and starts
 * Quellhort from that directory.
 */
#include "QuellhortProcess.h"

#include "ProgramEnd.h"
#include "common/platform/ProcessList.h"
#include "common/platform/Surroundings.h"

#include <QDir>

#include <chrono>
#include <thread>

namespace updater {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr const char* kQuellhortFile = "Quellhort";

}  // namespace

bool StillRunningAfterGrace(const std::string& name, int graceMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    for (;;) {
        if (!platform::IsProgramFileRunning(
                QDir::current().absoluteFilePath(QString::fromStdString(name)))) {
            return false;
        }
        // The running check comes first, so a process that ends by the deadline still gives false;
        // a graceMs of 0 or less checks exactly once.
        if (std::chrono::steady_clock::now() >= deadline || ProgramEnded()) {
            return true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void StartQuellhort() {
    platform::StartProgram(QDir::current().absoluteFilePath(QString::fromLatin1(kQuellhortFile)),
                           {});
}

}  // namespace updater

/*
 * Holds one process-wide set of functions for the clock, starting programs, opening links and the
 * network state, so that tests can put others in their place. It starts as the system's set;
 * SetSurroundings replaces it, filling empty members from the system's, and each call copies one
 * member under g_mutex and runs the copy outside the lock.
 */
#include "common/platform/Surroundings.h"

#include <QDesktopServices>
#include <QDir>
#include <QNetworkInformation>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include <mutex>
#include <utility>

namespace platform {
namespace {

bool startDetached(const QString& program, const std::vector<QString>& arguments,
                   const QString& workingDir) {
    const QStringList args(arguments.begin(), arguments.end());
    return QProcess::startDetached(program, args, workingDir);
}

bool openWithDesktop(const QString& target) {
    // With AssumeLocalFile, text that is no URL is read as a file path relative to the current
    // folder.
    const QUrl url = QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool networkInformationConnected() {
    // Without a Qt network backend the network counts as connected.
    if (!QNetworkInformation::loadDefaultBackend()) {
        return true;
    }
    return QNetworkInformation::instance()->reachability() !=
           QNetworkInformation::Reachability::Disconnected;
}

// Guards every read and every replacement of the set in force.
std::mutex g_mutex;

// Created on first use, as the system's set.
Surroundings& inForce() {
    static Surroundings surroundings = SystemSurroundings();
    return surroundings;
}

// A copy of one member, so that it runs outside the lock (a test's stand-in may take its time).
template <typename Member>
Member memberInForce(Member Surroundings::*member) {
    const std::lock_guard lock(g_mutex);
    return inForce().*member;
}

}  // namespace

Surroundings SystemSurroundings() {
    return {&QDateTime::currentDateTime, &startDetached, &openWithDesktop,
            &networkInformationConnected};
}

Surroundings CurrentSurroundings() {
    const std::lock_guard lock(g_mutex);
    return inForce();
}

// An empty member falls back to the system's: a set giving only localTime keeps the system's way
// of starting programs.
void SetSurroundings(Surroundings surroundings) {
    Surroundings system = SystemSurroundings();
    const auto orSystem = [](auto& member, auto& systemMember) {
        if (!member) {
            member = std::move(systemMember);
        }
    };
    orSystem(surroundings.localTime, system.localTime);
    orSystem(surroundings.startProgram, system.startProgram);
    orSystem(surroundings.openLink, system.openLink);
    orSystem(surroundings.networkConnected, system.networkConnected);
    // The lock is held only for the assignment; the system's set is built before it.
    const std::lock_guard lock(g_mutex);
    inForce() = std::move(surroundings);
}

QDateTime LocalTime() {
    return memberInForce(&Surroundings::localTime)();
}

bool StartProgram(const QString& program, const std::vector<QString>& arguments,
                  const QString& workingDir) {
    return memberInForce(&Surroundings::startProgram)(program, arguments, workingDir);
}

bool OpenWithDefaultHandler(const QString& target) {
    return memberInForce(&Surroundings::openLink)(target);
}

bool IsNetworkConnected() {
    return memberInForce(&Surroundings::networkConnected)();
}

}  // namespace platform

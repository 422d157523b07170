#include "RemoteName.h"

#include <mutex>
#include <utility>

namespace submission {
namespace {

std::mutex g_mutex;
UploadClock g_testClock;

}  // namespace

std::string RemoteFileName(const QDateTime& localTime) {
    return localTime.toString(QStringLiteral("ddMMyyyyHHmmss")).toStdString() + ".pb";
}

UploadClock CurrentUploadClock() {
    const std::lock_guard lock(g_mutex);
    if (g_testClock) {
        return g_testClock;
    }
    return [] { return QDateTime::currentDateTime(); };
}

void SetUploadClockForTests(UploadClock clock) {
    const std::lock_guard lock(g_mutex);
    g_testClock = std::move(clock);
}

}  // namespace submission

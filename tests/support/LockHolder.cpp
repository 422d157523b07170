#include "LockHolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace testsupport {
namespace {

constexpr int kDeadlineMs = 10000;

}  // namespace

LockHolder::~LockHolder() {
    release();
}

bool LockHolder::hold(const QString& programDir) {
    m_releaseFile = QFileInfo(programDir).absolutePath() + "/Sperre-freigeben";
    QFile::remove(m_releaseFile);
    // The shell says when flock holds the lock, then waits for the release file, or for flock
    // to be killed, which ends the test's hold too.
    const QString script = QStringLiteral(
        "echo gehalten; while [ ! -e \"$0\" ] && kill -0 $PPID 2>/dev/null; do sleep 0.01; done");
    QByteArray line;
    return m_process.start(QStringLiteral("flock"),
                           {QStringLiteral("-x"), programDir + "/Einstellungen/Bibliothek.lock",
                            QStringLiteral("sh"), QStringLiteral("-c"), script, m_releaseFile}) &&
           m_process.readLine(line, kDeadlineMs) && line == "gehalten";
}

bool LockHolder::release() {
    if (m_releaseFile.isEmpty()) {
        return true;
    }
    QFile release(m_releaseFile);
    const bool released =
        release.open(QIODevice::WriteOnly) && m_process.waitForFinished(kDeadlineMs);
    m_process.kill();
    QFile::remove(m_releaseFile);
    m_releaseFile.clear();
    return released;
}

}  // namespace testsupport

/*
 * Runs a Python test script under /usr/bin/python3 with -u, so its lines arrive unbuffered. start
 * reads lines until one starts with "PORT " and keeps each earlier line. output joins those kept
 * lines with what the child has printed since.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>

namespace testsupport {
namespace {

// Debian's interpreter: a python3 found first on PATH may be another one without its modules.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

ServerProcess::~ServerProcess() {
    stop();
}

bool ServerProcess::start(const QString& script, const QStringList& arguments) {
    // Any running server is ended first, so one object can start a server again.
    stop();
    m_port = 0;
    m_output.clear();
    if (!m_process.start(QString::fromLatin1(kPython),
                         QStringList{QStringLiteral("-u"), TestsSourcePath(script)} + arguments)) {
        return false;
    }
    const QDeadlineTimer deadline(10000);
    QByteArray line;
    // One deadline covers all lines: each readLine only gets what is left of the 10 seconds.
    while (m_process.readLine(line, static_cast<int>(deadline.remainingTime()))) {
        if (line.startsWith("PORT ")) {
            // "PORT 8080" gives 8080. A missing or non-numeric number gives 0, which makes start
            // fail.
            m_port = static_cast<quint16>(line.mid(5).trimmed().toUInt());
            return m_port != 0;
        }
        m_output.append(line).append('\n');
    }
    return false;
}

void ServerProcess::stop() {
    m_process.kill();
}

QString ServerProcess::output() {
    return QString::fromUtf8(m_output + m_process.output());
}

QString TestsSourcePath(const QString& relative) {
    return QStringLiteral(QH_TESTS_SOURCE_DIR "/") + relative;
}

}  // namespace testsupport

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
    stop();
    m_output.clear();
    m_port = 0;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QString::fromLatin1(kPython),
                    QStringList{QStringLiteral("-u"), TestsSourcePath(script)} + arguments);
    if (!m_process.waitForStarted(10000)) {
        return false;
    }
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(100)) {
            if (m_process.state() == QProcess::NotRunning) {
                return false;
            }
            continue;
        }
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                m_port = static_cast<quint16>(line.mid(5).toUInt());
                return m_port != 0;
            }
            m_output.append(line).append('\n');
        }
    }
    return false;
}

void ServerProcess::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString ServerProcess::output() {
    m_output.append(m_process.readAll());
    return QString::fromUtf8(m_output);
}

QString TestsSourcePath(const QString& relative) {
    return QStringLiteral(QH_TESTS_SOURCE_DIR "/") + relative;
}

}  // namespace testsupport

#pragma once
// A test server of our own (a Python script in tests/) run as a child process for the length of
// a test. The script listens on 127.0.0.1 on a port the system chooses and announces it with a
// first line "PORT <number>" on standard output; everything else it prints is kept for the test.

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

namespace testsupport {

class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `script` (relative to the tests folder of the source tree) with Debian's own Python,
    // whose modules (pyftpdlib) the bootstrap installs, and waits up to 10 s for its port.
    bool start(const QString& script, const QStringList& arguments = {});
    // Ends the server and waits for it.
    void stop();

    quint16 port() const { return m_port; }
    // What the server printed after its port line (and its error output), so far.
    QString output();

private:
    ChildProcess m_process;
    quint16 m_port = 0;
    QByteArray m_output;
};

// Absolute path of a file below tests/ in the source tree.
QString TestsSourcePath(const QString& relative);

}  // namespace testsupport

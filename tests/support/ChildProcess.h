#pragma once
// A program run by a test as a child process, its standard output and error output collected
// together. Started with fork() and exec(), which the thread sanitizer follows; after a process
// started through QProcess it loses track of later hand-overs between threads and reports races
// that are none.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace testsupport {

class ChildProcess {
public:
    ChildProcess() = default;
    // Kills a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` (an absolute path or a name looked up on PATH) in `workingDir` (the
    // test's own when empty), its input from /dev/null. A running child is killed first. The
    // child is killed too when the thread that started it ends: started from the test's main
    // thread, when the test process ends, however it ends. Returns once the program runs; false
    // when it could not be started.
    bool start(const QString& program, const QStringList& arguments,
               const QString& workingDir = {});
    // Waits up to `ms` for the child to end, collecting its output meanwhile.
    bool waitForFinished(int ms);
    // Kills the child and waits for it.
    void kill();

    bool running();
    pid_t pid() const { return m_pid; }
    // For a child that ended by itself: its exit code; -1 when a signal ended it.
    int exitCode() const { return m_exitCode; }

    // Waits up to `ms` for a whole line of output and takes it, without its line break.
    bool readLine(QByteArray& line, int ms);
    // The output not yet taken by readLine, collected so far.
    QByteArray output();

private:
    // Moves what the child has written into m_output, waiting up to `ms` for something.
    void collect(int ms);
    bool reap(int options);

    pid_t m_pid = -1;
    int m_outputFd = -1;
    int m_exitCode = -1;
    QByteArray m_output;
};

}  // namespace testsupport

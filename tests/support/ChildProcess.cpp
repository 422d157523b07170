/*
 * Runs a test's program with fork and execv, sending its standard output and error into one pipe.
 * start builds argv and both pipes before forking. A second close-on-exec pipe tells the parent
 * whether exec was reached. collect moves whatever is ready on the pipe into m_output; readLine,
 * output and waitForFinished all go through it. reap records the exit code and clears m_pid, and
 * kill (also run by the destructor) ends the child and closes the pipe.
 */
#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace testsupport {

ChildProcess::~ChildProcess() {
    kill();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments,
                         const QString& workingDir) {
    // Ends any earlier child and closes its pipe before m_output is reset.
    kill();
    m_output.clear();
    m_exitCode = -1;
    // A name with a slash is used as it is, anything else is looked up on PATH. If nothing is
    // found, start returns false before any pipe or process exists.
    const QString found = program.contains('/') ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) {
        return false;
    }
    // Everything the child needs is prepared before fork(): after it, only calls that are safe
    // in the copy of a process with threads.
    std::vector<QByteArray> words{QFile::encodeName(found)};
    for (const QString& argument : arguments) {
        words.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(workingDir);
    // Taken before fork, so the child can check with getppid that its parent still lived when
    // PR_SET_PDEATHSIG took effect.
    const pid_t parent = getpid();

    int pipeFds[2];
    // O_CLOEXEC keeps the pipe ends out of the program that execv starts. The dup2 copies on
    // descriptors 0 to 2 do not carry the flag, so they survive.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    // Closed by a successful exec; carries errno when the child could not get that far.
    int execFds[2];
    if (pipe2(execFds, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    // If open fails, nullFd is -1, so dup2 fails in the child, the errno path runs and start
    // returns false.
    const int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == parent && dup2(nullFd, 0) >= 0 && dup2(pipeFds[1], 1) >= 0 &&
            dup2(pipeFds[1], 2) >= 0 &&
            (directory.isEmpty() || chdir(directory.constData()) == 0)) {
            // Only reached when the parent is still alive, all three redirections worked and chdir
            // worked if a directory was given. Otherwise the errno is reported below.
            execv(argv[0], argv.data());
        }
        const int error = errno;
        (void)!write(execFds[1], &error, sizeof error);
        // _exit skips the copied process's atexit handlers and buffered output.
        _exit(127);
    }
    close(nullFd);
    close(pipeFds[1]);
    close(execFds[1]);
    int error = 0;
    ssize_t got;
    // Reads 0 when a successful exec closes the last write end, or gets the child's errno.
    // execFds[1] was closed above first, or this read would never see the end. EINTR is retried.
    do {
        got = read(execFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(execFds[0]);
    // If fork failed, the read also gives 0, so pid is checked too. A child that failed is waited
    // for so that it leaves no zombie.
    if (pid < 0 || got != 0) {
        close(pipeFds[0]);
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
        return false;
    }
    m_pid = pid;
    m_outputFd = pipeFds[0];
    return true;
}

bool ChildProcess::reap(int options) {
    // With no child, it reports "not running".
    if (m_pid <= 0) {
        return true;
    }
    int status = 0;
    const pid_t result = waitpid(m_pid, &status, options);
    // With WNOHANG, 0 means the child is still alive.
    if (result == 0) {
        return false;
    }
    // A waitpid error or an end by a signal both leave -1.
    m_exitCode = result == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_pid = -1;
    return true;
}

bool ChildProcess::running() {
    return !reap(WNOHANG);
}

bool ChildProcess::waitForFinished(int ms) {
    const QDeadlineTimer deadline(ms);
    // Each round waits up to 10 ms in collect. Draining the pipe keeps the child from blocking on
    // a full pipe.
    while (running()) {
        if (deadline.hasExpired()) {
            return false;
        }
        collect(10);
    }
    // Takes whatever the child wrote before it ended, without waiting.
    collect(0);
    return true;
}

void ChildProcess::kill() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        reap(0);
    }
    // Output written before the kill stays in m_output for output() after the pipe is closed.
    collect(0);
    if (m_outputFd >= 0) {
        close(m_outputFd);
        m_outputFd = -1;
    }
}

void ChildProcess::collect(int ms) {
    if (m_outputFd < 0) {
        return;
    }
    pollfd ready{m_outputFd, POLLIN, 0};
    // Only the first poll waits up to ms. After that, ms is 0, so the loop drains what is ready
    // and stops.
    while (poll(&ready, 1, ms) > 0) {
        char buffer[4096];
        const ssize_t got = read(m_outputFd, buffer, sizeof buffer);
        // 0 means every write end is closed. Closing here makes later calls return at once.
        if (got <= 0) {
            close(m_outputFd);
            m_outputFd = -1;
            return;
        }
        m_output.append(buffer, got);
        ms = 0;
    }
}

bool ChildProcess::readLine(QByteArray& line, int ms) {
    const QDeadlineTimer deadline(ms);
    for (;;) {
        // Lines are split on LF only, so a CR before it stays in the line.
        const qsizetype end = m_output.indexOf('\n');
        if (end >= 0) {
            line = m_output.left(end);
            m_output.remove(0, end + 1);
            return true;
        }
        // When the pipe is closed and no LF is left, a final partial line is not returned; it
        // stays in output().
        if (deadline.hasExpired() || (m_outputFd < 0)) {
            return false;
        }
        // Each wait is at most 100 ms, so the deadline is checked again regularly.
        collect(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
    }
}

QByteArray ChildProcess::output() {
    collect(0);
    return m_output;
}

}  // namespace testsupport

/*
 * Tests how a process's program path is worked out from the names the process shows, and whether a
 * given program file is running. The table test passes ProcessNames values straight to
 * ProcessProgramPath and compares the results with what it expects. The fixture tests start real
 * copies of /bin/sleep in a temporary folder. They then ask IsProgramFileRunning about paths that
 * differ from those copies in case, folder, length or dot segments. The fixture's destructor kills
 * and awaits every copy it started.
 */
#include "common/platform/ProcessList.h"

#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

using platform::IsProgramFileRunning;
using platform::ProcessNames;
using platform::ProcessProgramPath;

namespace {

// Upper bound, ten seconds, on waiting for a child process to start or finish; a hung child fails
// the check rather than the whole run.
constexpr int kTimeoutMs = 10000;

// In every case the first field, when present, decides on its own, even against another argv, with
// a trailing " (deleted)" dropped. Without it, argv counts only where its file name agrees with
// the start name. A 15-character start name is treated as cut, so a longer argv name that begins
// with it is accepted. The 5-character "Quell" is whole and must equal the file name exactly. A
// relative argv needs the working folder, and a bare name, which could come through PATH, is
// refused.
TEST(ProcessProgramPathTest, ExecutableFirstThenArgvWhereTheStartNameAgrees) {
    // An empty optional, for the cases where no path may be derived.
    const std::optional<std::string> none;
    const struct {
        const char* what;
        ProcessNames names;
        std::optional<std::string> expected;
    } cases[] = {
        {"executable",
         {"/opt/q/Quellhort", "Quellhort", "/opt/q/Quellhort", ""},
         "/opt/q/Quellhort"},
        {"argv set by the program",
         {"/opt/q/Quellhort", "Quellhort", "Fenster", ""},
         "/opt/q/Quellhort"},
        {"file replaced", {"/opt/q/Quellhort (deleted)", "Quellhort", "", ""}, "/opt/q/Quellhort"},
        {"blank in the name",
         {"/opt/Mein Programm", "Mein Programm", "", ""},
         "/opt/Mein Programm"},
        {"refused: absolute argv",
         {std::nullopt, "Quellhort", "/opt/q/../q/./Quellhort", ""},
         "/opt/q/Quellhort"},
        {"refused: relative argv in a working folder shown",
         {std::nullopt, "Quellhort", "./Quellhort", "/opt/q"},
         "/opt/q/Quellhort"},
        {"refused: relative argv, working folder refused",
         {std::nullopt, "Quellhort", "./Quellhort", ""},
         none},
        {"refused: name found through PATH",
         {std::nullopt, "Quellhort", "Quellhort", "/opt/q"},
         none},
        {"refused: argv set by the program", {std::nullopt, "sleep", "/opt/q/Quellhort", ""}, none},
        {"refused: cut start name continued by argv",
         {std::nullopt, "QuellhortAktual", "/opt/QuellhortAktualisierung", ""},
         "/opt/QuellhortAktualisierung"},
        {"refused: cut start name, other argv",
         {std::nullopt, "QuellhortAktual", "/opt/-QuellhortAktualisierung", ""},
         none},
        {"refused: short start name is whole", {std::nullopt, "Quell", "/opt/Quellhort", ""}, none},
        {"refused: nothing shown", {std::nullopt, "", "", ""}, none},
    };
    // Each case runs independently; a mismatch is reported with its label and the loop goes on.
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessProgramPath(c.names), c.expected) << c.what;
    }
}

// Copies of sleep run under names and in folders of the test's choosing; the process id in every
// name keeps programs of parallel test runs apart.
class IsProgramFileRunningTest : public ::testing::Test {
protected:
    // QFile::copy creates no folders, so both subfolders must exist before startCopyOfSleep copies
    // into them.
    IsProgramFileRunningTest() {
        QDir().mkpath(m_dir.path() + "/Programm");
        QDir().mkpath(m_dir.path() + "/Anderswo");
    }
    // Kills every child before the members are destroyed, so no copy of sleep keeps running after
    // the test. The temporary folder, declared first, is removed last.
    ~IsProgramFileRunningTest() override {
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished(kTimeoutMs);
        }
    }

    // Starts a copy of sleep as `folder`/`fileName` + the suffix; returns its path.
    QString startCopyOfSleep(const QString& folder, const QString& fileName) {
        // The copy must succeed before start, or start would fail on a missing file; EXPECT rather
        // than ASSERT because the function returns a value.
        const QString program = path(folder, fileName);
        EXPECT_TRUE(QFile::copy("/bin/sleep", program));
        // Held by unique_ptr so each QProcess keeps its address while the vector grows.
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        // Sleeps 60 seconds, far longer than any test here, so the process is alive whenever it is
        // asked about.
        process->start(program, {"60"});
        EXPECT_TRUE(process->waitForStarted(kTimeoutMs)) << program.toStdString();
        return program;
    }

    QString path(const QString& folder, const QString& fileName) const {
        // Always appends the pid suffix, so a case path names a started copy only if folder and
        // name match; e.g. folder "Programm", name "Quellhort" with pid 4711 gives
        // <temp>/Programm/Quellhort_4711.
        return m_dir.path() + "/" + folder + "/" + fileName + m_suffix;
    }

    QTemporaryDir m_dir;
    // For example "_4711" when the test runs as process 4711.
    const QString m_suffix = "_" + QString::number(getpid());
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Also as another user, who may not read the programs' executable links, but their command
// lines.
TEST_F(IsProgramFileRunningTest, OnlyTheFileOfThatFolderCountsWithItsNameInAnyCase) {
    // Started in mixed case, so the uppercase and lowercase queries below can only succeed through
    // a case-insensitive comparison of the file name.
    startCopyOfSleep("Programm", "qUeLlHoRt");
    startCopyOfSleep("Anderswo", "Quellhort2");
    startCopyOfSleep("Programm", "QuellhortAktualisierung");
    const struct {
        QString program;
        bool expected;
    } cases[] = {
        {path("Programm", "Quellhort"), true},
        {path("Programm", "QUELLHORT"), true},
        {path("Programm", "Quellhor"), false},
        {path("Programm", "Quellhort") + "x", false},
        {path("Programm", "Quellhort2"), false},
        {path("Anderswo", "Quellhort2"), true},
        {path("Anderswo", "Quellhort"), false},
        {m_dir.path() + "/Programm/../Programm/./quellhort" + m_suffix, true},
        {path("Programm", "QuellhortAktualisierung"), true},
        {path("Programm", "QuellhortAktual"), false},
        {"", false},
    };
    // The same cases run first in this process, then in a process of another user.
    for (const bool otherUser : {false, true}) {
        std::string results;
        // Builds one character per case in table order, e.g. "1100" for four cases, so a single
        // comparison shows every deviating case at once.
        const auto check = [&] {
            std::string found;
            for (const auto& c : cases) {
                found += IsProgramFileRunning(c.program) ? '1' : '0';
            }
            return found;
        };
        // check is run as another user only through RunUnprivileged; the results come back as the
        // same '1'/'0' string.
        results = otherUser ? testsupport::RunUnprivileged(m_dir.path(), check) : check();
        std::string expected;
        for (const auto& c : cases) {
            expected += c.expected ? '1' : '0';
        }
        EXPECT_EQ(results, expected) << (otherUser ? "as another user" : "as the same user");
    }
}

// Removing and replacing the file leaves the running process on the old one; the query still
// counts it, and only the process's end makes it false.
TEST_F(IsProgramFileRunningTest, StillRunningAfterItsFileIsReplacedAndGoneOnceEnded) {
    const QString program = startCopyOfSleep("Programm", "Quellhort");
    ASSERT_TRUE(IsProgramFileRunning(program));
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::copy("/bin/true", program));
    EXPECT_TRUE(IsProgramFileRunning(program));

    // The last started process is the only one here; waiting for its end keeps a dying process
    // from still being found.
    m_processes.back()->kill();
    ASSERT_TRUE(m_processes.back()->waitForFinished(kTimeoutMs));
    EXPECT_FALSE(IsProgramFileRunning(program));
}

}  // namespace

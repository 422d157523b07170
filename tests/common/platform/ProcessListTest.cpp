#include "common/platform/ProcessList.h"
#include "common/text/AnsiText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using platform::IsProgramRunning;
using platform::ProcessNames;
using platform::ProcessProgramName;

namespace {

constexpr int kTimeoutMs = 10000;

TEST(ProcessProgramNameTest, ExecutableFirstThenTheNameTakenAtStart) {
    const struct {
        const char* what;
        ProcessNames names;
        const char* expected;
    } cases[] = {
        {"executable", {"/opt/q/Quellhort", "Quellhort", "/opt/q/Quellhort"}, "Quellhort"},
        {"argv set by the program", {"/opt/q/Quellhort", "Quellhort", "Fenster"}, "Quellhort"},
        {"file replaced", {"/opt/q/Quellhort (deleted)", "Quellhort", ""}, "Quellhort"},
        {"blank in the name", {"/opt/Mein Programm", "Mein Programm", ""}, "Mein Programm"},
        {"refused: start name", {std::nullopt, "Quellhort", "/opt/q/Quellhort"}, "Quellhort"},
        {"refused: argv set by the program", {std::nullopt, "sleep", "Fenster"}, "sleep"},
        {"refused: cut start name continued by argv",
         {std::nullopt, "QuellhortAktual", "/opt/QuellhortAktualisierung"},
         "QuellhortAktualisierung"},
        {"refused: cut start name, other argv",
         {std::nullopt, "QuellhortAktual", "-QuellhortAktualisierung"},
         "QuellhortAktual"},
        {"refused: short start name is whole", {std::nullopt, "Quell", "/opt/Quellhort"}, "Quell"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessProgramName(c.names), c.expected) << c.what;
    }
}

// Copies of sleep run under names of the test's choosing; the process id in every name keeps
// programs of parallel test runs apart.
class IsProgramRunningTest : public ::testing::Test {
protected:
    ~IsProgramRunningTest() override {
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished(kTimeoutMs);
        }
    }

    // Starts a copy of sleep named `fileName` + the suffix; returns its path.
    QString startCopyOfSleep(const QString& fileName) {
        const QString program = m_dir.path() + "/" + fileName + m_suffix;
        EXPECT_TRUE(QFile::copy("/bin/sleep", program));
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        process->start(program, {"60"});
        EXPECT_TRUE(process->waitForStarted(kTimeoutMs)) << program.toStdString();
        return program;
    }

    // The ANSI name `utf8` + the suffix.
    std::string name(const char* utf8) const { return text::Ansi(utf8) + m_suffix.toStdString(); }

    QTemporaryDir m_dir;
    const QString m_suffix = "_" + QString::number(getpid());
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(IsProgramRunningTest, MatchesTheFileNameWithAsciiLettersInAnyCase) {
    const QString quellhort = startCopyOfSleep("qUeLlHoRt");
    startCopyOfSleep("QuellhortAktualisierung");
    startCopyOfSleep("Übersicht");
    const struct {
        std::string name;
        bool expected;
    } cases[] = {
        {name("Quellhort"), true},
        {name("QUELLHORT"), true},
        {name("quellhort"), true},
        {name("Quellhor"), false},
        {name("Quellhort") + "x", false},
        {name("Quellhort") + " ", false},
        {text::FromQString(quellhort), false},
        {name("QuellhortAktualisierung"), true},
        {"QuellhortAktual", false},
        {name("Übersicht"), true},
        {name("ÜBERSICHT"), true},
        {name("übersicht"), false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsProgramRunning(c.name), c.expected) << c.name;
    }
}

TEST_F(IsProgramRunningTest, StillRunningAfterItsFileIsReplacedAndGoneOnceEnded) {
    const QString program = startCopyOfSleep("Quellhort");
    ASSERT_TRUE(IsProgramRunning(name("Quellhort")));
    ASSERT_TRUE(QFile::remove(program));
    ASSERT_TRUE(QFile::copy("/bin/true", program));
    EXPECT_TRUE(IsProgramRunning(name("Quellhort")));

    m_processes.back()->kill();
    ASSERT_TRUE(m_processes.back()->waitForFinished(kTimeoutMs));
    EXPECT_FALSE(IsProgramRunning(name("Quellhort")));
}

}  // namespace

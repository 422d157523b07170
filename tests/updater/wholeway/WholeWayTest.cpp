// The whole way of an update: Quellhort's command "Vedezorevavaze" answered Yes starts the
// updater and ends Quellhort; the updater finds Quellhort gone, updates two files from the local
// server and starts Quellhort again.

#include "support/QuellhortFixture.h"
#include "support/ServerProcess.h"
#include "support/UpdaterFixture.h"

#include "ProgramEnd.h"
#include "UpdaterEventLoop.h"
#include "UpdaterStartup.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Platform.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"

#include <QDir>
#include <QFile>

#include <string>

namespace {

using testsupport::Ansi;
using ui::Answer;
using ui::testing::QueueAnswer;
using ui::testing::ShownMessages;

// The index record of a file with `content`.
QByteArray Record(const char* name, const QByteArray& content) {
    // The size goes into the record as a decimal string, for example "34" for a 34-byte file.
    return updatertest::IndexRecord(name, updatertest::Md5(content),
                                    std::to_string(content.size()));
}

class WholeWayTest : public testsupport::QuellhortFixture {
protected:
    void TearDown() override {
        // Clears the program ender, so no later test calls a lambda that refers to this test's
        // finished local counter.
        updater::SetProgramEnder({});
        QuellhortFixture::TearDown();
    }

    // Writes straight into the folder the local server serves for the directory quellhort.
    void publish(const QString& relative, const QByteArray& bytes) const {
        testsupport::WriteBytes(m_root + "/Server/vedezorevavaze/quellhort/" + relative, bytes);
    }
};

TEST_F(WholeWayTest, QuellhortStartsTheUpdaterWhichUpdatesAndStartsQuellhortAgain) {
    installProgram();
    // Group bits are set on purpose, to check that replacing the file keeps its mode.
    QFile::setPermissions(path("Quellhort"), QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup);
    ASSERT_TRUE(copyFromDist("Vedezorevavaze"));
    testsupport::ServerProcess server;
    QDir().mkpath(m_root + "/Server");
    ASSERT_TRUE(server.start("updater/http_server.py", {m_root + "/Server", m_root + "/log"}));
    writeFile("Konfiguration.ini",
              QByteArray("[Konfiguration]\r\nSoftware = Quellhort\r\nServer = http://127.0.0.1:") +
                  QByteArray::number(server.port()) + "\r\nVerzeichnis = quellhort\r\n");
    const QByteArray newProgram = "#!/bin/sh\necho Quellhort 1.2.3\n";
    const QByteArray newPicture = "PNG, neu gezeichnet";
    publish("Quellhort", newProgram);
    publish("Grafiken/Hinweis.png", newPicture);
    // SyntaxHilighting.so is listed with the installed file's own content, so it matches and is
    // not downloaded. The index names the picture with a backslash.
    publish("Index.ini", Record("Quellhort", newProgram) +
                             Record("SyntaxHilighting.so", readFile("SyntaxHilighting.so")) +
                             Record("Grafiken\\Hinweis.png", newPicture));

    // Quellhort: the update is asked for and confirmed; the program ends at once.
    ASSERT_TRUE(start());
    QueueAnswer(Answer::Yes);
    // Yes confirms the update. pump() then returns false because Quellhort ends, and exactly one
    // program, the updater, has been started.
    ui::testing::TriggerCommand(numbers::kCmdUpdater);
    EXPECT_FALSE(pump());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, m_programDir + "/Vedezorevavaze");

    // The updater, started in the program directory as Quellhort started it.
    ui::ResetAll();
    ui::testing::ScriptDialogs();
    m_started.clear();
    int ends = 0;
    // The updater's program end is counted instead of happening.
    updater::SetProgramEnder([&ends] { ++ends; });
    updater::UpdaterOptions options = updater::DefaultUpdaterOptions();
    // Short server-check and download timeouts keep a hanging run within the 20000 ms wait below.
    options.serverCheckMs = 2000;
    options.timeouts = {2000, 1000};
    // The first Yes is for the update, the second for starting Quellhort afterwards.
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::Yes);
    const std::unique_ptr<updater::UpdateWorker> worker = updater::StartVedezorevavaze(options);
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(ui::testing::WaitFor(
        [&] {
            // No event loop runs here, so the wait itself hands each queued event to the updater's
            // handler.
            for (const ui::Event& event : ui::testing::TakeEvents()) {
                updater::HandleUpdaterEvent(event);
            }
            return updater::ProgramEnded() && worker->finished();
        },
        20000));

    EXPECT_EQ(ends, 1);
    ASSERT_EQ(ShownMessages().size(), 2u);
    // The size offered is the program plus the picture only, because the matching
    // SyntaxHilighting.so is not counted.
    EXPECT_EQ(ShownMessages()[0].text,
              Ansi("Neue Version vorhanden.\rUpdate-Größe: ") +
                  std::to_string(newProgram.size() + newPicture.size()) +
                  Ansi(" Bytes\rMöchten Sie diese Software jetzt aktualisieren?"));
    EXPECT_EQ(ShownMessages()[1].text,
              Ansi("Die Software wurde erfolgreich aktualisiert.\rMöchten Sie die aktualisierte "
                   "Software jetzt starten?"));
    EXPECT_EQ(readFile("Quellhort"), newProgram);
    // The mode set above survives the replacement. Qt reports the User flags alongside the Owner
    // ones when the test runs as the file's owner.
    EXPECT_EQ(QFile::permissions(path("Quellhort")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                  QFile::ExeGroup | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(readFile("Grafiken/Hinweis.png"), newPicture);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, m_programDir + "/Quellhort");
    // The updater starts the new Quellhort with no arguments.
    EXPECT_TRUE(m_started[0].arguments.empty());
}

}  // namespace

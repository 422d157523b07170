/*
 * Extends the program-directory fixture for the Quellhort shell. SetUp resets the UI, scripts
 * dialogs, and installs surroundings whose callbacks append started programs and opened links to
 * the fixture's vectors. A test then calls installProgram, optionally writeSettings, then start,
 * and calls pump to hand queued UI events to the shell itself.
 */
#include "QuellhortFixture.h"

#include "EventLoop.h"
#include "Startup.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Events.h"

namespace testsupport {

std::string Ansi(const char* utf8) {
    return text::Ansi(utf8);
}

void QuellhortFixture::SetUp() {
    ProgramDirFixture::SetUp();
    ui::ResetAll();
    ui::testing::ScriptDialogs();
    ui::testing::ClearShownMessages();
    platform::SetSurroundings({
        .startProgram =
            [this](const QString& program, const std::vector<QString>& args, const QString&) {
                m_started.push_back({program, args});
                // The answer follows m_startSucceeds, so a test can make starts fail. The call is
                // recorded either way.
                return m_startSucceeds;
            },
        .openLink =
            [this](const QString& target) {
                m_opened.push_back(target);
                return true;
            },
    });
}

void QuellhortFixture::TearDown() {
    ui::ResetAll();
    // The surroundings are cleared before the fixture goes because their callbacks capture this.
    platform::SetSurroundings({});
    ProgramDirFixture::TearDown();
}

void QuellhortFixture::installProgram() {
    writeFile("Quellhort", "");
    ASSERT_TRUE(copyFromDist("SyntaxHilighting.so"));
    ASSERT_TRUE(copyFromDist("Grafiken"));
}

QString QuellhortFixture::settingsFile() const {
    return m_appData + "/Velmora/Quellhort/Einstellungen.ini";
}

void QuellhortFixture::writeSettings(const QByteArray& settings) {
    WriteBytes(settingsFile(), settings);
}

bool QuellhortFixture::start() {
    shell::StartupOptions options = shell::DefaultStartupOptions();
    options.executableDir = m_programDir;
    return shell::StartQuellhort(options);
}

bool QuellhortFixture::pump() {
    for (const ui::Event& event : ui::testing::TakeEvents()) {
        // Handling stops at the first event that ends the loop.
        if (!shell::HandleEvent(event)) {
            return false;
        }
    }
    return true;
}

}  // namespace testsupport

/*
 * Tests of a whole run, from the start through to what ends it: the folders and settings file a
 * start creates, the component checks that stop it with a message, the window sized from odd or
 * unreadable settings, and the title. They also cover the ways a run ends, by quitting, closing,
 * updating or restarting, with what is saved and which program is started. Most tests call start
 * from the fixture; m_started records the programs the run launches, and m_startSucceeds decides
 * whether such a launch works. A flag test drives shell::HandleEvent directly after another thread
 * has set the close flags.
 */
#include "support/QuellhortFixture.h"
#include "support/ScopedEnvironment.h"

#include "CloseFlags.h"
#include "Commands.h"
#include "EventLoop.h"
#include "ShellState.h"
#include "Startup.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Platform.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <thread>

using namespace testsupport;
using ui::testing::ShownMessages;

namespace {

// The same eight lines that a new settings file holds, used both to check fresh starts and as a
// base that tests change one line of.
const char* const kDefaults =
    "[Einstellungen]\r\nPBPfad = \r\nFensterstatus = 0\r\nFensterbreite = 800\r\n"
    "Fensterhoehe = 600\r\nSplitterposition = 200\r\nToolBar_Icongroesse = 32\r\n"
    "Administratormodus = 0\r\n";

class StartupTest : public QuellhortFixture {};

// An empty PBPfad opens window 1 and disables the main window, and still no message box is shown.
// The folders and the empty category file are created in the program directory.
TEST_F(StartupTest, FirstStartOnANewAccountCreatesEverything) {
    installProgram();
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFileInfo(path("Codes")).isDir());
    EXPECT_TRUE(QFileInfo(path("Einstellungen")).isDir());
    EXPECT_TRUE(exists("Einstellungen/Kategorien.ini"));
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), "");
    EXPECT_EQ(ReadBytes(settingsFile()), kDefaults);
    EXPECT_EQ(ui::WindowTitle(0), "Quellhort 1.2.2");
    EXPECT_EQ(ui::WindowWidth(0), 800);
    EXPECT_EQ(ui::WindowHeight(0), 600);
    EXPECT_EQ(ui::StatusText(0), "0 Kategorien, 0 Codes");
    EXPECT_TRUE(ui::WindowExists(1));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    EXPECT_TRUE(ShownMessages().empty());
}

// An account made from /etc/skel has no ~/.config: the whole path is made, private to the
// user, so the settings are kept from the first start on.
TEST_F(StartupTest, AFreshHomeWithoutConfigKeepsItsSettings) {
    ASSERT_TRUE(QDir().mkpath(m_root + "/Heim"));
    testsupport::ScopedEnvironment environment;
    environment.set("HOME", (m_root + "/Heim").toUtf8());
    environment.unset("APPDATA");
    environment.unset("XDG_CONFIG_HOME");
    installProgram();
    ASSERT_TRUE(start());

    const QString file = m_root + "/Heim/.config/Velmora/Quellhort/Einstellungen.ini";
    EXPECT_EQ(ReadBytes(file), kDefaults);
    for (const char* folder :
         {"/Heim/.config", "/Heim/.config/Velmora", "/Heim/.config/Velmora/Quellhort"}) {
        SCOPED_TRACE(folder);
        // Each of the three new folders gets exactly owner read, write and execute, with nothing
        // for group or others.
        const auto path = std::filesystem::path((m_root + folder).toStdString());
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(ui::WindowWidth(0), 800);
    EXPECT_EQ(ui::WindowHeight(0), 600);
    EXPECT_EQ(ui::ToolBarIconSize(0), 32);
    ASSERT_TRUE(ui::WindowExists(1));

    ui::testing::Click(112);  // "Abbrechen" of the path dialog
    EXPECT_TRUE(pump());
    shell::Shutdown();
    ui::ResetAll();
    // The second start finds PBPfad = 0 from the cancelled dialog and shows no path dialog.
    ASSERT_TRUE(start());
    EXPECT_FALSE(ui::WindowExists(1));
    EXPECT_TRUE(ReadBytes(file).contains("PBPfad = 0\r\n"));
}

// Start switches the working directory to the program directory, so the data folders are made
// there and not in the folder it was started from.
TEST_F(StartupTest, StartsFromAnotherWorkingDirectory) {
    installProgram();
    QDir().mkpath(m_root + "/Anderswo");
    QDir::setCurrent(m_root + "/Anderswo");
    ASSERT_TRUE(start());
    EXPECT_EQ(QDir::currentPath(), m_programDir);
    EXPECT_TRUE(exists("Einstellungen/Kategorien.ini"));
    EXPECT_FALSE(QFileInfo::exists(m_root + "/Anderswo/Codes"));
}

TEST_F(StartupTest, MissingPiecesStopTheStartWithTheirMessage) {
    struct Case {
        const char* name;
        const char* missing;  // file removed from the program directory
        bool brokenScintilla;
        const char* text;
    };
    const Case cases[] = {
        {"executable under another name", "Quellhort", false,
         "Die Programmdatei ''Quellhort.exe'' konnte im Programmverzeichnis nicht gefunden "
         "werden.\rUm das Problem beheben zu können, instalieren Sie diese Anwendung neu."},
        {"editor component", nullptr, true,
         "Die Datei ''Scintilla.dll'' konnte im Programmverzeichnis nicht gefunden werden.\r"
         "Bitte installieren Sie diese Anwendung neu."},
        {"highlighting module", "SyntaxHilighting.so", false,
         "Die Datei ''SyntaxHilighting.dll'' konnte im Programmverzeichnis nicht gefunden "
         "werden.\rBitte installieren Sie diese Anwendung neu."},
    };
    // Every case begins without data folders and with a fresh install, so each removal tests one
    // check alone. The editor case breaks only the library path in the options.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Codes")).removeRecursively();
        QDir(path("Einstellungen")).removeRecursively();
        installProgram();
        if (c.missing) {
            QFile::remove(path(c.missing));
        }
        ui::testing::ClearShownMessages();
        shell::StartupOptions options = shell::DefaultStartupOptions();
        options.executableDir = m_programDir;
        if (c.brokenScintilla) {
            options.scintillaLibrary = m_root + "/fehlt/libqscintilla2_qt6.so";
        }
        EXPECT_FALSE(shell::StartQuellhort(options));
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0].title, "Fehler");
        EXPECT_EQ(ShownMessages()[0].text, Ansi(c.text));
        EXPECT_EQ(ShownMessages()[0].icon, ui::MessageIcon::Error);
        EXPECT_FALSE(ui::WindowExists(0));
        // The folders come before the component checks.
        EXPECT_EQ(exists("Einstellungen/Kategorien.ini"),
                  std::string(c.missing ? c.missing : "") != "Quellhort");
        EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    }
}

// A width of 0 or -20 still gives at least the 550 minimum, a height of 100000 is held to the
// screen, and a splitter of -50 falls back to 200. The icon size 7 is used as it stands, but none
// of the three size items is checked for it.
TEST_F(StartupTest, AbsurdSettingsStillGiveAUsableWindow) {
    installProgram();
    writeSettings(
        "[Einstellungen]\nFensterbreite = 0\nFensterhoehe = 100000\n"
        "Splitterposition = -50\nToolBar_Icongroesse = 7\n");
    ASSERT_TRUE(start());
    EXPECT_GE(ui::WindowWidth(0), 550);
    ui::ResetAll();
    writeSettings(
        "[Einstellungen]\nFensterbreite = -20\nFensterhoehe = 100000\n"
        "Splitterposition = -50\nToolBar_Icongroesse = 7\n");
    ASSERT_TRUE(start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(ui::WindowWidth(0), 550);
    EXPECT_GE(ui::WindowHeight(0), 300);
    EXPECT_LE(ui::WindowHeight(0), screen.height());
    EXPECT_EQ(ui::SplitterPosition(numbers::kSplitter), 200);
    EXPECT_EQ(ui::ToolBarIconSize(0), 7);
    for (int command :
         {numbers::kCmdIconSize16, numbers::kCmdIconSize24, numbers::kCmdIconSize32}) {
        EXPECT_FALSE(ui::IsMenuItemChecked(command));
    }
}

// A 300 x 200 window is raised to 550 x 300 and centred on the available screen area within one
// pixel.
TEST_F(StartupTest, AWindowBelowItsMinimumOpensAtTheMinimumCentred) {
    installProgram();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto expectCentredMinimum = [&screen] {
        const QRect inner = ui::ParentForControl(numbers::kSearchField)->window()->geometry();
        EXPECT_EQ(inner.size(), QSize(550, 300));
        EXPECT_NEAR(inner.center().x(), screen.center().x(), 1);
        EXPECT_NEAR(inner.center().y(), screen.center().y(), 1);
    };
    writeSettings("[Einstellungen]\r\nFensterbreite = 300\r\nFensterhoehe = 200\r\n");
    ASSERT_TRUE(start());
    expectCentredMinimum();
    ui::ResetAll();

    // A settings file that cannot be read leaves every size at 0.
    QFile::remove(settingsFile());
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    ASSERT_TRUE(start());
    expectCentredMinimum();
}

TEST_F(StartupTest, AdministratorModeExtendsTheTitle) {
    installProgram();
    writeSettings(
        QByteArray(kDefaults).replace("Administratormodus = 0", "Administratormodus = 1"));
    ASSERT_TRUE(start());
    EXPECT_EQ(ui::WindowTitle(0), "Quellhort 1.2.2 - Administrator");
}

// Quit and the close box both end the loop, and Shutdown writes the user's 900 x 650. Neither
// starts another program.
TEST_F(StartupTest, QuitAndCloseBoxSaveTheSettings) {
    for (const bool viaCloseBox : {false, true}) {
        SCOPED_TRACE(viaCloseBox ? "close box" : "Beenden");
        installProgram();
        // With an editor path set no path dialog disables the main window.
        writeSettings(QByteArray(kDefaults).replace("PBPfad = \r\n", "PBPfad = 0\r\n"));
        ASSERT_TRUE(start());
        ui::testing::ResizeWindowByUser(0, 900, 650);
        if (viaCloseBox) {
            ui::testing::RequestClose(0);
        } else {
            ui::testing::TriggerCommand(numbers::kCmdQuit);
        }
        EXPECT_FALSE(pump());
        shell::Shutdown();
        const QByteArray saved = ReadBytes(settingsFile());
        EXPECT_TRUE(saved.contains("Fensterbreite = 900\r\nFensterhoehe = 650\r\n"))
            << saved.data();
        EXPECT_TRUE(m_started.empty());
    }
}

// While the main window is disabled behind dialog 4 a close request leaves the loop running; once
// the dialog is closed the same request ends it.
TEST_F(StartupTest, CloseBoxOfTheMainWindowIsDeadWhileADialogIsOpen) {
    installProgram();
    ASSERT_TRUE(start());
    ui::OpenWindow(4, 370, 110, "Kategorie erstellen", ui::kWindowNoClose | ui::kWindowCentered, 0);
    ui::DisableWindow(0, true);
    ui::testing::RequestClose(0);
    EXPECT_TRUE(pump());
    ui::CloseDialog(4, 0);
    ui::testing::RequestClose(0);
    EXPECT_FALSE(pump());
}

// No keeps the program running and starts nothing. Yes ends the loop even when the launch fails,
// with RunEnd::AtOnce. The file still equals kDefaults after the resize to 900 x 650, so this way
// of ending saves nothing.
TEST_F(StartupTest, UpdaterQuestionDecidesWhetherTheProgramEnds) {
    installProgram();
    writeSettings(kDefaults);
    ASSERT_TRUE(start());
    ui::testing::TriggerCommand(numbers::kCmdUpdater);  // answered No by default
    EXPECT_TRUE(pump());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, "Vedezorevavaze");
    EXPECT_EQ(ShownMessages()[0].text,
              Ansi("Um die Software aktualisieren zu können, muss die Software vorher beendet "
                   "werden.\rMöchten Sie diese Software jetzt beenden und aktualisieren?"));
    EXPECT_EQ(ShownMessages()[0].icon, ui::MessageIcon::Question);
    EXPECT_EQ(ShownMessages()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_TRUE(m_started.empty());

    m_startSucceeds = false;  // the program ends even when the updater cannot start
    ui::testing::ResizeWindowByUser(0, 900, 650);
    ui::testing::QueueAnswer(ui::Answer::Yes);
    ui::testing::TriggerCommand(numbers::kCmdUpdater);
    EXPECT_FALSE(pump());
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, m_programDir + "/Vedezorevavaze");
    // Told so, the updater starts Quellhort again should the update fail.
    EXPECT_EQ(m_started[0].arguments, std::vector<QString>{"--von-quellhort"});
    EXPECT_EQ(shell::State().runEnd, shell::RunEnd::AtOnce);
    EXPECT_EQ(ReadBytes(settingsFile()), kDefaults);
}

// Yes to the icon size question ends the loop, Shutdown saves 24, and the one program started is
// the program's own executable.
TEST_F(StartupTest, RestartStartsTheOwnExecutableAfterSaving) {
    installProgram();
    writeSettings(kDefaults);
    ASSERT_TRUE(start());
    ui::testing::QueueAnswer(ui::Answer::Yes);
    ui::testing::TriggerCommand(numbers::kCmdIconSize24);
    EXPECT_FALSE(pump());
    shell::Shutdown();
    EXPECT_TRUE(ReadBytes(settingsFile()).contains("ToolBar_Icongroesse = 24\r\n"));
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].program, platform::ExecutablePath());
}

// Window 3 sits on form 2, which sits on the disabled main window. With only the progress flag,
// window 3 closes and the form stays open, enabled, with the main window still disabled. With both
// flags the form closes too and the main window is enabled again.
TEST_F(StartupTest, CloseFlagsAreServedProgressWindowFirst) {
    installProgram();
    ASSERT_TRUE(start());
    struct Case {
        bool form;
        bool formStays;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        ui::OpenWindow(2, 520, 500, "WinAPI-Code online einreichen", ui::kWindowNoClose, 0);
        ui::DisableWindow(0, true);
        ui::OpenWindow(3, 500, 140, "WinAPI-Code senden", ui::kWindowNoClose, 2);
        ui::DisableWindow(2, true);
        // The worker sets its flags while no event comes; the loop must still wake for them.
        std::thread worker([&] {
            submission::SetCloseProgressFlag();
            if (c.form) {
                submission::SetCloseFormFlag();
            }
        });
        // Joining first ensures both flags are set before the loop waits, so one event serves them
        // all.
        worker.join();
        EXPECT_TRUE(shell::HandleEvent(ui::WaitEvent()));
        EXPECT_FALSE(ui::WindowExists(3));
        EXPECT_EQ(ui::WindowExists(2), c.formStays);
        EXPECT_EQ(ui::IsWindowEnabled(2), c.formStays);
        EXPECT_EQ(ui::IsWindowEnabled(0), !c.formStays);
        // Closes the form that is left open when only the progress flag was set, so that the next
        // case starts from the main window alone.
        ui::CloseDialog(2, 0);
    }
}

TEST_F(StartupTest, AboutBoxNamesTheProduct) {
    installProgram();
    ASSERT_TRUE(start());
    ui::testing::TriggerCommand(numbers::kCmdAbout);
    EXPECT_TRUE(pump());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].title, "Informationen");
    EXPECT_EQ(ShownMessages()[0].icon, ui::MessageIcon::Information);
    EXPECT_EQ(ShownMessages()[0].buttons, ui::MessageButtons::Ok);
    // rfind at 0 checks that the text begins with the name and version followed by a CR.
    EXPECT_EQ(ShownMessages()[0].text.rfind("Quellhort 1.2.2\r", 0), 0u);
}

}  // namespace

/*
 * Tests of the per-user settings file: EnsureSettingsFile writes the default file when none
 * exists, LoadSettings fills a SettingsRecord from it, and SaveSettings writes the record back
 * together with a separate window state of state, width, height and splitter position. The file is
 * found under APPDATA, or under XDG_CONFIG_HOME when APPDATA is empty, and may contain any
 * character. Reading accepts LF lines, another case for the section name and other spacing around
 * "=", while writing always produces CRLF lines of "key = value". A file that cannot be opened, or
 * is missing on save, leaves both the record and the disk as they were.
 */
#include "shell/Settings.h"

#include "common/text/AnsiText.h"
#include "support/ProgramDirFixture.h"

#include <QDir>

using namespace shell;
using testsupport::ProgramDirFixture;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

class SettingsTest : public ProgramDirFixture {
protected:
    // The same place that EnsureSettingsFile and SettingsFilePath use while APPDATA points to
    // m_appData.
    QString settingsFile() const { return m_appData + "/Velmora/Quellhort/Einstellungen.ini"; }
};

// An empty PBPfad reads as IdeChoice::NotConfigured, and Fensterstatus = 0 reads as not maximized.
TEST_F(SettingsTest, NewFileHoldsTheEightDefaultLines) {
    EnsureSettingsFile();
    EXPECT_EQ(ReadBytes(settingsFile()),
              "[Einstellungen]\r\n"
              "PBPfad = \r\n"
              "Fensterstatus = 0\r\n"
              "Fensterbreite = 800\r\n"
              "Fensterhoehe = 600\r\n"
              "Splitterposition = 200\r\n"
              "ToolBar_Icongroesse = 32\r\n"
              "Administratormodus = 0\r\n");
    SettingsRecord settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.idePath.choice, IdeChoice::NotConfigured);
    EXPECT_FALSE(settings.maximized);
    EXPECT_EQ(settings.windowWidth, 800);
    EXPECT_EQ(settings.windowHeight, 600);
    EXPECT_EQ(settings.splitterPosition, 200);
    EXPECT_EQ(settings.toolbarIconSize, 32);
    EXPECT_FALSE(settings.administratorMode);
}

// EnsureSettingsFile leaves an existing file alone. The lower-case section name, LF lines and
// missing spaces are still read, the path is trimmed of the spaces around it, and a key the file
// lacks keeps its default.
TEST_F(SettingsTest, ExistingFileIsKeptAndRead) {
    WriteBytes(settingsFile(),
               "[einstellungen]\nPBPfad=   /opt/pb/purebasic  \nFensterbreite=1024\n"
               "Administratormodus = 1\n");
    EnsureSettingsFile();
    SettingsRecord settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.idePath, (IdePath{IdeChoice::Executable, "/opt/pb/purebasic"}));
    EXPECT_EQ(settings.windowWidth, 1024);
    EXPECT_EQ(settings.windowHeight, 600);  // missing key: default
    EXPECT_TRUE(settings.administratorMode);
}

// The file is removed before each case, so every case starts from the defaults of 800 x 600. Only
// Normal writes the 1000 x 700 passed in; Maximized and Minimized keep the size that was loaded.
TEST_F(SettingsTest, SavingFollowsTheWindowState) {
    struct Case {
        MainWindowState state;
        const char* expected;
    };
    const Case cases[] = {
        {MainWindowState::Normal,
         "Fensterstatus = 0\r\nFensterbreite = 1000\r\nFensterhoehe = 700\r\n"},
        {MainWindowState::Maximized,
         "Fensterstatus = 16777216\r\nFensterbreite = 800\r\nFensterhoehe = 600\r\n"},
        {MainWindowState::Minimized,
         "Fensterstatus = 0\r\nFensterbreite = 800\r\nFensterhoehe = 600\r\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(settingsFile());
        EnsureSettingsFile();
        SettingsRecord settings;
        LoadSettings(settings);
        settings.idePath = {IdeChoice::Executable, "/usr/bin/pb"};
        settings.toolbarIconSize = 24;
        SaveSettings(settings, {c.state, 1000, 700, 321});
        const QByteArray expected = QByteArray("[Einstellungen]\r\nPBPfad = /usr/bin/pb\r\n") +
                                    c.expected +
                                    "Splitterposition = 321\r\nToolBar_Icongroesse = 24\r\n"
                                    "Administratormodus = 0\r\n";
        EXPECT_EQ(ReadBytes(settingsFile()), expected) << int(c.state);
    }
}

// Keys keep their place in the file and keys the file lacks are written after them: in "not quite
// declined" Fensterstatus follows Administratormodus, and Splitterposition and ToolBar_Icongroesse
// always come last.
TEST_F(SettingsTest, ValuesAreTypedWhenReadAndWrittenBackInTheFilesForm) {
    struct Case {
        const char* name;
        const char* file;  // values of PBPfad, Fensterstatus and Administratormodus
        IdePath idePath;
        bool maximized;
        bool administrator;
        const char* written;  // the same three as written back
    };
    const Case cases[] = {
        {"defaults",
         "PBPfad = \r\nFensterstatus = 0\r\nAdministratormodus = 0\r\n",
         {},
         false,
         false,
         "PBPfad = \r\nFensterstatus = 16777216\r\nAdministratormodus = 0\r\n"},
        {"declined",
         "PBPfad =  0 \r\nFensterstatus = 16777216\r\nAdministratormodus = 1\r\n",
         {IdeChoice::Declined, ""},
         true,
         true,
         "PBPfad = 0\r\nFensterstatus = 16777216\r\nAdministratormodus = 1\r\n"},
        {"an executable",
         "PBPfad = \"C:\\PureBasic\\PureBasic.exe\"\r\nFensterstatus = 3\r\n"
         "Administratormodus = 1 ja\r\n",
         {IdeChoice::Executable, "\"C:\\PureBasic\\PureBasic.exe\""},
         false,
         true,
         "PBPfad = \"C:\\PureBasic\\PureBasic.exe\"\r\nFensterstatus = 16777216\r\n"
         "Administratormodus = 1\r\n"},
        {"not quite declined",
         "PBPfad = 00\r\nAdministratormodus = 2\r\n",
         {IdeChoice::Executable, "00"},
         false,
         false,
         "PBPfad = 00\r\nAdministratormodus = 0\r\nFensterstatus = 16777216\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(settingsFile(), QByteArray("[Einstellungen]\r\n") + c.file);
        SettingsRecord settings;
        LoadSettings(settings);
        EXPECT_EQ(settings.idePath, c.idePath);
        EXPECT_EQ(settings.maximized, c.maximized);
        EXPECT_EQ(settings.administratorMode, c.administrator);
        // Saved maximized, the window's size stays out of the file.
        SaveSettings(settings, {MainWindowState::Maximized, 1000, 700, 321});
        EXPECT_EQ(ReadBytes(settingsFile()),
                  QByteArray("[Einstellungen]\r\n") + c.written +
                      "Splitterposition = 321\r\nToolBar_Icongroesse = 32\r\n");
    }
}

// APPDATA is pointed at a folder whose name has Cyrillic letters and a euro sign, and both
// creating and saving follow it there.
TEST_F(SettingsTest, PerUserFolderMayHoldAnyCharacter) {
    const QString appData = m_root + QString::fromUtf8("/Дмитрий €");
    QDir().mkpath(appData);
    qputenv("APPDATA", appData.toUtf8());
    EnsureSettingsFile();
    SettingsRecord settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.windowWidth, 800);
    settings.toolbarIconSize = 16;
    SaveSettings(settings, {MainWindowState::Normal, 900, 700, 250});
    EXPECT_TRUE(ReadBytes(appData + "/Velmora/Quellhort/Einstellungen.ini")
                    .contains("ToolBar_Icongroesse = 16\r\n"));
}

// Values beyond a 32-bit int are clamped to its ends instead of wrapping: twenty nines give
// 2147483647, and both negatives give -2147483648.
TEST_F(SettingsTest, NumbersBeyondTheRangeReadAsItsEnds) {
    WriteBytes(settingsFile(),
               "[Einstellungen]\nFensterbreite = 99999999999999999999\n"
               "Fensterhoehe = -9223372036854775808\nSplitterposition = -3000000000\n");
    SettingsRecord settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.windowWidth, 2147483647);
    EXPECT_EQ(settings.windowHeight, -2147483647 - 1);
    EXPECT_EQ(settings.splitterPosition, -2147483647 - 1);
}

// With a folder at the file's place, EnsureSettingsFile creates nothing, LoadSettings leaves the
// record's initial width of 0, and SaveSettings does not replace the folder.
TEST_F(SettingsTest, UnusableSettingsFileLosesNothingAndSaysNothing) {
    QDir().mkpath(settingsFile());  // a folder where the file should be
    EnsureSettingsFile();
    SettingsRecord settings;
    LoadSettings(settings);
    EXPECT_EQ(settings.windowWidth, 0);  // initial values stay
    EXPECT_EQ(settings.idePath.choice, IdeChoice::NotConfigured);
    SaveSettings(settings, {MainWindowState::Normal, 800, 600, 200});
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}

// Without EnsureSettingsFile no file exists, and SaveSettings does not create one.
TEST_F(SettingsTest, SaveDoesNothingWhenTheFileVanished) {
    SettingsRecord settings;
    SaveSettings(settings, {MainWindowState::Normal, 800, 600, 200});
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}

// An empty APPDATA counts as unset, so the path moves under XDG_CONFIG_HOME; that variable is
// removed afterwards so that later tests are not affected.
TEST_F(SettingsTest, PerUserFolderFallsBackWithoutAppData) {
    qputenv("APPDATA", "");
    qputenv("XDG_CONFIG_HOME", (m_root + "/xdg").toUtf8());
    EXPECT_EQ(SettingsFilePath(), m_root + "/xdg/Velmora/Quellhort/Einstellungen.ini");
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace

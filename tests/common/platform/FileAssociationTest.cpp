/*
 * Checks how file associations are looked up and launched through GIO, using an XDG tree private
 * to the test. Each case writes a fake editor, a desktop entry and, as needed, the PureBasic MIME
 * type and a mimeapps.list default. It then asks the probe program in a fresh process, since GIO
 * reads its environment once per process. Program lookups are parameterised over exec lines and
 * lookup sources and compare the printed path with the editor, the entry or nothing. Icon and
 * launch tests check the probe's output and exit code and what the editor recorded.
 */
#include "common/text/AnsiText.h"

#include "support/ProgramDirFixture.h"
#include "support/PureBasicMimeType.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

using testsupport::ProgramDirFixture;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// Bounds both the wait for the probe and the wait for the editor's record.
constexpr int kProcessTimeoutMs = 10000;
constexpr const char* kEntryName = "pbeditor.desktop";

// A desktop of its own in the test folder: XDG homes and system folders all point into it, so
// the machine's MIME types and applications stay out. Each question runs in a fresh probe
// process started with that environment.
class FileAssociationTest : public ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        m_dataHome = m_root + "/xdg/data";
        m_configHome = m_root + "/xdg/config";
        // Starts from the real environment so that PATH and the like still work, then points HOME
        // and every XDG location into the test folder.
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("HOME", m_root + "/home");
        m_environment.insert("XDG_DATA_HOME", m_dataHome);
        m_environment.insert("XDG_CONFIG_HOME", m_configHome);
        m_environment.insert("XDG_DATA_DIRS", m_root + "/xdg/system-data");
        m_environment.insert("XDG_CONFIG_DIRS", m_root + "/xdg/system-config");
        // With no current desktop, no desktop-specific mimeapps lists come into play.
        m_environment.remove("XDG_CURRENT_DESKTOP");
    }

    // A fake editor in `folder` that records its working directory, argument count and
    // arguments, one per line, into `<folder>/aufruf.txt`.
    QString writeEditor(const QString& folder) {
        const QString editor = folder + "/pb-editor";
        WriteBytes(editor,
                   "#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/aufruf.txt\"\n"
                   "{ pwd; echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
                   " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n");
        // The owner execute bit is what lets the script be started.
        QFile::setPermissions(editor, QFile::permissions(editor) | QFile::ExeOwner);
        return editor;
    }

    QString writeDesktopEntry(const QString& exec, const QString& moreLines = {}) {
        const QString entry = m_dataHome + "/applications/" + kEntryName;
        const QString text =
            "[Desktop Entry]\nType=Application\nName=PB Editor\nExec=" + exec + "\n" + moreLines;
        WriteBytes(entry, text.toUtf8());
        return entry;
    }

    void makeEntryTheDefault() {
        // Makes the entry the default application for text/x-purebasic, the type the entries here
        // claim.
        WriteBytes(m_configHome + "/mimeapps.list",
                   QByteArray("[Default Applications]\ntext/x-purebasic=") + kEntryName + "\n");
    }

    // Runs the probe to its end and returns what it printed.
    QByteArray probe(const QStringList& arguments, int* exitCode = nullptr) {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.setWorkingDirectory(m_programDir);
        // The working directory set here is the one a launched editor inherits and records.
        process.start(QH_ASSOCIATION_PROBE, arguments);
        const bool finished = process.waitForFinished(kProcessTimeoutMs);
        EXPECT_TRUE(finished) << arguments.join(' ').toStdString();
        if (exitCode != nullptr) {
            *exitCode =
                finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        }
        return process.readAllStandardOutput();
    }

    QString m_dataHome;
    QString m_configHome;
    QProcessEnvironment m_environment;
};

// What the fake editor recorded, or an empty list when it did not run within the deadline.
QStringList WaitForEditorRecord(const QString& editorFolder) {
    const QString record = editorFolder + "/aufruf.txt";
    const QDeadlineTimer deadline(kProcessTimeoutMs);
    // Polls every 10 ms until the record appears or the deadline passes.
    while (!QFile::exists(record) && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    QStringList lines = QString::fromUtf8(ReadBytes(record)).split('\n');
    // The record ends in a newline, which split turns into a trailing empty item.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// What the association names: nothing, the editor, or (when its command is more than the
// editor and field codes, or its path is beyond the code page) the desktop entry.
enum class Proposal { Nothing, Editor, Entry };

// The defaults describe an editor in a folder whose name has a space, a quoted Exec with %f, the
// MIME package and a mimeapps default, with nothing expected. Each case changes only what it
// tests.
struct ProgramCase {
    const char* name;
    const char* editorFolder = "Mein Editor";  // below the test folder
    const char* exec = "\"%E\" %f";            // %E stands for the editor's full path
    bool mimePackage = true;
    bool mimeapps = true;
    bool entryClaimsType = false;
    bool editorOnPath = false;
    Proposal expected = Proposal::Nothing;
};

class FindAssociatedProgramTest : public FileAssociationTest,
                                  public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(FindAssociatedProgramTest, NamesTheDefaultApplicationsExecutable) {
    const ProgramCase& c = GetParam();
    const QString folder = m_root + "/" + QString::fromUtf8(c.editorFolder);
    const QString editor = writeEditor(folder);
    if (c.mimePackage) {
        ASSERT_TRUE(testsupport::InstallPureBasicMimeType(m_dataHome + "/mime"));
    }
    const QString entry =
        writeDesktopEntry(QString::fromUtf8(c.exec).replace("%E", editor),
                          c.entryClaimsType ? "MimeType=text/x-purebasic;\n" : "");
    if (c.entryClaimsType) {
        // The index update-desktop-database keeps of the claims; GIO reads claims from it.
        WriteBytes(m_dataHome + "/applications/mimeinfo.cache",
                   QByteArray("[MIME Cache]\ntext/x-purebasic=") + kEntryName + ";\n");
    }
    if (c.mimeapps) {
        makeEntryTheDefault();
    }
    if (c.editorOnPath) {
        // Putting the editor's folder first on PATH lets a bare "pb-editor" in Exec resolve.
        m_environment.insert("PATH", folder + ":" + m_environment.value("PATH"));
    }
    // The probe prints ANSI text, so the expected editor or entry path is converted the same way.
    const std::string expected = c.expected == Proposal::Editor  ? text::FromQString(editor)
                                 : c.expected == Proposal::Entry ? text::FromQString(entry)
                                                                 : "";
    // The extension is accepted both with and without its leading dot.
    EXPECT_EQ(probe({"program", "pb"}).toStdString(), expected);
    EXPECT_EQ(probe({"program", ".pb"}).toStdString(), expected);
}

// A command that is only the editor, quoted or found on PATH, plus field codes names the editor.
// Extra arguments, an env wrapper, a launcher or a path outside the code page name the entry. No
// default and no claim, no MIME type, a missing executable or a name not on PATH give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindAssociatedProgramTest,
    ::testing::Values(ProgramCase{.name = "QuotedPathWithFieldCode",
                                  .editorFolder = "Editor für PB",
                                  .exec = "\"%E\" %f",
                                  .expected = Proposal::Editor},
                      ProgramCase{.name = "ArgumentsOfTheEntrysOwn",
                                  .editorFolder = "Editor für PB",
                                  .exec = "\"%E\" --neu %f",
                                  .expected = Proposal::Entry},
                      ProgramCase{.name = "EnvWrapper",
                                  .exec = "env PB_SPRACHE=de \"%E\" %f",
                                  .expected = Proposal::Entry},
                      // As "flatpak run <id> %f" is.
                      ProgramCase{.name = "LauncherWithArguments",
                                  .exec = "pb-editor run example.PureBasic %f",
                                  .editorOnPath = true,
                                  .expected = Proposal::Entry},
                      ProgramCase{.name = "NameFoundOnPath",
                                  .editorFolder = "Editor für PB",
                                  .exec = "pb-editor %U",
                                  .editorOnPath = true,
                                  .expected = Proposal::Editor},
                      ProgramCase{.name = "OnlyApplicationClaimingTheType",
                                  .exec = "\"%E\" %F",
                                  .mimeapps = false,
                                  .entryClaimsType = true,
                                  .expected = Proposal::Editor},
                      ProgramCase{.name = "NoDefaultAndNoClaim", .mimeapps = false},
                      ProgramCase{
                          .name = "NoMimeType", .mimePackage = false, .entryClaimsType = true},
                      ProgramCase{.name = "ExecutableMissing", .exec = "\"%E-fehlt\" %f"},
                      ProgramCase{.name = "NameNotOnPath", .exec = "pb-editor %f"},
                      ProgramCase{.name = "PathBeyondTheCodePage",
                                  .editorFolder = "Редактор",
                                  .expected = Proposal::Entry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileAssociationTest, IconIsAThemeNameOrAFile) {
    ASSERT_TRUE(testsupport::InstallPureBasicMimeType(m_dataHome + "/mime"));
    makeEntryTheDefault();
    const QString editor = writeEditor(m_root + "/Mein Editor");
    const QString iconFile = m_root + "/Mein Editor/symbol.png";
    // An Icon line holding a name gives the theme name, an absolute path gives the file, and no
    // Icon line leaves both empty.
    const struct {
        QString iconLine;
        QByteArray expected;  // theme name, newline, file
    } cases[] = {
        {"Icon=pb-editor\n", "pb-editor\n"},
        {"Icon=" + iconFile + "\n", "\n" + QFile::encodeName(iconFile)},
        {"", "\n"},
    };
    for (const auto& c : cases) {
        writeDesktopEntry("\"" + editor + "\" %f", c.iconLine);
        EXPECT_EQ(probe({"icon", "pb"}), c.expected) << c.iconLine.toStdString();
    }
    // Without the default there is no association, and so no icon.
    QFile::remove(m_configHome + "/mimeapps.list");
    EXPECT_EQ(probe({"icon", "pb"}), "\n");
}

TEST_F(FileAssociationTest, LaunchHandsTheFileAsOneArgument) {
    const QString folder = m_root + "/Mein Editor";
    const QString editor = writeEditor(folder);
    const QString document = m_root + "/Codes mit Ümlaut/Beispiel Ä ö.pb";
    WriteBytes(document, "Debug 1\n");
    // Both the single-file and the list field code must pass the document as one argument despite
    // its spaces and umlauts.
    for (const char* fieldCode : {"%f", "%F"}) {
        // The old record is removed first, so the wait sees only this launch.
        QFile::remove(folder + "/aufruf.txt");
        const QString entry = writeDesktopEntry("\"" + editor + "\" " + fieldCode);
        int exitCode = -1;
        probe({"launch", entry, document}, &exitCode);
        EXPECT_EQ(exitCode, 0);
        // The editor runs in the probe's working directory and receives exactly one argument.
        EXPECT_EQ(WaitForEditorRecord(folder), QStringList({m_programDir, "1", document}))
            << fieldCode;
    }
}

TEST_F(FileAssociationTest, LaunchFailsWithoutAUsableEntry) {
    const QString broken = m_root + "/kaputt.desktop";
    WriteBytes(broken, "kein Desktop-Eintrag\n");
    // A missing entry file and a file that is no desktop entry both make launch exit with 1.
    for (const QString& entry : {m_root + "/fehlt.desktop", broken}) {
        int exitCode = -1;
        probe({"launch", entry, m_root + "/a.pb"}, &exitCode);
        EXPECT_EQ(exitCode, 1) << entry.toStdString();
    }
}

}  // namespace

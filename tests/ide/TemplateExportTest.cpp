// The templates file written from a library on disk, byte for byte, and what a failure leaves.

#include "TemplateExport.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testsupport;
using ide::TemplatesResult;

namespace {

// The first three lines of every file the export writes: the header line, a second line that is
// "0" whatever the old file held there, and the opening of the top-level Quellhort directory that
// holds the library.
const QByteArray kHeader = "TEMPLATES:1.0\r\n0\r\nDirectory: Quellhort\r\n";
// A template block placed in an old file after its two header lines; the tests expect it back,
// byte for byte, behind the new Quellhort directory.
const QByteArray kOldBlock = "Template: Alt\r\n  Comment: Alt\r\n  Code: Debug 1\r\n";

// The three lines of one template, its comment repeating the name; `code` must already be in the
// one-line form the export writes, with "\\n" for line ends and doubled backslashes.
QByteArray Template(const QByteArray& name, const QByteArray& code) {
    return "Template: " + name + "\r\n  Comment: " + name + "\r\n  Code: " + code + "\r\n";
}

// Its opening line, `content`, then its own CloseDirectory, so Directory("K", "") is how an empty
// folder appears.
QByteArray Directory(const QByteArray& name, const QByteArray& content) {
    return "Directory: " + name + "\r\n" + content + "CloseDirectory\r\n";
}

// Root passes every permission check, so as root `run` goes to a child process that has become
// the unprivileged user "nobody"; its exit code comes back.
int RunWithoutPrivileges(const std::function<int()>& run) {
    // Without root the permission checks already apply to this process, so `run` runs in place and
    // its value is returned unchanged.
    if (geteuid() != 0) {
        return run();
    }
    // The parent only waits; the child drops its privileges, runs `run` and exits with its value.
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first, because after setuid to nobody the process could no longer change
        // it; if either call fails, the child exits with 100 without running `run`.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(100);
        }
        // Only the low eight bits of the exit status reach the parent, so a result must lie in 0
        // to 255 to come back unchanged.
        _exit(run());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ends by a signal rather than by exiting gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TemplateExportTest : public ProgramDirFixture {
protected:
    // The templates file and the temporary file share one folder below the fixture's application
    // data folder.
    void SetUp() override {
        ProgramDirFixture::SetUp();
        m_folder = m_appData + "/PureBasic";
        m_templates = m_folder + "/Templates.prefs";
        m_temp = m_folder + "/Templates.tmp";
    }

    void writeCode(const char* utf8Path, const QByteArray& bytes) {
        writeFile(QString::fromUtf8("Codes/") + QString::fromUtf8(utf8Path), bytes);
    }

    // Each export reads the fixture's "Codes" folder and writes m_temp first, ending in
    // m_templates.
    TemplatesResult exportTemplates() {
        return ide::WriteTemplatesFile(m_templates, m_temp, path("Codes"));
    }

    // Hidden entries are listed too, so no leftover escapes the check that only "Templates.prefs"
    // remains.
    QStringList folderEntries() const {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString m_folder;
    QString m_templates;
    QString m_temp;
};

// Codes and folders share one order by name, with letter case ignored: "dateien" comes before
// "Fenster", and the folder "Mitte" falls between the codes "Leer" and "zentrieren"; "Ärger" comes
// last.
TEST_F(TemplateExportTest, LibraryComesFirstInNameOrderThenTheOldFileFromItsThirdLine) {
    writeCode("Fenster/zentrieren.pb", "; Mitte\r\nx = 1\r\ny = 2");
    writeCode("Fenster/Ablage.pb", "Pfad$ = \"C:\\Temp\\\"\r\n");
    writeCode("Fenster/Leer.pb", "");
    writeCode("Fenster/Ende.pb", "a\r\n\r\n");
    writeCode("Fenster/BOM.pb",
              "\xEF\xBB\xBF"
              "Debug \"\xC3\xA4\"\t; 8 Bit: \xE4\r\n");
    // Only files named "<name>.pb", in any letter case, are codes.
    writeCode("Fenster/GROSS.PB", "G");
    // None of these four has a non-empty name followed by ".pb", so none appears in the file.
    writeCode("Fenster/ab", "x");
    writeCode("Fenster/notes.txt", "x");
    writeCode("Fenster/.pb", "x");
    writeCode("Fenster/pb", "x");
    writeCode("Fenster/Mitte/tief.pb", "Debug \"tief\"");
    // LF alone and CR alone each end a line as CR LF does, giving "Lose\\nZeilen\\ngemischt".
    writeCode("Lose.pb", "Lose\nZeilen\rgemischt");
    // Names with a line end cannot stand on a line of the file: left out.
    writeCode("Fenster/Zeilen\nbruch.pb", "x");
    // A folder whose name holds a line end is left out with everything below it.
    writeCode("Neue\rZeile/Code.pb", "x");
    // Empty folders still appear as empty directories; "Ärger", made from UTF-8, is written with
    // the single byte 0xC4 for its first letter instead of UTF-8's two bytes.
    QDir().mkpath(path(QString::fromUtf8("Codes/Ärger")));
    QDir().mkpath(path("Codes/dateien"));
    // The old second line "1" is not carried over; kOldBlock, from the third line on, follows the
    // library.
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n1\r\n" + kOldBlock);

    ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
    // "Ende" shows that only the final line end is dropped ("a\r\n\r\n" gives "a\\n"); "BOM" shows
    // that the byte-order mark and 8-bit bytes pass through unchanged.
    EXPECT_EQ(ReadBytes(m_templates),
              kHeader + Directory("dateien", "") +
                  Directory("Fenster", Template("Ablage", "Pfad$ = \"C:\\\\Temp\\\\\"") +
                                           Template("BOM",
                                                    "\xEF\xBB\xBF"
                                                    "Debug \"\xC3\xA4\"\t; 8 Bit: \xE4") +
                                           Template("Ende", "a\\n") + Template("GROSS", "G") +
                                           Template("Leer", "") +
                                           Directory("Mitte", Template("tief", "Debug \"tief\"")) +
                                           Template("zentrieren", "; Mitte\\nx = 1\\ny = 2")) +
                  Template("Lose", "Lose\\nZeilen\\ngemischt") + Directory("\xC4rger", "") +
                  "CloseDirectory\r\n" + kOldBlock);
    EXPECT_EQ(folderEntries(), QStringList{"Templates.prefs"});
}

// The codes are read on several threads, some at a time, and the file is written in order.
TEST_F(TemplateExportTest, ALargeLibraryKeepsItsOrder) {
    // 40 folders of 25 codes, 1000 in all; code c of folder f gets 97*f+c extra bytes, up to
    // 39*97+24 = 3807, so every text has its own length and a text under the wrong name would
    // show.
    QByteArray expected = kHeader;
    for (int folder = 0; folder < 40; ++folder) {
        // All names have three digits (K100 to K139, C100 to C124), so order by name equals order
        // by number.
        const QByteArray folderName = QByteArray("K") + QByteArray::number(100 + folder);
        QByteArray templates;
        for (int code = 0; code < 25; ++code) {
            const QByteArray name = QByteArray("C") + QByteArray::number(100 + code);
            // Each text holds a backslash and a CR LF, which the expected line shows as "\\\\" and
            // "\\n".
            const QByteArray text =
                folderName + "\\" + name + "\r\nZeile " + QByteArray(folder * 97 + code, 'x');
            writeCode(folderName + "/" + name + ".pb", text);
            templates += Template(name, folderName + "\\\\" + name + "\\nZeile " +
                                            QByteArray(folder * 97 + code, 'x'));
        }
        expected += Directory(folderName, templates);
    }
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n0\r\n" + kOldBlock);

    ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
    // The extra bytes alone come to 25*97*780 + 40*300 = 1,903,500, so the files are compared with
    // == inside EXPECT_TRUE, which does not print both values on failure as EXPECT_EQ would.
    EXPECT_TRUE(ReadBytes(m_templates) == expected + "CloseDirectory\r\n" + kOldBlock);
}

// Linked category folders are exported as the tree shows them; a link back to a folder on the
// way would never end and is left out.
TEST_F(TemplateExportTest, LinkedFoldersAreFollowedUnlessTheyLeadBack) {
    writeCode("Fenster/Eins.pb", "1");
    WriteBytes(path("Woanders/Ziel/Zwei.pb"), "2");
    // "Verlinkt" leads out of the library to a folder holding "Zwei.pb" and a link "Selbst" back
    // to that same folder.
    ASSERT_TRUE(QFile::link(path("Woanders/Ziel"), path("Codes/Verlinkt")));
    // This link leads to the library root, a folder on its own way, so it is left out.
    ASSERT_TRUE(QFile::link(path("Codes"), path("Codes/Fenster/Zurück zur Wurzel")));
    // Reached through "Verlinkt", "Selbst" leads back to the folder being exported, so "Verlinkt"
    // holds only "Zwei".
    ASSERT_TRUE(QFile::link(path("Woanders/Ziel"), path("Woanders/Ziel/Selbst")));
    // A link to a missing target appears in no form, not even as an empty directory.
    ASSERT_TRUE(QFile::link(path("Woanders/fehlt"), path("Codes/Kaputt")));
    // A linked code is read through the link and named after it, "Drei", not after its target.
    ASSERT_TRUE(QFile::link(path("Woanders/Ziel/Zwei.pb"), path("Codes/Fenster/Drei.pb")));
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n0\r\n");

    ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
    EXPECT_EQ(ReadBytes(m_templates),
              kHeader + Directory("Fenster", Template("Drei", "2") + Template("Eins", "1")) +
                  Directory("Verlinkt", Template("Zwei", "2")) + "CloseDirectory\r\n");
}

// The "Quellhort" directory of an earlier export gives way to the new one; everything else of the
// old file stays to the byte.
TEST_F(TemplateExportTest, ExportingAgainReplacesTheEarlierQuellhortDirectory) {
    writeCode("K/C.pb", "c");
    const QByteArray library = kHeader + Directory("K", Template("C", "c")) + "CloseDirectory\r\n";
    // Its nested directories ("Alt" holding "Tief") mean its end is the CloseDirectory at its own
    // depth, not the first one that follows.
    const QByteArray earlier =
        Directory("Quellhort", Directory("Alt", Template("A", "a") + Directory("Tief", "")) +
                                   Template("Lose", "l"));
    const QByteArray own = Directory("Eigene", Template("E", "e"));
    // This Quellhort directory is not at the top level, so it is the user's and stays.
    const QByteArray nested = Directory("Eigene", Directory("Quellhort", Template("N", "n")));
    // An earlier export larger than one read of the old file.
    const QByteArray large = Directory("Quellhort", Template("Gross", QByteArray(200000, 'g')));
    // In every case, each closed top-level directory named exactly "Quellhort" is removed, even
    // when two stand in a row, and all else follows the library byte for byte.
    const struct {
        const char* name;
        QByteArray old;
        QByteArray kept;
    } cases[] = {
        {"earlier export first", "TEMPLATES:1.0\r\n0\r\n" + earlier + kOldBlock, kOldBlock},
        {"between the user's own", "TEMPLATES:1.0\r\n0\r\n" + own + earlier + kOldBlock,
         own + kOldBlock},
        {"stacked copies", "TEMPLATES:1.0\r\n0\r\n" + earlier + earlier + own, own},
        {"larger than a read", "TEMPLATES:1.0\r\n0\r\n" + large + own, own},
        {"LF line ends",
         "TEMPLATES:1.0\n0\nDirectory: Quellhort\nTemplate: x\nCloseDirectory\nRest\n", "Rest\n"},
        {"CR line ends", "TEMPLATES:1.0\r0\rDirectory: Quellhort\rCloseDirectory\rRest", "Rest"},
        // Not at the top level, or not exactly ours: the user's.
        {"nested", "TEMPLATES:1.0\r\n0\r\n" + nested, nested},
        {"other name", "TEMPLATES:1.0\r\n0\r\n" + Directory("Quellhort 2", ""),
         Directory("Quellhort 2", "")},
        // Never closed: kept as it was, nothing is lost.
        {"not closed", "TEMPLATES:1.0\r\n0\r\n" + own + "Directory: Quellhort\r\nTemplate: x",
         own + "Directory: Quellhort\r\nTemplate: x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_templates, c.old);
        ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
        EXPECT_TRUE(ReadBytes(m_templates) == library + c.kept);
        // A second export finds its own directory and replaces it.
        ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
        EXPECT_TRUE(ReadBytes(m_templates) == library + c.kept);
    }
}

TEST_F(TemplateExportTest, OldFileKeepsEverythingFromItsThirdLine) {
    writeCode("K/C.pb", "c");
    const QByteArray library = kHeader + Directory("K", Template("C", "c")) + "CloseDirectory\r\n";
    // A CR LF whose LF comes only with the second read of the old file.
    const QByteArray longFirstLine = QByteArray(65532, 'x') + "\r\n0\r\n";
    const QByteArray largeRest = QByteArray(3 << 20, 'r') + "\r\nEnde";
    // The first read ends in the CR of the second line; no line end follows for many reads.
    const QByteArray crEndsFirstRead = "A\r" + QByteArray(65533, 'x') + "\r";
    // With no line end, longLastLine on its own is one line, fewer than three, so that case keeps
    // nothing.
    const QByteArray longLastLine = QByteArray(8 << 20, 'l');
    const struct {
        const char* name;
        QByteArray old;
        QByteArray kept;
    } cases[] = {
        {"two header lines and a block", "TEMPLATES:1.0\r\n0\r\n" + kOldBlock, kOldBlock},
        {"any second line", "TEMPLATES:1.0\r\nirgendwas\r\nRest", "Rest"},
        {"byte-order mark", "\xEF\xBB\xBFTEMPLATES:1.0\r\n0\r\n" + kOldBlock, kOldBlock},
        {"LF line ends", "TEMPLATES:1.0\n0\nTemplate: a\n  Code: x\n", "Template: a\n  Code: x\n"},
        {"CR line ends", "TEMPLATES:1.0\r0\rRest\r", "Rest\r"},
        {"only the header", "TEMPLATES:1.0\r\n0\r\n", ""},
        {"one line without its end", "TEMPLATES:1.0", ""},
        {"empty", "", ""},
        {"line end across two reads", longFirstLine + kOldBlock, kOldBlock},
        {"more than one write", "TEMPLATES:1.0\r\n0\r\n" + largeRest, largeRest},
        {"no line end in many reads", longLastLine, ""},
        {"CR at the end of a read", crEndsFirstRead + longLastLine, longLastLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_templates, c.old);
        ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
        EXPECT_TRUE(ReadBytes(m_templates) == library + c.kept);
    }
}

// With no library folder, the export still succeeds and writes only the header and an empty
// Quellhort directory.
TEST_F(TemplateExportTest, MissingCodesFolderGivesAnEmptyQuellhortDirectory) {
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n0\r\n");
    ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
    EXPECT_EQ(ReadBytes(m_templates), kHeader + "CloseDirectory\r\n");
}

TEST_F(TemplateExportTest, AStaleTemporaryFileIsOverwrittenAndGone) {
    writeCode("K/C.pb", "c");
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n0\r\n");
    // The stale file is longer than the new content; the expected bytes show that none of its 'z'
    // bytes survive.
    WriteBytes(m_temp, QByteArray(5000, 'z'));
    ASSERT_EQ(exportTemplates(), TemplatesResult::Written);
    EXPECT_EQ(ReadBytes(m_templates),
              kHeader + Directory("K", Template("C", "c")) + "CloseDirectory\r\n");
    EXPECT_EQ(folderEntries(), QStringList{"Templates.prefs"});
}

TEST_F(TemplateExportTest, FailuresLeaveTheOldFileAsItWas) {
    writeCode("K/C.pb", "c");
    const QByteArray old = "TEMPLATES:1.0\r\n0\r\n" + kOldBlock;
    // All may read and enter the test root, but only its owner may write it, so the unprivileged
    // child can reach the folders below.
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(m_root, everyone));
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Each flag is set for owner, group and others alike, so it binds whoever runs the export: the
    // owner without root, or nobody under root.
    const auto folderReadOnly =
        readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const auto folderWritable = folderReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                QFileDevice::WriteOther;
    const auto writeOnly =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A writable file in a read-only folder, and a read-only file in a writable folder, both fail
    // as unwritable; a write-only old file fails because its kept part cannot be read.
    const struct {
        const char* name;
        QFileDevice::Permissions folder;
        QFileDevice::Permissions file;
        TemplatesResult result;
    } cases[] = {
        {"read-only folder", folderReadOnly, readable | writeOnly,
         TemplatesResult::NewFileUnwritable},
        {"read-only file", folderWritable, readable, TemplatesResult::NewFileUnwritable},
        {"unreadable file", folderWritable, writeOnly, TemplatesResult::OldFileUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_templates, old);
        ASSERT_TRUE(QFile::setPermissions(m_templates, c.file));
        ASSERT_TRUE(QFile::setPermissions(m_folder, c.folder));
        EXPECT_EQ(RunWithoutPrivileges([&] { return static_cast<int>(exportTemplates()); }),
                  static_cast<int>(c.result));
        // Folder first, then file, so that the next case's WriteBytes and the checks below can
        // reach the file.
        ASSERT_TRUE(QFile::setPermissions(m_folder, folderWritable));
        ASSERT_TRUE(QFile::setPermissions(m_templates, readable | writeOnly));
        EXPECT_EQ(ReadBytes(m_templates), old);
        EXPECT_EQ(folderEntries(), QStringList{"Templates.prefs"});
    }
}

TEST_F(TemplateExportTest, AFullDiskLeavesTheOldFileAsItWas) {
    writeCode("K/C.pb", "c");
    const QByteArray old = "TEMPLATES:1.0\r\n0\r\n" + QByteArray(1 << 20, 'r');
    // Ten bytes hold not even the header; 200000 lets part of the new file be written before
    // writing fails, against an old file over 1 MiB.
    const struct {
        const char* name;
        rlim_t limit;
    } cases[] = {
        {"nothing fits", 10},
        {"a part fits", 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_templates, old);
        {
            // The limit lasts only for this block, so the checks below and the next case run
            // without it.
            const FileSizeLimit limit(c.limit);
            EXPECT_EQ(exportTemplates(), TemplatesResult::NewFileUnwritable);
        }
        EXPECT_TRUE(ReadBytes(m_templates) == old);
        EXPECT_EQ(folderEntries(), QStringList{"Templates.prefs"});
    }
}

TEST_F(TemplateExportTest, AnUnreadableCodeGivesAnEmptyCodeLine) {
    writeCode("K/A.pb", "a");
    writeCode("K/Gesperrt.pb", "geheim");
    writeCode("K/Z.pb", "z");
    WriteBytes(m_templates, "TEMPLATES:1.0\r\n0\r\n");
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Every bit for everyone, on each folder on the way and on the file, so nobody can make the
    // temporary file and replace the target.
    ASSERT_TRUE(QFile::setPermissions(m_root, everyone));
    ASSERT_TRUE(QFile::setPermissions(m_appData, everyone));
    ASSERT_TRUE(QFile::setPermissions(m_folder, everyone));
    ASSERT_TRUE(QFile::setPermissions(m_templates, everyone));
    // No permission bits at all, so not even the owner can read it when the test runs without
    // root.
    ASSERT_TRUE(QFile::setPermissions(path("Codes/K/Gesperrt.pb"), {}));
    EXPECT_EQ(RunWithoutPrivileges([&] { return static_cast<int>(exportTemplates()); }),
              static_cast<int>(TemplatesResult::Written));
    // "Gesperrt" keeps its place between "A" and "Z" with an empty code line, and the export still
    // succeeds.
    EXPECT_EQ(
        ReadBytes(m_templates),
        kHeader +
            Directory("K", Template("A", "a") + Template("Gesperrt", "") + Template("Z", "z")) +
            "CloseDirectory\r\n");
}

}  // namespace

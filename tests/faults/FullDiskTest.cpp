// Every file the programs replace, written while the disk runs full: through a lowered file-size
// limit, and, when the tests run as root, on a small tmpfs that is really full. No new version
// fits, so afterwards every file holds its old content, never a part of the new one, and no
// temporary file is left behind.

#include "Download.h"
#include "TemplateExport.h"
#include "common/ui/Application.h"
#include "common/ui/Windows.h"
#include "library/CodeStore.h"
#include "library/Store.h"
#include "shell/Settings.h"
#include "submission/SubmissionFile.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramDirFixture.h"
#include "support/ServerProcess.h"
#include "viewer/Viewer.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

namespace {

using testsupport::FolderContents;
using testsupport::WriteBytes;

// What a writer's files may hold afterwards, by their paths below the test's folder.
using Files = std::map<QString, QByteArray>;

constexpr int kFormViewer = 213;
constexpr qint64 kBig = 64 * 1024;

// A list of many names, the one named "b" among them.
QByteArray bigList(const std::string& name) {
    return QByteArray::fromStdString("z\r\n" + name + "\r\nb\r\na\r\n");
}

void writeCode() {
    WriteBytes("Einstellungen/Kategorien.ini", "K\r\n");
    WriteBytes("Einstellungen/K.ini", "T\r\n");
    WriteBytes("Codes/K/T.pb", "; alt");
    WriteBytes("Einstellungen/K/T.ini", "Alt\r\nhttps://alt\r\n");
}

// One replacement as the program makes it: what it changes must be all old or all new.
struct Writer {
    const char* name;
    // Writes the old state into the program directory (the current directory).
    std::function<void()> prepare;
    // Replaces what one operation of the program replaces.
    std::function<void()> replace;
};

class FullDiskTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        ui::ResetAll();
        ASSERT_TRUE(m_server.start("updater/http_server.py",
                                   {m_root + "/Server", m_root + "/requests.log"}));
        WriteBytes(m_root + "/Server/neu.bin", QByteArray(kBig, 'n'));
        // The form's editor, with the highlighting module loaded while the disk has room.
        ASSERT_TRUE(copyFromDist("SyntaxHilighting.so"));
        ASSERT_TRUE(ui::OpenWindow(2, 520, 500, "Formular", ui::kWindowHidden));
        ASSERT_EQ(viewer::CreateCodeViewer(kFormViewer, 0, 0, 300, 200, viewer::kHighlighterFile),
                  kFormViewer);
        viewer::SetViewerText(kFormViewer, std::string(kBig, 'c'));
        QFile::remove(path("SyntaxHilighting.so"));
    }
    void TearDown() override {
        ui::ResetAll();
        ProgramDirFixture::TearDown();
    }

    std::vector<Writer> writers() const {
        const std::string big(kBig, 'x');
        const std::string address =
            "http://127.0.0.1:" + std::to_string(m_server.port()) + "/neu.bin";
        return {
            {"settings",
             [] { WriteBytes(shell::SettingsFilePath(), "[Einstellungen]\r\nPBPfad = alt\r\n"); },
             [big] {
                 shell::SettingsRecord settings;
                 settings.idePath = {shell::IdeChoice::Executable, big};
                 shell::SaveSettings(settings, {});
             }},
            {"index, a name appended",
             [] { WriteBytes("Einstellungen/Kategorien.ini", "b\r\na\r\n"); },
             [big] { library::AppendName("Einstellungen\\Kategorien.ini", big); }},
            {"index, sorted", [big] { WriteBytes("Einstellungen/Kategorien.ini", bigList(big)); },
             [] { library::SortNameList("Einstellungen\\Kategorien.ini"); }},
            {"index, a name removed",
             [big] { WriteBytes("Einstellungen/Kategorien.ini", bigList(big)); },
             [] {
                 library::RemoveName("Einstellungen\\Kategorien.ini",
                                     "Einstellungen\\Kategorien.tmp", "b");
             }},
            {"code and link file replaced", [] { writeCode(); },
             [big] {
                 library::StoreCode("K", "T", big, {{"Neu", big}});
             }},
            {"code and link file added", [] { writeCode(); },
             [big] {
                 library::StoreCode("K", "Neu", big, {{"Neu", "https://neu"}});
             }},
            {"templates",
             [] {
                 WriteBytes("AppData/PureBasic/Templates.prefs", "TEMPLATES:1.0\r\n1\r\nalt\r\n");
                 WriteBytes("Codes/K/T.pb", QByteArray(kBig, 'c'));
             },
             [] {
                 ide::WriteTemplatesFile("AppData/PureBasic/Templates.prefs",
                                         "AppData/PureBasic/Templates.tmp", "Codes");
             }},
            {"submission file", [] { WriteBytes("Temp/qhort_sendcode.pb", "alt"); },
             [] { viewer::SaveViewerText(kFormViewer, "Temp/qhort_sendcode.pb"); }},
            {"submission file's trailer",
             [big] { WriteBytes("Temp/qhort_sendcode.pb", QByteArray::fromStdString(big)); },
             [] {
                 submission::AppendTrailer("Temp/qhort_sendcode.pb",
                                           {"Autor", "Mail", "Titel", "Kategorie"});
             }},
            {"download", [] { WriteBytes("Programm.bin", "alt"); },
             [address] {
                 updater::DownloadFile(address, "Programm.bin", {2000, 2000});
             }},
        };
    }

    // The files a writer leaves when nothing stops it: prepared in a folder with room.
    Files expectedNew(const Writer& writer, const QString& folder) {
        enter(folder);
        writer.prepare();
        writer.replace();
        return FolderContents(folder);
    }
    Files prepared(const Writer& writer, const QString& folder) {
        enter(folder);
        writer.prepare();
        return FolderContents(folder);
    }
    // Makes `folder` the program directory, with the per-user and temporary folders inside.
    static void enter(const QString& folder) {
        QDir(folder).removeRecursively();
        for (const char* sub : {"Codes/K", "Einstellungen/K", "AppData/PureBasic", "Temp"}) {
            QDir().mkpath(folder + "/" + sub);
        }
        // The library's lock file, as any library that was written before has it.
        WriteBytes(folder + "/Einstellungen/Bibliothek.lock", "");
        QDir::setCurrent(folder);
        qputenv("APPDATA", (folder + "/AppData").toUtf8());
        qputenv("TEMP", (folder + "/Temp").toUtf8());
    }
    testsupport::ServerProcess m_server;
};

TEST_F(FullDiskTest, AFileSizeLimitLeavesTheOldOrTheNewContent) {
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const Files complete = expectedNew(writer, m_root + "/Frei");
        const Files before = prepared(writer, m_root + "/Voll");
        ASSERT_NE(before, complete) << "the writer must change something";
        {
            const testsupport::FileSizeLimit fullDisk(kBig / 2);
            writer.replace();
        }
        // None of the new versions fits, so every file is still the old one, and nothing else
        // (no temporary file) is there.
        EXPECT_EQ(FolderContents(m_root + "/Voll"), before);
    }
    QDir::setCurrent(m_programDir);
}

TEST_F(FullDiskTest, ARealFullDiskLeavesTheOldOrTheNewContent) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const QString disk = m_root + "/Platte";
    QDir().mkpath(disk);
    const QByteArray mountPoint = QFile::encodeName(disk);
    ASSERT_EQ(::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=512k"), 0);
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const Files complete = expectedNew(writer, m_root + "/Frei");
        const Files before = prepared(writer, disk + "/Programm");
        ASSERT_NE(before, complete) << "the writer must change something";
        // The rest of the disk taken, but for a little less than one new file needs.
        {
            QFile filler(disk + "/Fueller");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            filler.close();
            filler.resize(filler.size() - kBig / 4);
        }
        writer.replace();
        EXPECT_EQ(FolderContents(disk + "/Programm"), before);
        QFile::remove(disk + "/Fueller");
    }
    QDir::setCurrent(m_programDir);
    ::umount(mountPoint.constData());
}

}  // namespace

// What the administrator removes goes to the desktop's trash (a trash of the test's own below
// its private home) with its original paths, so that it comes back byte for byte.

#include "support/LibraryWindowFixture.h"
#include "support/PrivateHome.h"

#include "CategoryAdmin.h"
#include "CodeAdmin.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "common/ui/TestDriver.h"
#include "common/ui/Windows.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace {

using namespace testsupport;
using namespace library;
using namespace numbers;

// The private home is registered as a global environment when the program starts. GoogleTest owns
// the object; the pointer is kept only so the registration runs.
const auto* const kPrivateHome = ::testing::AddGlobalTestEnvironment(new PrivateHome);

class TrashTest : public LibraryWindowFixture {
protected:
    void SetUp() override {
        LibraryWindowFixture::SetUp();
        // The trash is emptied before each test, so trashed() sees only entries moved there by
        // this test.
        PrivateHome::EmptyTrash();
    }

    // Two categories, one with an umlaut; each code with its link file.
    void writeLibrary() {
        // File contents with umlauts are written through Ansi, while file names with umlauts are
        // passed as UTF-8 QStrings.
        writeLibraryFile("Einstellungen/Kategorien.ini", Ansi("Fenster\r\nGrößen\r\n"));
        writeLibraryFile("Einstellungen/Fenster.ini", Ansi("Zentrieren\r\nÜber\r\n"));
        writeLibraryFile(QString::fromUtf8("Einstellungen/Größen.ini"), "Lesen\r\n");
        writeLibraryFile("Codes/Fenster/Zentrieren.pb", "; Fenster zentrieren\r\nEnd");
        writeLibraryFile(QString::fromUtf8("Codes/Fenster/Über.pb"), Ansi("; über\r\n"));
        writeLibraryFile(QString::fromUtf8("Codes/Größen/Lesen.pb"), "; lesen");
        writeLibraryFile("Einstellungen/Fenster/Zentrieren.ini", "MoveWindow\r\nhttps://x/m\r\n");
        writeLibraryFile(QString::fromUtf8("Einstellungen/Fenster/Über.ini"), "");
        writeLibraryFile(QString::fromUtf8("Einstellungen/Größen/Lesen.ini"), "");
    }

    // The trash's entries by their paths relative to the program directory.
    std::vector<QString> trashed() const {
        std::vector<QString> paths;
        for (const PrivateHome::TrashedEntry& entry : PrivateHome::TrashedEntries()) {
            // Relative paths make the expected lists independent of where the program directory
            // lives, for example "Codes/Größen".
            paths.push_back(QDir(m_programDir).relativeFilePath(entry.original));
        }
        // Sorting makes the comparison independent of the order in which the trash lists its
        // entries.
        std::sort(paths.begin(), paths.end());
        return paths;
    }
};

TEST_F(TrashTest, RemovedFilesGoToTheTrashAndComeBackByteForByte) {
    const struct {
        const char* name;
        std::function<void()> remove;
        std::vector<QString> trashed;
        // The lists the removal rewrote, as they are afterwards ("" for a list that is gone).
        std::map<QString, QByteArray> rewritten;
    } cases[] = {
        {"Kategorie entfernen",
         [this] {
             command(kCmdRemoveCategory);
             // Combo entry 1 is Größen, the second line of Kategorien.ini. Its code folder,
             // settings folder and list go to the trash, and the index is rewritten to
             // "Fenster\r\n".
             ui::testing::ChooseComboEntry(kCategoryChoice, 1);
             click(kRemoveCategoryButton);
         },
         {QString::fromUtf8("Codes/Größen"), QString::fromUtf8("Einstellungen/Größen"),
          QString::fromUtf8("Einstellungen/Größen.ini")},
         {{"Einstellungen/Kategorien.ini", "Fenster\r\n"}}},
        {"Code entfernen",
         [this] {
             command(kCmdRemoveCode);
             ui::testing::SelectTreeItem(kRemovalTree, 2);  // "Über" below "Fenster"
             settle();
             click(kRemoveCodeButton);
         },
         {QString::fromUtf8("Codes/Fenster/Über.pb"),
          QString::fromUtf8("Einstellungen/Fenster/Über.ini")},
         {{"Einstellungen/Fenster.ini", "Zentrieren\r\n"}}},
        {"Alle Kategorien und Codes entfernen",
         [this] {
             ui::testing::QueueAnswer(ui::Answer::Yes);
             command(kCmdRemoveEverything);
             // The fresh empty category index gives way to the restored one.
             EXPECT_EQ(readLibraryFile("Einstellungen/Kategorien.ini"), "");
             // Deleting the fresh index leaves its path free, so RestoreAll can put the trashed
             // index back there.
             QFile::remove(path("Einstellungen/Kategorien.ini"));
         },
         {"Codes/Fenster", QString::fromUtf8("Codes/Größen"), "Einstellungen/Fenster",
          "Einstellungen/Fenster.ini", QString::fromUtf8("Einstellungen/Größen"),
          QString::fromUtf8("Einstellungen/Größen.ini"), "Einstellungen/Kategorien.ini"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the library again and restarts the program, because the case before
        // removed part of it.
        writeLibrary();
        startQuellhort();
        const std::map<QString, QByteArray> before = librarySnapshot();

        c.remove();
        // Neither removal window may stay open once the removal is done.
        EXPECT_FALSE(ui::WindowExists(kRemoveCategoryWindow));
        EXPECT_FALSE(ui::WindowExists(kRemoveCodeWindow));
        EXPECT_EQ(trashed(), c.trashed);
        // Every path the trash reports must also be gone from the program directory.
        for (const QString& gone : c.trashed) {
            EXPECT_FALSE(exists(gone)) << gone.toStdString();
        }

        EXPECT_TRUE(PrivateHome::RestoreAll());
        // Restored files must equal the snapshot, except that lists the removal rewrote stay
        // rewritten. In the category case, Kategorien.ini is expected as "Fenster\r\n" and every
        // Größen file comes back unchanged.
        std::map<QString, QByteArray> expected = before;
        for (const auto& [list, bytes] : c.rewritten) {
            expected[list] = bytes;
        }
        EXPECT_EQ(librarySnapshot(), expected);
        // After RestoreAll, the trash must be empty, so nothing was restored only in part.
        EXPECT_TRUE(trashed().empty());
        // Everything is reset between cases, before the next case writes its library and starts
        // the program again.
        ui::ResetAll();
    }
}

}  // namespace

// While another program holds the library's lock past the time-out, every administration command
// gives up with its message and leaves the library as it was.

#include "support/LibraryWindowFixture.h"
#include "support/LockHolder.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"

#include "CategoryAdmin.h"
#include "CodeAdmin.h"
#include "library/LibraryLock.h"

#include <chrono>
#include <functional>

using namespace testsupport;
using namespace library;
using namespace numbers;

namespace {

// Fixture that puts the lock time-out back to kLockTimeout after each test, so the short time-out
// this test sets cannot reach later tests; the base TearDown runs only after that.
class LockedAdminTest : public LibraryWindowFixture {
protected:
    void TearDown() override {
        SetLockTimeoutForTests(kLockTimeout);
        LibraryWindowFixture::TearDown();
    }
};

TEST_F(LockedAdminTest, EveryCommandGivesUpWithItsMessageAndChangesNothing) {
    // The library has two categories, Dateien and Fenster. Only Fenster holds a code, Zentrieren,
    // with its code file and link file. The ".leer" files give the empty Dateien category its
    // folders under Codes and Einstellungen.
    writeLibraryFile("Einstellungen/Kategorien.ini", "Dateien\r\nFenster\r\n");
    writeLibraryFile("Einstellungen/Fenster.ini", "Zentrieren\r\n");
    writeLibraryFile("Einstellungen/Dateien.ini", "");
    writeLibraryFile("Codes/Fenster/Zentrieren.pb", "; zentrieren");
    writeLibraryFile("Einstellungen/Fenster/Zentrieren.ini", "");
    writeLibraryFile("Codes/Dateien/.leer", "");
    writeLibraryFile("Einstellungen/Dateien/.leer", "");
    // The program starts before the lock is taken, so only the commands below meet the held lock.
    startQuellhort();
    LockHolder holder;
    // ASSERT ends the test at once if the lock cannot be taken, because every expectation below
    // needs it held.
    ASSERT_TRUE(holder.hold(m_programDir));
    // With a 50 ms time-out, each command gives up quickly instead of waiting the normal time-out.
    SetLockTimeoutForTests(std::chrono::milliseconds(50));
    // Each command is compared against this one snapshot, so a change left by any command shows up
    // in that command's trace.
    const auto before = librarySnapshot();

    const struct {
        const char* what;
        std::function<void()> run;
        std::string title;
        std::string text;
    } commands[] = {
        {"create a category",
         [this] {
             command(kCmdCreateCategory);
             type(kCategoryNameField, "Neu");
             click(kCreateCategoryButton);
         },
         "Kategorie erstellen",
         "Die Kategorie ''Neu'' konnte nicht in die Liste der Kategorien eingetragen werden."},
        {"remove a category",
         [this] {
             // No category is chosen, and the expected message names "Dateien", the first entry of
             // Kategorien.ini.
             command(kCmdRemoveCategory);
             click(kRemoveCategoryButton);
         },
         "Kategorie entfernen",
         "Die Kategorie ''Dateien'' konnte nicht aus der Liste der Kategorien entfernt werden."},
        {"add a code",
         [this] {
             command(kCmdAddCode);
             type(kTitleField, "Neu");
             type(kCodeEditor, "; neu");
             click(kAddCodeButton);
             // After the failure message, the cancel click closes the add window before the next
             // command.
             click(kAddCodeCancel);
         },
         Ansi("Code hinzufügen"),
         Ansi("Der Code ''Neu'' konnte nicht gespeichert werden.\rDie Bibliothek bleibt "
              "unverändert.")},
        {"remove a code",
         [this] {
             command(kCmdRemoveCode);
             // Tree row 2 is Zentrieren, after Dateien (0) and Fenster (1), so the message names
             // both Zentrieren and Fenster.
             ui::testing::SelectTreeItem(kRemovalTree, 2);
             settle();
             click(kRemoveCodeButton);
         },
         "Code entfernen",
         "Der Code ''Zentrieren'' konnte nicht aus der Liste der Kategorie ''Fenster'' entfernt "
         "werden."},
        {"remove everything",
         [this] {
             // The Yes answer is queued before the command because the confirmation is asked while
             // the command runs.
             ui::testing::QueueAnswer(ui::Answer::Yes);
             command(kCmdRemoveEverything);
         },
         "Alle Kategorien und Codes entfernen",
         Ansi("Die Kategorien und Codes konnten nicht entfernt werden.\rDie Bibliothek bleibt "
              "unverändert.")},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        // Clearing first makes shown.back() the last message of this command alone.
        ui::testing::ClearShownMessages();
        c.run();
        const std::vector<ui::testing::ShownMessage>& shown = ui::testing::ShownMessages();
        // ASSERT stops this pass before back() would be called on an empty list.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().title, c.title);
        EXPECT_EQ(shown.back().text, c.text);
        EXPECT_EQ(shown.back().icon, ui::MessageIcon::Error);
        EXPECT_EQ(librarySnapshot(), before);
        // Window 0 must be enabled again after each failed command.
        EXPECT_TRUE(ui::IsWindowEnabled(0));
    }
    // After every command, the main tree still lists the original library: depth, then name.
    EXPECT_EQ(treeItems(kLibraryTree),
              (std::vector<std::string>{"0:Dateien", "0:Fenster", "1:Zentrieren"}));
}

}  // namespace

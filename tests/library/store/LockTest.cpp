// The library's write lock: writers wait for each other, across processes and threads; one that
// waits in vain changes nothing; readers never wait; a file system without locks is written as
// before.

#include "library/CategoryStore.h"
#include "library/CodeStore.h"
#include "library/LibraryLock.h"
#include "library/Store.h"

#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/PrivateHome.h"
#include "support/ProgramDirFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/file.h>

namespace {

using namespace std::chrono_literals;
using testsupport::FolderContents;
using testsupport::LockHolder;
using Names = std::vector<std::string>;

// The removals move files to the desktop's trash: one of the test's own.
const auto* const kPrivateHome = ::testing::AddGlobalTestEnvironment(new testsupport::PrivateHome);

// Every test begins with an index in the order Fenster, Dateien, and with Zentrieren's code and
// link files. Results are checked through folder snapshots or through the library's own
// ReadNameList.
class LockTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        // Two categories out of order, one code with a link.
        writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\n");
        writeFile("Einstellungen/Fenster.ini", "Zentrieren\r\n");
        writeFile("Einstellungen/Dateien.ini", "");
        writeFile("Codes/Fenster/Zentrieren.pb", "; zentrieren");
        writeFile("Einstellungen/Fenster/Zentrieren.ini", "MoveWindow\r\nhttps://x\r\n");
        // Dateien has no code yet, but both of its folders exist, as Fenster's do.
        QDir().mkpath(path("Codes/Dateien"));
        QDir().mkpath(path("Einstellungen/Dateien"));
    }
    void TearDown() override {
        // Both test setters act beyond a single test, so TearDown restores the default timeout and
        // the real lock call even after an assertion has failed.
        library::SetLockTimeoutForTests(library::kLockTimeout);
        library::SetLockCallForTests({});
        ProgramDirFixture::TearDown();
    }

    // Whether another process can lock the lock file now (util-linux's flock, not waiting).
    bool othersCanLock() {
        testsupport::ChildProcess probe;
        // With -n, flock exits at once with a nonzero code when the lock is held. A failed start
        // or a run longer than 10 seconds also gives false.
        return probe.start("flock", {"-n", "-x", path("Einstellungen/Bibliothek.lock"), "true"}) &&
               probe.waitForFinished(10000) && probe.exitCode() == 0;
    }
};

// Waits until `done` or the deadline; whether it became true.
bool waitFor(const std::atomic<bool>& done, std::chrono::milliseconds deadline) {
    const QDeadlineTimer timer(deadline);
    // Polls every millisecond until the flag is set or the deadline passes.
    while (!done && !timer.hasExpired()) {
        std::this_thread::sleep_for(1ms);
    }
    // The flag is read once more, so a flag set just as the time ran out still counts.
    return done;
}

TEST_F(LockTest, AWriterThatWaitsInVainChangesNothing) {
    LockHolder holder;
    ASSERT_TRUE(holder.hold(m_programDir));
    // With 50 ms, each of the ten writers below gives up quickly.
    library::SetLockTimeoutForTests(50ms);
    // A snapshot of the folder, compared after every failed writer.
    const auto before = FolderContents(m_programDir);
    const struct {
        const char* what;
        std::function<bool()> write;
    } writers[] = {
        {"AppendName", [] { return library::AppendName("Einstellungen\\Kategorien.ini", "Neu"); }},
        {"RemoveName",
         [] {
             return library::RemoveName("Einstellungen\\Kategorien.ini",
                                        "Einstellungen\\Kategorien.tmp", "Fenster");
         }},
        {"InsertName", [] { return library::InsertName("Einstellungen\\Kategorien.ini", "Neu"); }},
        {"SortNameList", [] { return library::SortNameList("Einstellungen\\Kategorien.ini"); }},
        {"WriteSortedNameList",
         [] { return library::WriteSortedNameList("Einstellungen\\Kategorien.ini", {"Neu"}); }},
        {"StoreCode",
         [] {
             return library::StoreCode("Fenster", "Neu", "; neu", {}) ==
                    library::StoreCodeResult::Stored;
         }},
        {"DeleteCode", [] { return library::DeleteCode("Fenster", "Zentrieren"); }},
        {"StoreCategory",
         [] { return library::StoreCategory("Neu") == library::StoreCategoryResult::Stored; }},
        {"DeleteCategory", [] { return library::DeleteCategory("Fenster"); }},
        {"EmptyLibrary", [] { return library::EmptyLibrary(); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.what);
        // Every writer has to report failure: StoreCode and StoreCategory count only a Stored
        // result as success.
        EXPECT_FALSE(writer.write());
        EXPECT_EQ(FolderContents(m_programDir), before);
    }
    // Readers do not wait.
    EXPECT_EQ(library::ReadNameList("Einstellungen\\Kategorien.ini"),
              (Names{"Fenster", "Dateien"}));

    ASSERT_TRUE(holder.release());
    // After the release, InsertName succeeds, and the index comes back sorted: Fenster, Dateien
    // becomes Dateien, Fenster, Neu.
    EXPECT_TRUE(library::InsertName("Einstellungen\\Kategorien.ini", "Neu"));
    EXPECT_EQ(library::ReadNameList("Einstellungen\\Kategorien.ini"),
              (Names{"Dateien", "Fenster", "Neu"}));
}

TEST_F(LockTest, AThreadHoldingTheLockTakesItAgainAndOtherThreadsWait) {
    std::atomic<bool> otherDone = false;
    std::atomic<bool> otherWrote = false;
    std::thread other;
    {
        const library::LibraryLock outer;
        ASSERT_TRUE(outer.mayWrite());
        EXPECT_FALSE(othersCanLock());
        // The inner changes share the outer lock instead of waiting for it.
        library::SetLockTimeoutForTests(0ms);
        EXPECT_EQ(library::StoreCode("Fenster", "Neu", "; neu", {}),
                  library::StoreCodeResult::Stored);
        // The normal timeout is restored so the other thread waits instead of failing at once.
        library::SetLockTimeoutForTests(library::kLockTimeout);
        other = std::thread([&] {
            otherWrote = library::InsertName("Einstellungen\\Kategorien.ini", "Neu");
            otherDone = true;
        });
        // Still unfinished after 200 ms means the other thread is blocked on the lock that outer
        // holds.
        EXPECT_FALSE(waitFor(otherDone, 200ms)) << "the other thread did not wait";
    }
    // outer is released at the end of the scope, so the other thread may now finish, within up to
    // 10 seconds.
    EXPECT_TRUE(waitFor(otherDone, 10s));
    other.join();
    EXPECT_TRUE(otherWrote);
    // StoreCode placed Neu in Fenster's index, in sorted order before Zentrieren.
    EXPECT_EQ(library::ReadNameList("Einstellungen\\Fenster.ini"), (Names{"Neu", "Zentrieren"}));
    EXPECT_EQ(library::ReadNameList("Einstellungen\\Kategorien.ini"),
              (Names{"Dateien", "Fenster", "Neu"}));
    EXPECT_TRUE(othersCanLock());
}

TEST_F(LockTest, EmptyingTheLibraryKeepsTheLockItHolds) {
    const library::LibraryLock lock;
    ASSERT_TRUE(lock.mayWrite());
    EXPECT_TRUE(library::EmptyLibrary());
    // After emptying, Einstellungen keeps exactly two entries. Fenster's link folder and the
    // Dateien entries are gone.
    EXPECT_EQ(FolderContents(path("Einstellungen")).size(), 2u);  // the lock file and the index
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), "");
    EXPECT_TRUE(QDir(path("Codes")).isEmpty());
    // The lock survives the emptying, so no other process can lock while the lock is held.
    EXPECT_FALSE(othersCanLock());
}

TEST_F(LockTest, ALockFileDeletedWhileWaitingIsNotTrusted) {
    // The file goes between opening and locking it, as a writer that removed it would have it.
    bool first = true;
    // The first lock call removes the lock file after it was opened, and every call then goes on
    // to the real flock.
    library::SetLockCallForTests([&](int fd, int operation) {
        if (std::exchange(first, false)) {
            QFile::remove(path("Einstellungen/Bibliothek.lock"));
        }
        return ::flock(fd, operation);
    });
    const library::LibraryLock lock;
    ASSERT_TRUE(lock.mayWrite());
    // The lock file exists again, and others cannot lock it, so the lock that was taken is on the
    // file now in the folder.
    EXPECT_TRUE(exists("Einstellungen/Bibliothek.lock"));
    EXPECT_FALSE(othersCanLock());
}

TEST_F(LockTest, WithoutFileLocksTheLibraryIsWrittenAsBefore) {
    // Every lock call fails with ENOLCK, as on a file system without locks.
    library::SetLockCallForTests([](int, int) {
        errno = ENOLCK;
        return -1;
    });
    EXPECT_FALSE(library::IsLibraryLockable());
    EXPECT_TRUE(library::InsertName("Einstellungen\\Kategorien.ini", "Neu"));
    EXPECT_EQ(library::StoreCode("Fenster", "Neu", "; neu", {}), library::StoreCodeResult::Stored);
    EXPECT_EQ(library::ReadNameList("Einstellungen\\Fenster.ini"), (Names{"Neu", "Zentrieren"}));

    // With the real call back, the library counts as lockable again.
    library::SetLockCallForTests({});
    EXPECT_TRUE(library::IsLibraryLockable());
}

}  // namespace

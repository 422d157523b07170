// quellhort-pflege writing a library that others write at the same time: imports run in
// parallel lose nothing, a held lock makes a writer wait and, past the time-out, fail with its
// usual message, and a file system without locks is written as before but named by pruefen.

#include "Pflege.h"
#include "library/LibraryLock.h"
#include "library/Store.h"
#include "submission/SubmissionFile.h"

#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/ProgramDirFixture.h"

#include <QDir>

#include <cerrno>
#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using testsupport::ChildProcess;
using testsupport::FolderContents;
using testsupport::LockHolder;
using Names = std::vector<std::string>;

class LockedLibraryTest : public testsupport::ProgramDirFixture {
protected:
    // Restores the standard time-out and an empty lock call, so a test that shortened the wait or
    // made locking fail does not affect the tests after it.
    void TearDown() override {
        library::SetLockTimeoutForTests(library::kLockTimeout);
        library::SetLockCallForTests({});
        ProgramDirFixture::TearDown();
    }

    // An empty library with these categories.
    void writeLibrary(const Names& categories) {
        // Each category gets an empty code list and its two folders; the category list is written
        // in the order given.
        std::string index;
        for (const std::string& category : categories) {
            index += category + "\r\n";
            writeFile(QString::fromStdString("Einstellungen/" + category + ".ini"), "");
            QDir().mkpath(path(QString::fromStdString("Codes/" + category)));
            QDir().mkpath(path(QString::fromStdString("Einstellungen/" + category)));
        }
        writeFile("Einstellungen/Kategorien.ini", QByteArray::fromStdString(index));
        // The list is then sorted by the library's own rule, so pruefen finds it in the order it
        // checks for and reports nothing about it.
        ASSERT_TRUE(library::SortNameList("Einstellungen\\Kategorien.ini"));
    }
    // A submission file beside the program directory; its path.
    QString submission(const std::string& title, const std::string& category) {
        // The file is named after the title and placed beside the program directory. Its bytes are
        // a Debug line followed by the trailer with an empty author and e-mail, the title and the
        // category.
        const QString file = m_root + "/" + QString::fromStdString(title) + ".pb";
        testsupport::WriteBytes(
            file, QByteArray::fromStdString("Debug \"" + title + "\"" +
                                            submission::TrailerBytes({"", "", title, category})));
        return file;
    }
    bool startImport(ChildProcess& process, const QString& file) {
        // Starts the built tool as its own process, so several imports really contend for the
        // library at once.
        return process.start(testsupport::DistDir() + "/quellhort-pflege",
                             {"einreichung", file, m_programDir});
    }
    int run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return tools::RunPflege(args, m_out, m_err);
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Either forty processes share one code list, or twenty processes write one list each. Afterwards
// every list must hold exactly its titles, each link file must exist and pruefen must find
// nothing.
TEST_F(LockedLibraryTest, ImportsRunInParallelLoseNothing) {
    struct Case {
        const char* what;
        int codes;
        int categories;
    };
    for (const Case& c :
         {Case{"forty into one category", 40, 1}, Case{"twenty into twenty categories", 20, 20}}) {
        SCOPED_TRACE(c.what);
        QDir(path("Codes")).removeRecursively();
        QDir(path("Einstellungen")).removeRecursively();
        Names categories;
        for (int i = 0; i < c.categories; ++i) {
            categories.push_back("Kategorie " + std::to_string(i));
        }
        writeLibrary(categories);
        std::vector<std::unique_ptr<ChildProcess>> imports;
        std::vector<Names> expected(categories.size());
        for (int i = 0; i < c.codes; ++i) {
            // Titles run from "Code 100" upward, all with three digits, so their order of creation
            // is also their alphabetical order and matches the sorted list read back.
            const std::string title = "Code " + std::to_string(100 + i);
            // Codes are dealt out round-robin: with twenty categories, code i goes to category i,
            // and with one category all forty go to category 0.
            const std::size_t category = static_cast<std::size_t>(i % c.categories);
            expected[category].push_back(title);
            imports.push_back(std::make_unique<ChildProcess>());
            ASSERT_TRUE(startImport(*imports.back(), submission(title, categories[category])));
        }
        for (const std::unique_ptr<ChildProcess>& import : imports) {
            // Each import gets up to sixty seconds, since it may have to wait for the lock the
            // others hold.
            ASSERT_TRUE(import->waitForFinished(60000));
            EXPECT_EQ(import->exitCode(), 0) << import->output().toStdString();
        }
        for (std::size_t i = 0; i < categories.size(); ++i) {
            EXPECT_EQ(library::ReadNameList("Einstellungen\\" + categories[i] + ".ini"),
                      expected[i]);
            for (const std::string& title : expected[i]) {
                EXPECT_TRUE(exists(QString::fromStdString("Einstellungen/" + categories[i] + "/" +
                                                          title + ".ini")));
            }
        }
        EXPECT_EQ(run({"pruefen", m_programDir.toStdString()}), 0) << m_out.str();
        EXPECT_EQ(m_out.str(), "Die Bibliothek ist in Ordnung.\n");
    }
}

TEST_F(LockedLibraryTest, AWriterWaitsForTheHolderAndThenWrites) {
    writeLibrary({"Fenster"});
    LockHolder holder;
    ASSERT_TRUE(holder.hold(m_programDir));
    ChildProcess import;
    ASSERT_TRUE(startImport(import, submission("Neu", "Fenster")));
    // The import must still be running after 300 ms with the list still empty, which shows it
    // waits while the holder keeps the lock.
    EXPECT_FALSE(import.waitForFinished(300)) << import.output().toStdString();
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), "");

    ASSERT_TRUE(holder.release());
    // Once the lock is released, the import must finish and write its title.
    ASSERT_TRUE(import.waitForFinished(15000));
    EXPECT_EQ(import.exitCode(), 0) << import.output().toStdString();
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), "Neu\r\n");
}

TEST_F(LockedLibraryTest, AWriterPastTheTimeOutFailsWithItsMessageAndChangesNothing) {
    writeLibrary({"Fenster"});
    // A duplicate in the category list gives the later repair something it would change.
    writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nFenster\r\n");
    LockHolder holder;
    ASSERT_TRUE(holder.hold(m_programDir));
    // A 100 ms time-out keeps the failing wait short.
    library::SetLockTimeoutForTests(std::chrono::milliseconds(100));
    // Takes a snapshot of every file, compared after each failing call to prove nothing was
    // written.
    const auto before = FolderContents(m_programDir);

    EXPECT_EQ(run({"einreichung", submission("Neu", "Fenster").toStdString(),
                   m_programDir.toStdString()}),
              1);
    EXPECT_EQ(m_err.str(),
              "Der Code \"Neu\" konnte nicht gespeichert werden; die Bibliothek ist "
              "unverändert.\n");
    EXPECT_EQ(FolderContents(m_programDir), before);

    // The repair cannot take the lock either: the duplicate stays an open finding, the exit code
    // is 1, and the error stream says nothing was repaired.
    EXPECT_EQ(run({"pruefen", "--reparieren", m_programDir.toStdString()}), 1);
    EXPECT_EQ(m_out.str(),
              "Einstellungen/Kategorien.ini: Der Name \"Fenster\" steht mehrmals in der Liste.\n"
              "1 Befund offen.\n");
    EXPECT_EQ(m_err.str(),
              "Die Bibliothek wird gerade von einem anderen Programm geändert; es wurde nichts "
              "behoben.\n");
    EXPECT_EQ(FolderContents(m_programDir), before);
}

TEST_F(LockedLibraryTest, WithoutFileLocksTheLibraryIsWrittenAndPruefenSaysItIsUnprotected) {
    writeLibrary({"Fenster"});
    // Every lock attempt fails with ENOLCK, as on a file system without locks.
    library::SetLockCallForTests([](int, int) {
        errno = ENOLCK;
        return -1;
    });
    // The import still writes and succeeds; only pruefen then prints a note before its usual line,
    // with exit code 0.
    EXPECT_EQ(run({"einreichung", submission("Neu", "Fenster").toStdString(),
                   m_programDir.toStdString()}),
              0)
        << m_err.str();
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), "Neu\r\n");
    EXPECT_EQ(run({"pruefen", m_programDir.toStdString()}), 0);
    EXPECT_EQ(m_out.str(),
              "Hinweis: Hier lässt sich die Bibliothek nicht sperren (etwa auf einer "
              "Netzwerkfreigabe ohne Dateisperren); gleichzeitige Änderungen können einander "
              "überschreiben.\n"
              "Die Bibliothek ist in Ordnung.\n");
}

}  // namespace

/*
 * Runs the name-list store functions against real files in a fresh program directory. Each test
 * writes a list with known bytes, calls one store function with a backslash path relative to that
 * directory, and compares the bytes or names that result. Failures are forced in four ways: a
 * missing folder, a directory where the file should be, permission bits under an unprivileged run,
 * and a file size limit that makes writes fail as a full disk would. The failure tests check that
 * the original bytes survive, that no temporary file is left behind, and that reading, appending,
 * removing, sorting and inserting all split lines the same way.
 */
#include "library/Store.h"

#include "common/text/AnsiText.h"
#include "support/Bytes.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramDirFixture.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

using library::AppendName;
using library::CommandLink;
using library::InsertName;
using library::IsNameListed;
using library::ReadCommandLinks;
using library::ReadNameList;
using library::RemoveName;
using library::SortNameList;
using testsupport::ProgramDirFixture;
using Names = std::vector<std::string>;

namespace library {
// Lets gtest print a CommandLink as {"command", "link"} in failure messages. It has to live in
// namespace library so that argument-dependent lookup finds it for EXPECT_EQ on vectors of links.
void PrintTo(const CommandLink& link, std::ostream* out) {
    *out << "{\"" << link.command << "\", \"" << link.link << "\"}";
}
}  // namespace library

namespace {

using testsupport::bytes;

// Makes every write beyond `limit` bytes of any file fail, as a full disk would, for the
// lifetime of the object. Works for root too, which file modes would not stop.
using testsupport::FileSizeLimit;

class StoreTest : public ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        // Every list used here lives in Einstellungen, so the folder is made up front. Tests that
        // need a missing folder use Fehlt instead.
        QDir().mkpath(path("Einstellungen"));
    }
};

// ---- ReadNameList -------------------------------------------------------------------------

TEST_F(StoreTest, ReadNameListEndsLinesAtEveryLineEndAndTrimsNothing) {
    struct Case {
        QByteArray content;
        Names names;
    };
    // CR, LF, CR LF and NUL each end a line, and a final terminator adds no empty name: "a\r\nb"
    // and "a\r\nb\r\n" both give two names. CR LF counts as one end, but "a\n\rb" gives a middle
    // empty name because LF then CR are two ends. Spaces, tabs and bytes above 127 stay part of
    // the name.
    const std::vector<Case> cases = {
        {bytes(""), {}},
        {bytes("a\r\nb\r\n"), {"a", "b"}},
        {bytes("a\rb\nc"), {"a", "b", "c"}},
        {bytes("a\0b\0"), {"a", "b"}},
        {bytes("a\r\nb"), {"a", "b"}},
        {bytes("\r\n"), {""}},
        {bytes("a\r\n\r\nb\r\n\r\n"), {"a", "", "b", ""}},
        {bytes("a\n\rb"), {"a", "", "b"}},
        {bytes("a\r\r\nb"), {"a", "", "b"}},
        {bytes(" a \r\n\tb\t\r\n  "), {" a ", "\tb\t", "  "}},
        {bytes("\xC4rger\r\n"), {"\xC4rger"}},
    };
    for (const Case& c : cases) {
        // Fixture helpers take slash paths while the store functions take the backslash form. Both
        // name the same file, which is overwritten for each case.
        writeFile("Einstellungen/Liste.ini", c.content);
        EXPECT_EQ(ReadNameList("Einstellungen\\Liste.ini"), c.names)
            << "content: " << c.content.toStdString();
    }
}

TEST_F(StoreTest, ReadNameListOfAnUnreadableListIsEmpty) {
    // A missing file and a directory at the list path both read as an empty list rather than an
    // error.
    EXPECT_TRUE(ReadNameList("Einstellungen\\Fehlt.ini").empty());
    QDir().mkpath(path("Einstellungen/Ordner.ini"));
    EXPECT_TRUE(ReadNameList("Einstellungen\\Ordner.ini").empty());
}

// ---- AppendName ---------------------------------------------------------------------------

TEST_F(StoreTest, AppendNameGivesTheNameALineOfItsOwn) {
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    // A CR LF is added first only when the last line has no end. "a\r\nb" therefore gains one
    // before "Neu ", while "a\n" is already ended by its lone LF. The name is written byte for
    // byte, trailing space included, and always closed with CR LF.
    const std::vector<Case> cases = {
        {bytes("a\r\n"), bytes("a\r\nNeu \r\n")},
        {bytes("a\n"), bytes("a\nNeu \r\n")},
        {bytes("a\r\nb"), bytes("a\r\nb\r\nNeu \r\n")},
        {bytes(""), bytes("Neu \r\n")},
    };
    for (const Case& c : cases) {
        writeFile("Einstellungen/Liste.ini", c.before);
        AppendName("Einstellungen\\Liste.ini", "Neu ");
        EXPECT_EQ(readFile("Einstellungen/Liste.ini"), c.after) << c.before.toStdString();
    }
}

TEST_F(StoreTest, AppendNameCreatesAMissingList) {
    // The empty name is not skipped: it appends an empty line of its own, giving two CR LFs in
    // all.
    AppendName("Einstellungen\\Kategorien.ini", text::Ansi("Öl"));
    AppendName("Einstellungen\\Kategorien.ini", "");
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), bytes("\xD6l\r\n\r\n"));
}

TEST_F(StoreTest, AppendNameWithoutAFolderDoesNothing) {
    // Without the folder, AppendName returns false and creates neither the folder nor the file.
    EXPECT_FALSE(AppendName("Fehlt\\Liste.ini", "a"));
    EXPECT_FALSE(exists("Fehlt"));
}

TEST_F(StoreTest, AFailedAppendLeavesTheListAsItWas) {
    writeFile("Einstellungen/Liste.ini", bytes("Ein\r\n"));
    {
        // The list holds 5 bytes and the append needs 16 more ("Ein neuer Name" plus CR LF), so
        // the 8-byte limit makes the write fail part way.
        const FileSizeLimit fullDisk(8);
        EXPECT_FALSE(AppendName("Einstellungen\\Liste.ini", "Ein neuer Name"));
    }
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("Ein\r\n"));
    // QDir::Hidden also lists dot files, so a hidden temporary left behind would show up here next
    // to the lock file and the list.
    EXPECT_EQ(QDir(path("Einstellungen")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Bibliothek.lock", "Liste.ini"}));
    // The next append finds a list with only whole lines.
    EXPECT_TRUE(AppendName("Einstellungen\\Liste.ini", "Zwei"));
    // Exactly two names come back, so the failed append left no partial name on the list.
    EXPECT_EQ(ReadNameList("Einstellungen\\Liste.ini"), (Names{"Ein", "Zwei"}));
}

// ---- RemoveName ---------------------------------------------------------------------------

TEST_F(StoreTest, RemoveNameDropsEveryEqualLineAndKeepsTheRestInOrder) {
    // Three lines equal "Foo" exactly: the first, the third and the unended last one. The lines
    // "foo", " Foo" and "Foo " differ by case or spaces and stay.
    writeFile("Einstellungen/Kategorien.ini", bytes("Foo\r\nfoo\r\nFoo\r\n Foo\r\nBar\nFoo \rFoo"));
    // A stale temporary with other content must not end up in the list. The successful remove also
    // leaves no temporary behind.
    writeFile("Einstellungen/Kategorien.tmp", bytes("Reste eines Abbruchs\r\n"));

    EXPECT_TRUE(
        RemoveName("Einstellungen\\Kategorien.ini", "Einstellungen\\Kategorien.tmp", "Foo"));

    // The rewrite ends every kept line with CR LF, even those that ended in a lone LF or CR.
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), bytes("foo\r\n Foo\r\nBar\r\nFoo \r\n"));
    EXPECT_FALSE(exists("Einstellungen/Kategorien.tmp"));
}

TEST_F(StoreTest, RemoveNameKeepsEmptyLinesUnlessTheEmptyNameGoes) {
    writeFile("Einstellungen/Liste.ini", bytes("a\r\n\r\nb\r\n\r\n"));
    // Removing "a" keeps both empty lines. Removing "" then drops every empty line, leaving only
    // "b".
    EXPECT_TRUE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "a"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("\r\nb\r\n\r\n"));
    EXPECT_TRUE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", ""));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("b\r\n"));
}

TEST_F(StoreTest, RemoveNameOnAMissingListLeavesAnEmptyList) {
    // A missing list counts as empty: the remove succeeds and leaves an empty file in place.
    EXPECT_TRUE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "a"));
    EXPECT_TRUE(exists("Einstellungen/Liste.ini"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), QByteArray());
}

TEST_F(StoreTest, RemoveNameThatCannotReadTheListChangesNothing) {
    QDir().mkpath(path("Einstellungen/Ordner.ini/Inhalt"));
    // A directory with content at the list path cannot be read as a list. The call fails, keeps
    // the directory, and writes no temporary.
    EXPECT_FALSE(RemoveName("Einstellungen\\Ordner.ini", "Einstellungen\\Ordner.tmp", "a"));
    EXPECT_TRUE(exists("Einstellungen/Ordner.ini/Inhalt"));
    EXPECT_FALSE(exists("Einstellungen/Ordner.tmp"));

    EXPECT_FALSE(RemoveName("Fehlt\\Liste.ini", "Fehlt\\Liste.tmp", "a"));
    EXPECT_FALSE(exists("Fehlt"));
}

TEST_F(StoreTest, RemoveNameOfAListItMayNotReadOrWriteChangesNothing) {
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Runs once with write-only and once with read-only owner permissions. Either one alone must
    // stop the remove.
    for (const QFileDevice::Permissions mode : {QFileDevice::Permissions(QFileDevice::WriteOwner),
                                                QFileDevice::Permissions(QFileDevice::ReadOwner)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        writeFile("Einstellungen/Liste.ini", bytes("a\r\nb\r\n"));
        QFile::setPermissions(path("Einstellungen/Liste.ini"), mode);
        // Permission bits only bind a user without root rights, so the call runs unprivileged. Its
        // bool comes back as a string: empty means false.
        const std::string removed = testsupport::RunUnprivileged(m_root, [] {
            return RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "a")
                       ? "entfernt"
                       : "";
        });
        EXPECT_EQ(removed, "");
        // Restores owner read and write so the test can read the list back.
        QFile::setPermissions(path("Einstellungen/Liste.ini"), owner);
        EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("a\r\nb\r\n"));
        EXPECT_FALSE(exists("Einstellungen/Liste.tmp"));
    }
}

TEST_F(StoreTest, ReplacedListsKeepTheirPermissions) {
    writeFile("Einstellungen/Liste.ini", bytes("b\r\na\r\n"));
    QFile::setPermissions(path("Einstellungen/Liste.ini"), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ReadGroup);
    // Removing an absent name still returns true. All three rewriting calls must keep the 0640
    // mode set above, not the mode a new file would get.
    EXPECT_TRUE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "x"));
    EXPECT_TRUE(AppendName("Einstellungen\\Liste.ini", "c"));
    EXPECT_TRUE(SortNameList("Einstellungen\\Liste.ini"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("a\r\nb\r\nc\r\n"));
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path("Einstellungen/Liste.ini").toStdString()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(StoreTest, RemoveNameThatCannotWriteTheTemporaryFileKeepsTheListByteIdentical) {
    const QByteArray list = bytes("a\r\nb\nc");
    writeFile("Einstellungen/Liste.ini", list);

    // The temporary cannot be written in three ways: its folder is missing, a directory sits at
    // its path, or the size limit stops it.
    EXPECT_FALSE(RemoveName("Einstellungen\\Liste.ini", "Fehlt\\Liste.tmp", "a"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), list);

    QDir().mkpath(path("Einstellungen/Liste.tmp"));
    EXPECT_FALSE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "a"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), list);
    // The directory has to go so that the size-limit case below can reach the write itself.
    QDir().rmdir(path("Einstellungen/Liste.tmp"));

    {
        // The result "b\r\nc\r\n" needs 6 bytes, and 3 are allowed. The list must stay
        // byte-identical, including its LF-only and unended lines.
        const FileSizeLimit fullDisk(3);
        EXPECT_FALSE(RemoveName("Einstellungen\\Liste.ini", "Einstellungen\\Liste.tmp", "a"));
    }
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), list);
    EXPECT_FALSE(exists("Einstellungen/Liste.tmp"));
}

// ---- SortNameList -------------------------------------------------------------------------

TEST_F(StoreTest, SortNameListFoldsOnlyAToZAndKeepsEqualNamesInOrder) {
    struct Case {
        Names before;
        Names after;
    };
    // Only A-Z fold to a-z, so "Z" sorts as "z" after "a". Bytes above 127 are neither folded nor
    // merged with ASCII, and they compare unsigned after "~". Punctuation between "Z" and "a" in
    // ASCII sorts before every letter. A prefix sorts before its longer names. Names that fold
    // equal keep their input order, as with "b" then "B".
    const std::vector<Case> cases = {
        // Names equal but for A-Z case keep their order.
        {{"b", "a", "B", "A", "a"}, {"a", "A", "a", "b", "B"}},
        {{"Zebra", "\xC4pfel", "\xE4pfel", "apfel"}, {"apfel", "Zebra", "\xC4pfel", "\xE4pfel"}},
        {{"a", "_", "[", "`", "^", "]", "\\", "Z"}, {"[", "\\", "]", "^", "_", "`", "a", "Z"}},
        {{"abc", "ABC ", "ab", "", "Ab"}, {"", "ab", "Ab", "abc", "ABC "}},
        {{"b", "1", " ", "~", "\x80"}, {" ", "1", "b", "~", "\x80"}},
    };
    for (const Case& c : cases) {
        QByteArray content;
        for (const std::string& name : c.before) {
            content += QByteArray::fromStdString(name) + "\r\n";
        }
        writeFile("Einstellungen/Kategorien.ini", content);
        SortNameList("Einstellungen\\Kategorien.ini");
        EXPECT_EQ(ReadNameList("Einstellungen\\Kategorien.ini"), c.after) << content.toStdString();
    }
}

TEST_F(StoreTest, SortNameListEndsEveryLineWithCrLf) {
    // The lines are b, a, "" and c: the "\n\r\n" is LF ending "a", then CR LF ending an empty
    // line. They sort to "", a, b, c, each ended with CR LF.
    writeFile("Einstellungen/Kategorien.ini", bytes("b\ra\n\r\nc"));
    SortNameList("Einstellungen\\Kategorien.ini");
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), bytes("\r\na\r\nb\r\nc\r\n"));
}

TEST_F(StoreTest, SortNameListCreatesAMissingListEmpty) {
    // Sorting a missing list creates it as an empty file.
    SortNameList("Einstellungen\\Kategorien.ini");
    EXPECT_TRUE(exists("Einstellungen/Kategorien.ini"));
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), "");
}

TEST_F(StoreTest, SortNameListThatCannotWriteLeavesTheListAsItWas) {
    const QByteArray list = bytes("b\r\na");
    writeFile("Einstellungen/Kategorien.ini", list);
    {
        // The sorted result "a\r\nb\r\n" needs 6 bytes, over the 2 allowed. The list keeps its old
        // bytes and no extra file appears.
        const FileSizeLimit fullDisk(2);
        SortNameList("Einstellungen\\Kategorien.ini");
    }
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), list);
    EXPECT_EQ(QDir(path("Einstellungen")).entryList(QDir::Files),
              (QStringList{"Bibliothek.lock", "Kategorien.ini"}));
}

// ---- InsertName ---------------------------------------------------------------------------

TEST_F(StoreTest, InsertNameWritesWhatAppendingAndSortingWrite) {
    // InsertName must match append-then-sort byte for byte. The inputs include an unended last
    // line, a lone CR, empty lines, a NUL end, and "C" next to the new "c". Because the sort is
    // stable, "c" lands after the existing "c" and "C".
    const std::vector<QByteArray> lists = {
        bytes("b\r\nd\r\n"), bytes("b\r\nd"),      bytes("d\r\nb\r"), bytes("d\r\n\r\n"),
        bytes("d\nb\rA\0"),  bytes("b\r\nc\r\nC"), bytes(""),
    };
    for (const QByteArray& list : lists) {
        writeFile("Einstellungen/Liste.ini", list);
        ASSERT_TRUE(AppendName("Einstellungen\\Liste.ini", "c"));
        ASSERT_TRUE(SortNameList("Einstellungen\\Liste.ini"));
        const QByteArray expected = readFile("Einstellungen/Liste.ini");

        writeFile("Einstellungen/Liste.ini", list);
        EXPECT_TRUE(InsertName("Einstellungen\\Liste.ini", "c"));
        EXPECT_EQ(readFile("Einstellungen/Liste.ini"), expected) << list.toStdString();
    }
    QFile::remove(path("Einstellungen/Liste.ini"));
    // A missing list is created holding just the new name.
    EXPECT_TRUE(InsertName("Einstellungen\\Liste.ini", "c"));
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), bytes("c\r\n"));
}

TEST_F(StoreTest, InsertNameThatCannotReadOrWriteLeavesTheListAsItWas) {
    EXPECT_FALSE(InsertName("Fehlt\\Liste.ini", "a"));
    EXPECT_FALSE(exists("Fehlt"));

    QDir().mkpath(path("Einstellungen/Ordner.ini"));
    EXPECT_FALSE(InsertName("Einstellungen\\Ordner.ini", "a"));

    const QByteArray list = bytes("b\r\nc\r\n");
    writeFile("Einstellungen/Liste.ini", list);
    {
        // The limit equals the current 8 bytes, and the result with "a" needs 11. The insert
        // fails, and neither the list nor the directory listing changes.
        const FileSizeLimit fullDisk(static_cast<rlim_t>(list.size()));
        EXPECT_FALSE(InsertName("Einstellungen\\Liste.ini", "a"));
    }
    EXPECT_EQ(readFile("Einstellungen/Liste.ini"), list);
    EXPECT_EQ(QDir(path("Einstellungen")).entryList(QDir::Files),
              (QStringList{"Bibliothek.lock", "Liste.ini"}));
}

// ---- IsNameListed -------------------------------------------------------------------------

TEST_F(StoreTest, IsNameListedComparesWholeLinesByteForByte) {
    // Matches whole lines byte for byte. Case, a trailing space and a prefix all fail to match. An
    // empty line matches "", while a missing file lists nothing, not even "".
    writeFile("Einstellungen/Liste.ini", bytes("Alpha\r\n\r\nBeta \nGamma"));
    EXPECT_TRUE(IsNameListed("Einstellungen\\Liste.ini", "Alpha"));
    EXPECT_TRUE(IsNameListed("Einstellungen\\Liste.ini", ""));
    EXPECT_TRUE(IsNameListed("Einstellungen\\Liste.ini", "Gamma"));
    EXPECT_FALSE(IsNameListed("Einstellungen\\Liste.ini", "alpha"));
    EXPECT_FALSE(IsNameListed("Einstellungen\\Liste.ini", "Beta"));
    EXPECT_FALSE(IsNameListed("Einstellungen\\Liste.ini", "Alp"));
    EXPECT_FALSE(IsNameListed("Einstellungen\\Fehlt.ini", ""));
}

// ---- ReadCommandLinks ---------------------------------------------------------------------

TEST_F(StoreTest, ReadCommandLinksPairsTheLines) {
    struct Case {
        QByteArray content;
        std::vector<CommandLink> links;
    };
    // Lines are read in pairs: command, then link. An odd final line gets an empty link, and
    // "\r\n\r\n" gives one pair of empty strings.
    const std::vector<Case> cases = {
        {bytes(""), {}},
        {bytes("OpenWindow\r\nhttps://a\r\nCloseWindow\r\nhttps://b\r\n"),
         {{"OpenWindow", "https://a"}, {"CloseWindow", "https://b"}}},
        {bytes("OpenWindow\r\nhttps://a\r\nOhneLink"),
         {{"OpenWindow", "https://a"}, {"OhneLink", ""}}},
        {bytes("\r\n\r\n"), {{"", ""}}},
    };
    for (const Case& c : cases) {
        writeFile("Einstellungen/Fenster/Code.ini", c.content);
        EXPECT_EQ(ReadCommandLinks("Einstellungen\\Fenster\\Code.ini"), c.links)
            << c.content.toStdString();
    }
    // A missing link file gives no pairs.
    EXPECT_TRUE(ReadCommandLinks("Einstellungen\\Fenster\\Fehlt.ini").empty());
}

}  // namespace

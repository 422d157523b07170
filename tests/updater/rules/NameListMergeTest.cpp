// Merging the user's own names into a server's name list: each at the place the library's sort
// gives it, the server's lines to the byte, and the merge undone by taking the names out again.

#include "library/Store.h"
#include "updater/NameListMerge.h"

#include "support/ProgramDirFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ProgramDirFixture;
using updater::MergeNameList;
using updater::WithoutNames;

TEST(NameListMergeTest, OwnNamesGoInAtTheirSortedPlacesAndTheServersLinesStay) {
    struct Case {
        std::string server;
        std::vector<std::string> own;
        std::string merged;
    };
    const Case cases[] = {
        {"A\r\nC\r\n", {"B"}, "A\r\nB\r\nC\r\n"},
        {"alpha\r\nGamma\r\n", {"Beta"}, "alpha\r\nBeta\r\nGamma\r\n"},
        // Equal but for the case of A to Z: after the server's name; a prefix first.
        {"abc\r\n", {"ABC"}, "abc\r\nABC\r\n"},
        {"Fenster2\r\n", {"Fenster"}, "Fenster\r\nFenster2\r\n"},
        // "_" sorts before the letters, an umlaut after all of ASCII.
        {"Zeta\r\n", {"\xC4pfel", "_intern"}, "_intern\r\nZeta\r\n\xC4pfel\r\n"},
        // The server's line ends are its own; a last line without one gets CR LF only when a
        // name follows it.
        {"B\nD\r", {"E", "C"}, "B\nC\r\nD\rE\r\n"},
        {"A\r\nB", {"C"}, "A\r\nB\r\nC\r\n"},
        {"B", {"A"}, "A\r\nB"},
        {"", {"b", "a"}, "a\r\nb\r\n"},
        // A name the server lists, or one repeated, goes in once at most.
        {"A\r\n", {"A", "B", "B"}, "A\r\nB\r\n"},
        {"A\r\n", {}, "A\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergeNameList(c.server, c.own), c.merged) << c.server;
    }
}

TEST(NameListMergeTest, TakingTheOwnNamesOutGivesTheServersListBack) {
    const std::vector<std::string> own = {"Mein Code", "aaa", "zzz"};
    const auto isOwn = [&own](std::string_view name) {
        return std::find(own.begin(), own.end(), name) != own.end();
    };
    for (const std::string& server :
         {std::string("B\nD\r"), std::string("A\r\nC\r\n"), std::string("x\0z\r\n", 5),
          std::string("\r\n\r\nQ\r\n"), std::string()}) {
        EXPECT_EQ(WithoutNames(MergeNameList(server, own), isOwn), server) << server;
    }
}

class NameListMergeSortTest : public ProgramDirFixture {};

TEST_F(NameListMergeSortTest, AListTheLibrarySortedGetsTheNamesWhereItsSortPutsThem) {
    const std::vector<std::string> server = {"Zeta",   "alpha", "\xC4rger", "_x",  "abc",
                                             "ABC",    "[1]",   "Fenster2", "z",   "Fenster",
                                             "Ordner", "",      "a b",      "a-b", "\xE4rger"};
    const std::vector<std::string> own = {"Abc", "\xE4rger2", "Fenster1", "~tilde", "0",
                                          "Z",   "ordner",    "a",        "a c"};
    ASSERT_TRUE(library::WriteSortedNameList("Server.ini", server));
    std::vector<std::string> all = server;
    all.insert(all.end(), own.begin(), own.end());
    ASSERT_TRUE(library::WriteSortedNameList("Alle.ini", all));

    EXPECT_EQ(MergeNameList(readFile("Server.ini").toStdString(), own),
              readFile("Alle.ini").toStdString());
}

}  // namespace

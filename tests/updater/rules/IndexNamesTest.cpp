// What the updater makes of an index name: the download address part, the folders, the shown
// name, and which names may be written at all; and the size texts.

#include "SizeText.h"
#include "updater/IndexNames.h"

#include "common/text/AnsiText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::Ansi;

TEST(IndexNamesTest, EncodedNameForTheDownloadAddress) {
    struct Case {
        std::string name;
        std::string encoded;
    };
    const std::vector<Case> cases = {
        {Ansi("Bilder\\Größe 1.png"), "Bilder/Gr%C3%B6%C3%9Fe%201.png"},
        {"Quellhort", "Quellhort"},
        {"a-b.c_d~e/f\\g", "a-b.c_d~e/f/g"},
        {"100%+?#&=", "100%25%2B%3F%23%26%3D"},
        {"a\tb", "a%09b"},
        // Bytes 80 to FF are ISO-8859-1 characters, not Windows-1252 ones: the euro sign's byte
        // is U+0080.
        {Ansi("€"), "%C2%80"},
        {"\xFF", "%C3%BF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(updater::EncodeIndexName(c.name), c.encoded) << c.name;
    }
}

TEST(IndexNamesTest, FoldersToCreateAndTheShownName) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(updater::FoldersOfIndexName("a\\b\\c.txt"), (Folders{"a\\", "a\\b\\"}));
    EXPECT_EQ(updater::FoldersOfIndexName("Quellhort"), Folders{});
    EXPECT_EQ(updater::BareFileName("Grafiken\\16\\Banner.png"), "Banner.png");
    EXPECT_EQ(updater::BareFileName("Quellhort"), "Quellhort");
}

TEST(IndexNamesTest, OnlyNamesInsideTheProgramDirectoryAreSafe) {
    const std::vector<std::string> safe = {
        "Quellhort",
        "Grafiken\\Banner.png",
        Ansi("Bilder\\Größe 1.png"),
        "a\\.\\b",
        "..a\\b..",
        "Codes\\...\\x",
        "ab:c",
        "1:\\Name",
        Ansi("Über€.txt"),
    };
    for (const std::string& name : safe) {
        EXPECT_TRUE(updater::IsSafeIndexName(name)) << name;
    }
    const std::vector<std::string> unsafe = {
        "",
        "\\Windows\\evil.dll",
        "/etc/passwd",
        "C:\\Windows\\evil.dll",
        "c:evil.dll",
        "x:y",
        "..\\evil",
        "a\\..\\..\\evil",
        "a/../../evil",
        "a\\..",
        "a\\\\b",
        "a//b",
        "a\\",
        std::string("a\0b", 3),
        "a\tb",
        "a\rb",
        "a\x7F",
        "a\x81",  // undefined in Windows-1252: a control character on disk
        "a\x9D",
    };
    for (const std::string& name : unsafe) {
        EXPECT_FALSE(updater::IsSafeIndexName(name)) << testing::PrintToString(name);
    }
}

TEST(IndexNamesTest, SizeTextInBytesUpTo1023ThenWholeKilobytes) {
    struct Case {
        std::int32_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 Bytes"},   {1023, "1023 Bytes"},      {1024, "1 KB"}, {2047, "1 KB"}, {2048, "2 KB"},
        {-5, "-5 Bytes"}, {2147483647, "2097151 KB"}};
    for (const Case& c : cases) {
        EXPECT_EQ(updater::SizeText(c.bytes), c.text) << c.bytes;
    }
}

}  // namespace

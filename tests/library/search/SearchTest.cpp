/*
 * Checks SearchCodes, which walks a Codes folder and returns each ".pb" file whose name or any
 * line contains the text, ignoring case. Each result holds the name without ".pb" and the folder
 * path below Codes, joined with backslashes, as its category. The fixture writes a mixed library,
 * and table cases pin down matching, line ends, order and extensions. Further tests cover lowering
 * of each single byte, unreadable files and a missing folder. A seeded random library then
 * compares SearchCodes row by row with a plain recursive reader.
 */
#include "Search.h"

#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"
#include "support/Bytes.h"
#include "support/ProgramDirFixture.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using library::SearchCodes;
using library::SearchResult;
using text::Ansi;
using Results = std::vector<SearchResult>;

namespace library {
// Lets GoogleTest print a SearchResult as {"name", "category"} when an expectation fails.
void PrintTo(const SearchResult& result, std::ostream* out) {
    *out << "{\"" << result.name << "\", \"" << result.category << "\"}";
}
}  // namespace library

namespace {

using testsupport::bytes;

class SearchTest : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override {
        ProgramDirFixture::SetUp();
        // Created out of name order, so that the listing order of the file system shows.
        writeFile("Codes/Fenster/notes.txt", "OpenWindow");
        // The content uses ANSI bytes that the Ansi(...) cases below search for.
        writeFile(QString::fromUtf8("Codes/Fenster/Ärger.pb"), bytes("; Gr\xF6\xDF"
                                                                     "e\r\nMessageRequester(\"\xDC"
                                                                     "bel\", \"x\")"));
        // Test.PB, notes.txt, OhneEndung and pb are never in kEveryCode, so only a lower-case
        // ".pb" ending makes a file a code.
        writeFile("Codes/Fenster/Test.PB", "OpenWindow");
        writeFile("Codes/Fenster/CreateWindow.pb",
                  "If OpenWindow(0, 100, 100, 200, 200, \"Hallo\")\r\n"
                  "  Repeat : Until WaitWindowEvent() = #PB_Event_CloseWindow\r\nEndIf");
        writeFile("Codes/Fenster/OhneEndung", "OpenWindow");
        writeFile("Codes/Fenster/pb", "OpenWindow");
        writeFile("Codes/a/b/Tief.pb", "Debug \"tief\"");
        writeFile("Codes/Lose.pb", "Procedure Lose()\r\nEndProcedure");
        // A CR, an LF and a NUL each end a line here, which is why "anfangende" and "nullbyte"
        // find nothing.
        writeFile("Codes/Dateien/Zeilen.pb", bytes("Anfang\rEnde\nNull\0Byte"));
        writeFile("Codes/Dateien/Lesen.pb", "ReadFile(0, \"x\")\nCloseFile(0)");
        writeFile("Codes/Dateien/Varianten.pb", "ax AX bX Cx");
        // A folder named like a code file is walked as a category, not read as a code.
        QDir().mkpath(path("Codes/Leer.pb"));
    }
};

// Results come in byte order of the entry names, with folders and files mixed: Dateien, Fenster,
// Leer.pb, Lose.pb, then a. A file directly in Codes has the empty category.
const Results kEveryCode = {
    {"Lesen", "Dateien"},    {"Varianten", "Dateien"},
    {"Zeilen", "Dateien"},   {"CreateWindow", "Fenster"},
    {"\xC4rger", "Fenster"}, {"Lose", ""},
    {"Tief", "a\\b"},
};

TEST_F(SearchTest, FindsTheTextInNamesAndLines) {
    struct Case {
        std::string text;
        Results results;
    };
    const std::vector<Case> cases = {
        {"createwindow", {{"CreateWindow", "Fenster"}}},
        {"OPENWINDOW(0, 100", {{"CreateWindow", "Fenster"}}},
        // Spaces belong to the text.
        {" Window", {}},
        {" waitwindowevent", {{"CreateWindow", "Fenster"}}},
        {Ansi("Ä"), {{"\xC4rger", "Fenster"}}},
        {Ansi("GRÖSSE"), {}},
        {Ansi("GRÖßE"), {{"\xC4rger", "Fenster"}}},
        {Ansi("\"ÜBEL\""), {{"\xC4rger", "Fenster"}}},
        {"lose()", {{"Lose", ""}}},
        {"debug \"tief\"", {{"Tief", "a\\b"}}},
        {"closefile(0)", {{"Lesen", "Dateien"}}},
        // A match never reaches across a line end.
        {"anfangende", {}},
        {"ende", {{"Zeilen", "Dateien"}}},
        {"nullbyte", {}},
        {"anfang", {{"Zeilen", "Dateien"}}},
        {"byte", {{"Zeilen", "Dateien"}}},
        {"anfang\rende", {}},
        {std::string("null\0byte", 9), {}},
        // The extension is part of the name.
        {"pb", kEveryCode},
        {".", kEveryCode},
        {"", kEveryCode},
        {"nirgends", {}},
        // Both cases of a letter are looked for, in file order.
        {"cx", {{"Varianten", "Dateien"}}},
        {"dx", {}},
    };
    for (const Case& c : cases) {
        // The searched text is printed with each failure to tell the cases apart.
        EXPECT_EQ(SearchCodes("Codes", c.text), c.results) << c.text;
    }
}

TEST_F(SearchTest, LowerCasesEveryByteAsTheAnsiCodePageDoes) {
    QDir(path("Codes")).removeRecursively();
    std::vector<char> bytes;
    // Byte 0, CR and LF are left out, because each would split "q?q" across a line end.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            bytes.push_back(static_cast<char>(b));
        }
    }
    for (const char b : bytes) {
        // Zero-padded numbers make name order equal to number order, for example "Byte 065" before
        // "Byte 097".
        writeFile(QString("Codes/Byte %1.pb").arg(static_cast<unsigned char>(b), 3, 10, QChar('0')),
                  QByteArray("q") + b + "q");
    }
    for (const char c : bytes) {
        Results expected;
        for (const char b : bytes) {
            // The expected files are those whose byte lowers to the same byte as c. For c = 'A'
            // that includes Byte 065 and Byte 097, in number order.
            if (text::LowerAnsiChar(b) == text::LowerAnsiChar(c)) {
                char number[4];
                std::snprintf(number, sizeof number, "%03d", static_cast<unsigned char>(b));
                expected.push_back({std::string("Byte ") + number, ""});
            }
        }
        EXPECT_EQ(SearchCodes("Codes", std::string("q") + c + "q"), expected)
            << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    }
}

TEST_F(SearchTest, FindsALineEndInAFileName) {
    // Names are not split into lines, so the LF inside this name can be matched.
    writeFile("Codes/Fenster/Zwei\nZeilen.pb", "");
    EXPECT_EQ(SearchCodes("Codes", "zwei\nzeilen"), (Results{{"Zwei\nZeilen", "Fenster"}}));
}

// The rows of a search run without root's rights, as "name\tcategory" lines.
std::string searchWithoutPrivileges(const QString& folder, const std::string& text) {
    // The lambda flattens the rows into one string, which RunUnprivileged hands back.
    return testsupport::RunUnprivileged(folder, [&text] {
        std::string rows;
        for (const SearchResult& result : SearchCodes("Codes", text)) {
            rows += result.name + '\t' + result.category + '\n';
        }
        return rows;
    });
}

TEST_F(SearchTest, PassesOverAFileItCannotOpenEvenWhenItsNameMatches) {
    writeFile("Codes/Fenster/Gesperrt.pb", "OpenWindow");
    writeFile("Codes/Fenster/Offen.pb", "Gesperrt");
    // All permissions are removed. Root could still read the file, so the searches below run
    // without root's rights.
    ASSERT_TRUE(QFile::setPermissions(path("Codes/Fenster/Gesperrt.pb"), {}));

    // Gesperrt.pb cannot be opened and is left out even though its name matches; Offen.pb is found
    // by its line. Gesperrt.pb's OpenWindow line is likewise never read.
    EXPECT_EQ(searchWithoutPrivileges(m_root, "gesperrt"), "Offen\tFenster\n");
    EXPECT_EQ(searchWithoutPrivileges(m_root, "openwindow"), "CreateWindow\tFenster\n");
}

TEST_F(SearchTest, AMissingFolderFindsNothing) {
    // A missing folder yields an empty result, not an error.
    EXPECT_TRUE(SearchCodes("Fehlt", "pb").empty());
}

// ---- Against a plain reader --------------------------------------------------------------
// The search lists folders by descriptor and reads the files on several threads; a plain reader
// takes Qt's listing sorted by name, splits each file into lines, lower-cases each line and
// searches it. Random libraries, random texts: the same rows in the same order.

void searchPlainly(const QString& folder, const std::string& category,
                   const std::string& loweredText, Results& results) {
    QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    // Names are compared as ANSI byte strings, the order SearchCodes gives.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return text::FromQString(a.fileName()) < text::FromQString(b.fileName());
    });
    for (const QFileInfo& entry : entries) {
        const std::string name = text::FromQString(entry.fileName());
        if (entry.isDir()) {
            // Category paths grow with backslashes: "K1" at the top, then "K1\\K2" below it.
            searchPlainly(entry.filePath(), category.empty() ? name : category + '\\' + name,
                          loweredText, results);
            continue;
        }
        // ends_with is case-sensitive, so ".PB" files are passed over, as in SearchCodes.
        if (!name.ends_with(".pb")) {
            continue;
        }
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray bytes = file.readAll();
        // The name is checked with its ".pb", so a text like ".p" matches every code.
        bool found = text::LowerAnsi(name).find(loweredText) != std::string::npos;
        for (const std::string_view line : text::SplitLines(
                 std::string_view(bytes.constData(), bytes.size()), text::NulByte::EndsLine)) {
            found = found || text::LowerAnsi(line).find(loweredText) != std::string::npos;
        }
        if (found) {
            // The last three bytes, ".pb", are cut from the name.
            results.push_back({name.substr(0, name.size() - 3), category});
        }
    }
}

class SearchComparisonTest : public testsupport::ProgramDirFixture {
protected:
    std::string pick(std::string_view alphabet, std::size_t maxLength) {
        // The length is uniform from 0 to maxLength, so an empty string is possible.
        std::string out(m_random() % (maxLength + 1), ' ');
        for (char& c : out) {
            c = alphabet[m_random() % alphabet.size()];
        }
        return out;
    }

    // Folders two deep, files of every size from empty to beyond the search's first buffer,
    // with every line end, NUL bytes, umlauts in both cases, and names in and out of ".pb".
    void writeLibrary() {
        static constexpr std::string_view kNameBytes = "abAB\xC4\xE4 .-_";
        static constexpr std::string_view kTextBytes = "abcAB \xC4\xE4\xD6\xF6\r\n\0.";
        // Three of the six endings are ".pb", so about half the files are codes.
        const std::vector<std::string> endings = {".pb", ".pb", ".pb", ".PB", ".txt", ""};
        for (int i = 0; i < 400; ++i) {
            std::string folder = "Codes";
            for (std::size_t depth = m_random() % 3; depth > 0; --depth) {
                // The "K" prefix, like the "C" below, keeps a name non-empty even when pick
                // returns nothing.
                folder += "/K" + pick(kNameBytes, 2);
            }
            const std::string name =
                "C" + pick(kNameBytes, 6) + endings[m_random() % endings.size()];
            // About one file in eight has a maximum length from 70000 to 139999 bytes; the rest
            // have at most 300.
            const std::size_t size = m_random() % 8 == 0 ? 70000 + m_random() % 70000 : 300;
            writeFile(text::ToQString(folder + "/" + name),
                      QByteArray::fromStdString(pick(kTextBytes, size)));
        }
    }

    // A fixed seed writes the same library and texts on every run, so a failure can be repeated.
    std::mt19937 m_random{20240715};
};

TEST_F(SearchComparisonTest, FindsWhatAPlainReaderFinds) {
    writeLibrary();
    for (int round = 0; round < 40; ++round) {
        // Texts are 0 to 1 + round % 4 bytes long. A text containing '\r' can never match, because
        // names hold no CR and lines end at it.
        const std::string searchText = pick("abAB\xC4\xE4\xD6 .p\r", 1 + round % 4);
        Results expected;
        searchPlainly(path("Codes"), "", text::LowerAnsi(searchText), expected);
        // ASSERT stops at the first round that differs and prints its text.
        ASSERT_EQ(library::SearchCodes("Codes", searchText), expected) << searchText;
    }
}

}  // namespace

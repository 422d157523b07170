/*
 * Checks what CheckLibrary and `quellhort-pflege pruefen` report on a library. A sound library of
 * two categories is written first, then each case breaks one rule, and the findings, as sorted
 * "file: text" lines, must match exactly. Cases marked repairable are repaired and then checked
 * again until nothing is left. Further tests show that repair never removes a code file, that a
 * list it cannot rewrite stays an open finding, and which exit code each kind of call gives.
 */
#include "LibraryCheck.h"
#include "Pflege.h"

#include "support/ProgramDirFixture.h"
#include "support/Unprivileged.h"

#include <QFile>

#include <QDir>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using testsupport::ProgramDirFixture;

class LibraryCheckTest : public ProgramDirFixture {
protected:
    // A sound library of two categories, one code each, with link files.
    void writeSoundLibrary() {
        // This is the layout the checks expect: a sorted category list and, for each category, a
        // sorted code list, a folder of code files and a folder of link files, with one of each
        // per listed code.
        writeFile("Einstellungen/Kategorien.ini", "Dateien\r\nFenster\r\n");
        writeFile("Einstellungen/Dateien.ini", "Lesen\r\n");
        writeFile("Einstellungen/Fenster.ini", "Zentrieren\r\n");
        writeFile("Codes/Dateien/Lesen.pb", "; lesen");
        // A non-ASCII byte without a Unicode mark, which a sound code file may hold.
        writeFile("Codes/Fenster/Zentrieren.pb", "; zentrieren \xE4");
        writeFile("Einstellungen/Dateien/Lesen.ini", "");
        // A link file holds pairs of lines, a command and its link; the empty link file above has
        // zero pairs and is sound too.
        writeFile("Einstellungen/Fenster/Zentrieren.ini", "MoveWindow\r\nhttps://x\r\n");
    }
    // Findings as "file: text", repaired ones marked with a "+" in front.
    static std::vector<std::string> findings(bool repair) {
        std::vector<std::string> lines;
        // The method is static so that the captureless lambda given to RunUnprivileged below can
        // call it; repaired findings carry the "+".
        for (const tools::Finding& finding : tools::CheckLibrary(repair).findings) {
            lines.push_back((finding.repaired ? "+" : "") + finding.file + ": " + finding.text);
        }
        return lines;
    }
};

TEST_F(LibraryCheckTest, ASoundLibraryHasNoFinding) {
    writeSoundLibrary();
    EXPECT_TRUE(findings(false).empty());
    std::ostringstream out;
    std::ostringstream err;
    // The command gives exit code 0 and a single line when CheckLibrary finds nothing.
    EXPECT_EQ(tools::RunPflege({"pruefen", m_programDir.toStdString()}, out, err), 0);
    EXPECT_EQ(out.str(), "Die Bibliothek ist in Ordnung.\n");
}

TEST_F(LibraryCheckTest, NamesEveryBrokenInvariantWithItsFile) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::vector<std::string> expected;
        bool repairable;
    };
    const std::vector<Case> cases = {
        {"category without folders and code index",
         [this] { writeFile("Einstellungen/Kategorien.ini", "Dateien\r\nFenster\r\nNeu\r\n"); },
         {"Codes/Neu: Der Ordner der Kategorie \"Neu\" fehlt.",
          "Einstellungen/Neu: Der Ordner der Kategorie \"Neu\" fehlt.",
          "Einstellungen/Neu.ini: Die Liste der Codes der Kategorie \"Neu\" fehlt."},
         true},
        {"listed code without code file and link file",
         [this] { writeFile("Einstellungen/Dateien.ini", "Fehlt\r\nLesen\r\n"); },
         {"Codes/Dateien/Fehlt.pb: Der Code \"Fehlt\" ist eingetragen, aber seine Datei fehlt.",
          "Einstellungen/Dateien/Fehlt.ini: Die Link-Datei des Codes \"Fehlt\" fehlt."},
         false},
        {"code file and link file in no index",
         [this] {
             writeFile("Codes/Dateien/Lose.pb", "; lose");
             writeFile("Einstellungen/Dateien/Alt.ini", "");
             // A file in a Codes folder of no listed category is reported as unlisted too.
             writeFile("Codes/Weg/Auch.pb", "; weg");
         },
         {"Codes/Dateien/Lose.pb: Die Codedatei ist in keiner Liste eingetragen.",
          "Einstellungen/Dateien/Alt.ini: Die Link-Datei gehört zu keinem eingetragenen Code.",
          "Codes/Weg/Auch.pb: Die Codedatei ist in keiner Liste eingetragen."},
         false},
        {"repeated and unsorted lines",
         [this] { writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\nFenster\r\n"); },
         {"Einstellungen/Kategorien.ini: Der Name \"Fenster\" steht mehrmals in der Liste.",
          "Einstellungen/Kategorien.ini: Die Liste ist nicht sortiert."},
         true},
        {"names the program refuses",
         [this] {
             // A category named ".." and a title with a colon are each rejected with the reason
             // the program gives for such names.
             writeFile("Einstellungen/Kategorien.ini", "..\r\nDateien\r\nFenster\r\n");
             writeFile("Einstellungen/Fenster.ini", "a:b\r\nZentrieren\r\n");
         },
         {"Einstellungen/Kategorien.ini: Der Name \"..\" ist für eine Kategorie nicht erlaubt: "
          "Die Namen \".\" und \"..\" sind nicht erlaubt.",
          "Einstellungen/Fenster.ini: Der Titel \"a:b\" ist nicht erlaubt: Der Name darf die "
          "Zeichen < > : \" | ? * nicht enthalten."},
         false},
        {"link file with an odd number of lines",
         [this] {
             // Three lines, so the third command has no link line after it.
             writeFile("Einstellungen/Fenster/Zentrieren.ini",
                       "MoveWindow\r\nhttps://x\r\nSetWindowPos");
         },
         {"Einstellungen/Fenster/Zentrieren.ini: Die Link-Datei hat eine ungerade Zahl von "
          "Zeilen: dem letzten Befehl fehlt sein Link."},
         false},
        {"files that are not Windows-1252 or marked Unicode",
         [this] {
             // The three files hold UTF-8 bytes with no byte order mark, then a mark followed by a
             // cut-off sequence, then a byte the expected finding calls absent from Windows-1252.
             writeFile("Codes/Dateien/Lesen.pb", "; \xC3\xA4 ohne Markierung");
             writeFile("Codes/Fenster/Zentrieren.pb", "\xEF\xBB\xBF; kaputt \xC3");
             writeFile("Einstellungen/Fenster/Zentrieren.ini", "Move\x81Window\r\nhttps://x\r\n");
         },
         {"Codes/Dateien/Lesen.pb: Die Codedatei ist UTF-8 ohne Markierung und wird falsch "
          "angezeigt.",
          "Codes/Fenster/Zentrieren.pb: Die Codedatei ist als UTF-8 markiert, aber kein "
          "gültiges UTF-8.",
          "Einstellungen/Fenster/Zentrieren.ini: Die Link-Datei enthält Bytes, die es in "
          "Windows-1252 nicht gibt."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both trees are removed before the sound library is rewritten, so files a previous case
        // added, such as Codes/Weg, cannot show up here.
        QDir(path("Codes")).removeRecursively();
        QDir(path("Einstellungen")).removeRecursively();
        writeSoundLibrary();
        c.breakIt();
        // Both sides are sorted, so only the set of findings counts and not the order in which the
        // check reports them.
        std::vector<std::string> found = findings(false);
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        // For a repairable case, every finding of the repair run must be marked repaired, and a
        // fresh check afterwards must be empty.
        if (c.repairable) {
            for (const std::string& line : findings(true)) {
                EXPECT_EQ(line.front(), '+') << line;
            }
            EXPECT_TRUE(findings(false).empty());
        }
    }
}

TEST_F(LibraryCheckTest, RepairNeverDeletesACodeFile) {
    writeSoundLibrary();
    // The list has a duplicate "Lesen" and an unsorted "Aber". The repair must turn it into
    // "Aber\r\nLesen\r\n" and create Aber's empty link file, while both code files keep their
    // bytes.
    writeFile("Einstellungen/Dateien.ini", "Lesen\r\nLesen\r\nAber\r\n");
    writeFile("Codes/Dateien/Aber.pb", "; aber");
    const std::vector<std::string> repaired = findings(true);
    EXPECT_EQ(readFile("Einstellungen/Dateien.ini"), "Aber\r\nLesen\r\n");
    EXPECT_EQ(readFile("Einstellungen/Dateien/Aber.ini"), "");
    EXPECT_EQ(readFile("Codes/Dateien/Aber.pb"), "; aber");
    EXPECT_EQ(readFile("Codes/Dateien/Lesen.pb"), "; lesen");
    EXPECT_TRUE(findings(false).empty());

    std::ostringstream out;
    std::ostringstream err;
    // An unlisted code file is not repaired by removal: the command reports it, counts one open
    // finding, exits with 1 and leaves the file in place.
    writeFile("Codes/Dateien/Lose.pb", "; lose");
    EXPECT_EQ(tools::RunPflege({"pruefen", "--reparieren", m_programDir.toStdString()}, out, err),
              1);
    EXPECT_EQ(out.str(),
              "Codes/Dateien/Lose.pb: Die Codedatei ist in keiner Liste eingetragen.\n"
              "1 Befund offen.\n");
    EXPECT_TRUE(exists("Codes/Dateien/Lose.pb"));
}

TEST_F(LibraryCheckTest, AListThatCannotBeRewrittenStaysAFinding) {
    writeSoundLibrary();
    writeFile("Einstellungen/Dateien.ini", "Lesen\r\nAber\r\n");
    writeFile("Codes/Dateien/Aber.pb", "; aber");
    writeFile("Einstellungen/Dateien/Aber.ini", "");
    // The list is made read-only and holds "Lesen" before "Aber", so the repair has a sort it
    // needs to write but cannot.
    QFile::setPermissions(path("Einstellungen/Dateien.ini"), QFile::ReadOwner | QFile::ReadOther);
    // The finding must come back without "+", and the list must keep its old bytes.
    const std::string found = testsupport::RunUnprivileged(m_root, [] {
        std::string lines;
        for (const std::string& line : findings(true)) {
            lines += line + "\n";
        }
        return lines;
    });
    EXPECT_EQ(found, "Einstellungen/Dateien.ini: Die Liste ist nicht sortiert.\n");
    EXPECT_EQ(readFile("Einstellungen/Dateien.ini"), "Lesen\r\nAber\r\n");
}

TEST_F(LibraryCheckTest, WrongUseIsExitCodeTwo) {
    std::ostringstream out;
    std::ostringstream err;
    // No command, a command without its folder, an unknown option or command, and einreichung
    // without a program folder are all wrong use; the streams are reused here and not checked.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"pruefen"},
                                               {"pruefen", "--falsch", "."},
                                               {"unbekannt"},
                                               {"einreichung", "x.pb"}}) {
        EXPECT_EQ(tools::RunPflege(args, out, err), 2);
    }
    EXPECT_EQ(tools::RunPflege({"--help"}, out, err), 0);
    // A program folder that does not exist is not wrong use: the call is well formed and ends with
    // 1.
    EXPECT_EQ(tools::RunPflege({"pruefen", (m_root + "/Fehlt").toStdString()}, out, err), 1);
}

}  // namespace

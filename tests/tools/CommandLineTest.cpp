// How quellhort-pflege reads its command line: options anywhere and in either form, and wrong use
// answered with the argument it could not take.

#include "Pflege.h"

#include "support/ProgramDirFixture.h"

#include <QDir>

#include <sstream>

namespace {

using testsupport::ProgramDirFixture;

// Calls the tool in this process with both output streams captured, on the program directory that
// ProgramDirFixture provides.
class CommandLineTest : public ProgramDirFixture {
protected:
    int run(const std::vector<std::string>& args) {
        // Both streams are emptied first, so each call's output is checked on its own and earlier
        // cases leave nothing behind.
        m_out.str("");
        m_err.str("");
        return tools::RunPflege(args, m_out, m_err);
    }
    // Gives the text of the error stream up to its first line break; with no line break, find
    // gives npos and substr keeps the whole text.
    std::string firstErrorLine() const { return m_err.str().substr(0, m_err.str().find('\n')); }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Every case must end with exit code 2, name the rejected word on the first error line and still
// print the usage text. In the "--b" case, "--kategorie" has already taken "a" as its value, so
// "--b" is the word named; after "--", the word "--reparieren" is not taken as an option.
TEST_F(CommandLineTest, WrongUseNamesTheArgumentThatCouldNotBeTaken) {
    const std::string program = m_programDir.toStdString();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"pruefen", "--falsch", program}, "Unbekannte oder unvollständige Angabe: --falsch"},
        {{"pruefen", program, "-r"}, "Unbekannte oder unvollständige Angabe: -r"},
        {{"pruefen", "--reparieren=ja", program},
         "Unbekannte oder unvollständige Angabe: --reparieren=ja"},
        {{"veroeffentlichen", "a", "b", "--ohne", "*.bak", "--verzeichnis"},
         "Unbekannte oder unvollständige Angabe: --verzeichnis"},
        {{"einreichung", "x.pb", program, "--kategorie"},
         "Unbekannte oder unvollständige Angabe: --kategorie"},
        {{"einreichung", "--kategorie", "a", "--b", "x.pb", program},
         "Unbekannte oder unvollständige Angabe: --b"},
        {{"veroeffentlichen", "a", "b"},
         "veroeffentlichen braucht PROGRAMMORDNER, ZIELORDNER und --verzeichnis NAME."},
        {{"veroeffentlichen", "a", "b", "--verzeichnis=x/y"},
         "Der NAME nach --verzeichnis darf nur Buchstaben A-Z, Ziffern und - . _ ~ enthalten."},
        {{"pruefen", program, "--", "--reparieren"}, "pruefen braucht den PROGRAMMORDNER."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_EQ(firstErrorLine(), c.message);
        EXPECT_NE(m_err.str().find("Aufruf:"), std::string::npos);
    }
}

TEST_F(CommandLineTest, OptionsComeAnywhereAndTakeTheirValueEitherWay) {
    // The categories are listed in the wrong order, so the repair in the first run has exactly one
    // finding to fix and reports it as "(behoben)".
    writeFile("Einstellungen/Kategorien.ini", "Fenster\r\nDateien\r\n");
    for (const char* folder :
         {"Codes/Fenster", "Codes/Dateien", "Einstellungen/Fenster", "Einstellungen/Dateien"}) {
        QDir().mkpath(path(folder));
    }
    writeFile("Einstellungen/Fenster.ini", "");
    writeFile("Einstellungen/Dateien.ini", "");
    const std::string program = m_programDir.toStdString();

    EXPECT_EQ(run({"pruefen", program, "--reparieren"}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(),
              "Einstellungen/Kategorien.ini: Die Liste ist nicht sortiert. (behoben)\n"
              "Die Bibliothek ist in Ordnung.\n");

    // The trailer names the category Fenster, but the option --kategorie=Dateien must win, so the
    // title lands in Dateien.ini.
    const QString submission = m_root + "/s.pb";
    testsupport::WriteBytes(submission,
                            "Debug 1\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: Neu\r\n"
                            ";Kategorie: Fenster\r\n");
    EXPECT_EQ(run({"einreichung", "--kategorie=Dateien", submission.toStdString(), program}), 0)
        << m_err.str();
    EXPECT_EQ(readFile("Einstellungen/Dateien.ini"), "Neu\r\n");
    // The second import finds "Neu" already stored and needs --ersetzen; the stored code keeps
    // only "Debug 1", without the trailer lines.
    EXPECT_EQ(run({"einreichung", submission.toStdString(), program, "--ersetzen", "--kategorie",
                   "Dateien"}),
              0)
        << m_err.str();
    EXPECT_EQ(readFile("Codes/Dateien/Neu.pb"), "Debug 1");
}

}  // namespace

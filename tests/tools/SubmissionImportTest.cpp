/*
 * Checks the `einreichung` command of tools::RunPflege, which takes a submission file (a code
 * followed by ;Autor, ;E-Mail-Adresse, ;Titel and ;Kategorie lines) and stores it in a program
 * folder's library. SetUp lays out a library with the categories Dateien, which is empty, and
 * Fenster, which already holds the code Zentrieren with its own settings file. Each test writes a
 * submission under m_root, runs the command through run() and compares the resulting files byte
 * for byte. A refused run must return 1, name its reason on the error stream and leave Zentrieren
 * untouched.
 */
#include "Pflege.h"
#include "submission/SubmissionFile.h"

#include "support/Bytes.h"
#include "support/ProgramDirFixture.h"

#include <QDir>

#include <sstream>

namespace {

using testsupport::bytes;
using testsupport::ProgramDirFixture;

// The four trailer lines each end in CRLF. The title ends in byte 0xE4, which the tests expect as
// ä in the stored file names and as that same byte in the category index.
const QByteArray kTrailer = bytes(
    ";Autor: Erika\r\n;E-Mail-Adresse: e@example.org\r\n;Titel: Neu \xE4\r\n;Kategorie: "
    "Fenster\r\n");

class SubmissionImportTest : public ProgramDirFixture {
protected:
    // Fenster.ini lists Zentrieren, and Zentrieren.ini holds a name and a link that replacing must
    // keep. Dateien gets an empty index and empty folders so that a code can be moved into it.
    void SetUp() override {
        ProgramDirFixture::SetUp();
        writeFile("Einstellungen/Kategorien.ini", "Dateien\r\nFenster\r\n");
        writeFile("Einstellungen/Fenster.ini", "Zentrieren\r\n");
        writeFile("Codes/Fenster/Zentrieren.pb", "; alt");
        writeFile("Einstellungen/Fenster/Zentrieren.ini", "MoveWindow\r\nhttps://x\r\n");
        writeFile("Einstellungen/Dateien.ini", "");
        QDir().mkpath(path("Codes/Dateien"));
        QDir().mkpath(path("Einstellungen/Dateien"));
    }
    // Clears both streams, so each check of m_err sees only the messages of this call.
    int run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return tools::RunPflege(args, m_out, m_err);
    }
    std::string file(const char* name, const QByteArray& content) {
        const QString at = m_root + "/" + name;
        testsupport::WriteBytes(at, content);
        return at.toStdString();
    }
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(SubmissionImportTest, StoresTheCodeAsCodeHinzufuegenDoes) {
    const std::string submission = file("s.pb", bytes("Debug \"\xE4\"\r\nEnd\r\n") + kTrailer);
    EXPECT_EQ(run({"einreichung", submission, m_programDir.toStdString()}), 0) << m_err.str();
    // The code's last line break is not stored: the code ends in End and CRLF before the trailer,
    // the stored file ends in End, and the new code gets an empty settings file.
    EXPECT_EQ(readFile(QString::fromUtf8("Codes/Fenster/Neu ä.pb")),
              bytes("Debug \"\xE4\"\r\nEnd"));
    EXPECT_EQ(readFile(QString::fromUtf8("Einstellungen/Fenster/Neu ä.ini")), "");
    // The new title is listed ahead of Zentrieren in the category's index.
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), bytes("Neu \xE4\r\nZentrieren\r\n"));

    // Into another category.
    EXPECT_EQ(
        run({"einreichung", submission, "--kategorie", "Dateien", m_programDir.toStdString()}), 0)
        << m_err.str();
    // --kategorie overrides the trailer's Fenster, so the same title also goes into the index of
    // Dateien.
    EXPECT_EQ(readFile("Einstellungen/Dateien.ini"), bytes("Neu \xE4\r\n"));
}

TEST_F(SubmissionImportTest, ASubmissionAsTheUploadWritesItComesInByteForByte) {
    // Codes as the form's editor holds them: with and without a final line break, every byte.
    std::string everyByte;
    // Every byte value from 1 through 255, in order.
    for (int byte = 1; byte < 256; ++byte) {
        everyByte.push_back(static_cast<char>(byte));
    }
    const std::vector<std::string> codes = {"EnableExplicit\r\nDebug \"\xE4\"", "Debug 1\r\n",
                                            everyByte};
    int n = 0;
    for (const std::string& code : codes) {
        // Numbered titles give each code its own file, while the upload path is reused.
        const std::string title = "Code " + std::to_string(++n);
        const QString path = m_root + "/qhort_sendcode.pb";
        testsupport::WriteBytes(path, QByteArray::fromStdString(code));
        // AppendTrailer writes the trailer as the upload does. The import must give back exactly
        // the bytes written before it, final CRLF included, as the Debug 1 case shows.
        submission::AppendTrailer(path, {"Erika", "e@example.org", title, "Fenster"});
        EXPECT_EQ(run({"einreichung", path.toStdString(), m_programDir.toStdString()}), 0)
            << m_err.str();
        EXPECT_EQ(readFile(QString::fromStdString("Codes/Fenster/" + title + ".pb")).toStdString(),
                  code);
    }
}

TEST_F(SubmissionImportTest, ASubmissionWhoseLineEndsWereChangedComesIn) {
    // Line feeds only, with no break after the last trailer line. The import still stores the code
    // and the index with CRLF line ends.
    const QByteArray lf = bytes(
        "EnableExplicit\nDebug 1\n;Autor: Erika\n;E-Mail-Adresse: \n;Titel: Neu\n;Kategorie: "
        "Fenster");
    EXPECT_EQ(run({"einreichung", file("lf.pb", lf), m_programDir.toStdString()}), 0)
        << m_err.str();
    EXPECT_EQ(readFile("Codes/Fenster/Neu.pb"), "EnableExplicit\r\nDebug 1");
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), "Neu\r\nZentrieren\r\n");
}

TEST_F(SubmissionImportTest, RefusesWhatIsNotASubmissionOrWouldReplace) {
    const std::string program = m_programDir.toStdString();
    const QByteArray before = readFile("Codes/Fenster/Zentrieren.pb");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // A submission titled Zentrieren in Fenster. It is refused as it stands, refused with the
    // unknown category Netz, and taken below only with --ersetzen.
    const std::string replacing =
        file("r.pb",
             "; neu\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: Zentrieren\r\n;Kategorie: "
             "Fenster\r\n");
    const std::vector<Case> cases = {
        {{"einreichung", file("x.pb", "Debug 1\r\n"), program},
         "ist keine Einreichung: ihr fehlen am Ende die Zeilen"},
        {{"einreichung", replacing, program},
         "Der Code \"Zentrieren\" ist in der Kategorie \"Fenster\" bereits vorhanden; mit "
         "--ersetzen wird er ersetzt."},
        {{"einreichung", replacing, "--kategorie", "Netz", program},
         "Die Kategorie \"Netz\" gibt es in der Bibliothek nicht."},
        {{"einreichung",
          file("u.pb",
               "x\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: a/b\r\n;Kategorie: "
               "Fenster\r\n"),
          program},
         "Der Titel \"a/b\" ist nicht erlaubt: Der Name darf die Zeichen \\ und / nicht "
         "enthalten."},
        {{"einreichung", (m_root + "/fehlt.pb").toStdString(), program}, "kann nicht gelesen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.args), 1);
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
        EXPECT_EQ(readFile("Codes/Fenster/Zentrieren.pb"), before);
    }

    // A hand-edited category index that names the category index itself leads nowhere, even
    // where the title is one of its lines.
    writeFile("Einstellungen/Kategorien.ini", "Dateien\r\nFenster\r\nKategorien\r\n");
    const std::string reserved =
        file("k.pb",
             "x\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: Fenster\r\n;Kategorie: "
             "Kategorien\r\n");
    EXPECT_EQ(run({"einreichung", reserved, "--ersetzen", program}), 1);
    EXPECT_NE(m_err.str().find("Die Kategorie \"Kategorien\" kann keine Codes aufnehmen"),
              std::string::npos)
        << m_err.str();
    // The refused run must not have rewritten the category index either.
    EXPECT_EQ(readFile("Einstellungen/Kategorien.ini"), "Dateien\r\nFenster\r\nKategorien\r\n");

    // Replacing keeps the code's links.
    EXPECT_EQ(run({"einreichung", replacing, "--ersetzen", program}), 0);
    EXPECT_EQ(readFile("Codes/Fenster/Zentrieren.pb"), "; neu");
    // The settings file with the links is kept, and the title is not listed twice in the index.
    EXPECT_EQ(readFile("Einstellungen/Fenster/Zentrieren.ini"), "MoveWindow\r\nhttps://x\r\n");
    EXPECT_EQ(readFile("Einstellungen/Fenster.ini"), "Zentrieren\r\n");
}

}  // namespace

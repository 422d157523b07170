// Command 11 through the menu and toolbar: its questions, messages and outcome.

#include "IdeFixture.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Dialogs.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace testsupport;
using namespace numbers;
using ui::testing::ShownMessages;

namespace {

// A templates file holding one existing template, "Alt"; the export must keep it after the
// library's directory.
const QByteArray kOldTemplates =
    "TEMPLATES:1.0\r\n1\r\nTemplate: Alt\r\n  Comment: Alt\r\n  Code: Debug 1\r\n";

// One expected message box; its texts pass through Ansi() before comparing, because the shown
// texts are ANSI.
struct Message {
    const char* title;
    const char* text;
    ui::MessageIcon icon;
    ui::MessageButtons buttons;
};

const Message kConfirmation = {
    "Bausteine in PureBasic hinzufügen",
    "Möchten Sie alle Codes in PureBasic hinzufügen?\rBitte beenden Sie die Anwendung "
    "''PureBasic'', bevor Sie mit diesem Vorgang fortsetzen.",
    ui::MessageIcon::Question, ui::MessageButtons::YesNo};
const Message kCompletion = {"Bausteine in PureBasic hinzufügen",
                             "Alle Codes wurden in Purebasic erfolgreich hinzugefügt.",
                             ui::MessageIcon::Information, ui::MessageButtons::Ok};
const Message kNotFound = {
    "Fehler",
    "Die Datei ''Templates.prefs'' konnte im Anwendungsdaten-Verzeichnis nicht gefunden werden.",
    ui::MessageIcon::Error, ui::MessageButtons::Ok};
const Message kNotWritten = {
    "Fehler",
    "Die Datei ''Templates.prefs'' konnte im Anwendungsdaten-Verzeichnis nicht geschrieben "
    "werden.\rSie bleibt unverändert, es wurden keine Codes in PureBasic hinzugefügt.",
    ui::MessageIcon::Error, ui::MessageButtons::Ok};

class TemplateCommandTest : public IdeFixture {
protected:
    // Templates.prefs and its temporary sibling below the fixture's application-data folder; no
    // test may find the temporary file left behind.
    QString templatesFile() const { return m_appData + "/PureBasic/Templates.prefs"; }
    QString tempFile() const { return m_appData + "/PureBasic/Templates.tmp"; }

    // Starts with an editor path already set so no path dialog opens, then clears the start-up
    // messages so only the command's messages are compared.
    void startOverLibrary() {
        writeLibrary();
        startWithIdePath("/opt/pb/purebasic");
        ui::testing::ClearShownMessages();
    }

    static void expectMessages(const std::vector<Message>& expected) {
        // The messages must match in both count and order, and every one must be owned by the main
        // window.
        ASSERT_EQ(ShownMessages().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ShownMessages()[i].title, Ansi(expected[i].title));
            EXPECT_EQ(ShownMessages()[i].text, Ansi(expected[i].text));
            EXPECT_EQ(ShownMessages()[i].icon, expected[i].icon);
            EXPECT_EQ(ShownMessages()[i].buttons, expected[i].buttons);
            EXPECT_EQ(ShownMessages()[i].owner, 0);
        }
    }
};

TEST_F(TemplateCommandTest, YesAddsTheLibraryInFrontOfTheTemplates) {
    startOverLibrary();
    WriteBytes(templatesFile(), kOldTemplates);
    ui::testing::QueueAnswer(ui::Answer::Yes);
    command(kCmdAddTemplates);
    expectMessages({kConfirmation, kCompletion});
    const QByteArray exported = ReadBytes(templatesFile());
    // The library goes in front inside a Quellhort directory, one directory per category, with the
    // code names as ANSI bytes; the second line changes from 1 to 0, and the old template follows
    // unchanged.
    EXPECT_EQ(exported,
              "TEMPLATES:1.0\r\n0\r\nDirectory: Quellhort\r\n"
              "Directory: Fenster und Dialoge\r\n"
              "Template: Gr\xF6\xDF"
              "e \xE4ndern\r\n  Comment: Gr\xF6\xDF"
              "e \xE4ndern\r\n"
              "  Code: ResizeWindow(0, 10, 10, 200, 100)\r\n"
              "Template: Zentrieren\r\n  Comment: Zentrieren\r\n  Code: ; zentrieren\r\n"
              "CloseDirectory\r\n"
              "Directory: Leer\r\nCloseDirectory\r\n"
              "CloseDirectory\r\n"
              "Template: Alt\r\n  Comment: Alt\r\n  Code: Debug 1\r\n");
    // The temporary file is gone after a successful export.
    EXPECT_FALSE(QFileInfo::exists(tempFile()));

    // The second export replaces the first one's directory.
    ui::testing::ClearShownMessages();
    ui::testing::QueueAnswer(ui::Answer::Yes);
    command(kCmdAddTemplates);
    expectMessages({kConfirmation, kCompletion});
    // Repeating the export gives identical bytes, so the earlier Quellhort directory is replaced
    // and not added a second time.
    EXPECT_EQ(ReadBytes(templatesFile()), exported);
}

TEST_F(TemplateCommandTest, NoOrAMissingFileChangesNothing) {
    startOverLibrary();
    // Missing: the not-found message, no question, nothing created.
    command(kCmdAddTemplates);
    // When the file is missing, only the not-found message shows, no confirmation is asked, and no
    // PureBasic folder is created.
    expectMessages({kNotFound});
    EXPECT_FALSE(QFileInfo::exists(m_appData + "/PureBasic"));

    // A folder in its place counts as missing.
    QDir().mkpath(templatesFile());
    ui::testing::ClearShownMessages();
    command(kCmdAddTemplates);
    expectMessages({kNotFound});
    QDir(templatesFile()).removeRecursively();

    // "Nein": asked, nothing written.
    WriteBytes(templatesFile(), kOldTemplates);
    ui::testing::ClearShownMessages();
    ui::testing::QueueAnswer(ui::Answer::No);
    command(kCmdAddTemplates);
    // On No, only the confirmation shows, the file keeps its bytes and no temporary file appears.
    expectMessages({kConfirmation});
    EXPECT_EQ(ReadBytes(templatesFile()), kOldTemplates);
    EXPECT_FALSE(QFileInfo::exists(tempFile()));
}

// A category whose folder is a link: the tree lists it, and the export writes its codes too.
TEST_F(TemplateCommandTest, ALinkedCategoryIsExportedAsTheTreeListsIt) {
    // The category's folder below Codes is a symbolic link to a folder elsewhere.
    WriteBytes(path("Anderswo/Tasten/Esc.pb"), "; Escape\r\n");
    QDir().mkpath(path("Codes"));
    ASSERT_TRUE(QFile::link(path("Anderswo/Tasten"), path("Codes/Tasten")));
    writeLibraryFile("Einstellungen/Kategorien.ini", "Tasten\r\n");
    writeLibraryFile("Einstellungen/Tasten.ini", "Esc\r\n");
    startWithIdePath("/opt/pb/purebasic");
    // The tree lists the linked category and its code, so the export must follow the link as well.
    EXPECT_EQ(treeItems(kLibraryTree), (std::vector<std::string>{"0:Tasten", "1:Esc"}));
    WriteBytes(templatesFile(), kOldTemplates);
    ui::testing::ClearShownMessages();
    ui::testing::QueueAnswer(ui::Answer::Yes);
    command(kCmdAddTemplates);
    expectMessages({kConfirmation, kCompletion});
    EXPECT_EQ(ReadBytes(templatesFile()),
              "TEMPLATES:1.0\r\n0\r\nDirectory: Quellhort\r\n"
              "Directory: Tasten\r\nTemplate: Esc\r\n  Comment: Esc\r\n  Code: ; Escape\r\n"
              "CloseDirectory\r\nCloseDirectory\r\n"
              "Template: Alt\r\n  Comment: Alt\r\n  Code: Debug 1\r\n");
}

TEST_F(TemplateCommandTest, AFullDiskReportsTheFileAndKeepsIt) {
    startOverLibrary();
    WriteBytes(templatesFile(), kOldTemplates);
    ui::testing::QueueAnswer(ui::Answer::Yes);
    {
        // FileSizeLimit(100) is in force only inside this scope; the command is both triggered and
        // settled inside it, so the whole export runs under the limit.
        const FileSizeLimit limit(100);
        ui::testing::TriggerCommand(kCmdAddTemplates);
        settle();
    }
    expectMessages({kConfirmation, kNotWritten});
    // The failed write leaves the original bytes in place and removes the temporary file.
    EXPECT_EQ(ReadBytes(templatesFile()), kOldTemplates);
    EXPECT_FALSE(QFileInfo::exists(tempFile()));
}

}  // namespace

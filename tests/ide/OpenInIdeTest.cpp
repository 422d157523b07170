// Command 19 with the program start recorded by the test seam.

#include "IdeFixture.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "ide/Ide.h"

using namespace testsupport;
using namespace numbers;

namespace {

// One call recorded by the start seam: the program, its arguments and its working directory.
struct Start {
    QString program;
    std::vector<QString> arguments;
    QString workingDir;
};

class OpenInIdeTest : public IdeFixture {
protected:
    // Replaces the platform's program start with a lambda that records each call in m_starts and
    // returns m_startSucceeds, so no real process starts; a test can later set startProgram to
    // nullptr to use the system's start instead.
    void SetUp() override {
        IdeFixture::SetUp();
        platform::Surroundings surroundings = platform::CurrentSurroundings();
        surroundings.startProgram = [this](const QString& program,
                                           const std::vector<QString>& arguments,
                                           const QString& workingDir) {
            m_starts.push_back({program, arguments, workingDir});
            return m_startSucceeds;
        };
        platform::SetSurroundings(std::move(surroundings));
    }

    std::vector<Start> m_starts;
};

TEST_F(OpenInIdeTest, StartsTheEditorWithTheCodesAbsolutePath) {
    const struct {
        std::string idePath;
        QString program;
    } cases[] = {
        {"/opt/pb/purebasic", "/opt/pb/purebasic"},
        {"/opt/Pure Basic/purebasic", "/opt/Pure Basic/purebasic"},
        // Quoted as a Windows command line would hold it.
        {"\"/opt/Pure Basic/purebasic\"", "/opt/Pure Basic/purebasic"},
        {Ansi("/opt/Prüfung/purebasic"), QString::fromUtf8("/opt/Prüfung/purebasic")},
    };
    // Each case starts the program afresh over the same library, and ResetAll at the end clears
    // the UI state before the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idePath);
        writeLibrary();
        startWithIdePath(c.idePath);
        selectTreeItem(kUmlautCodeItem);
        // Cleared after start-up so only the starts caused by command 19 are counted.
        m_starts.clear();
        command(kCmdOpenInIde);
        ASSERT_EQ(m_starts.size(), 1u);
        EXPECT_EQ(m_starts[0].program, c.program);
        EXPECT_EQ(m_starts[0].arguments, std::vector<QString>{umlautCodeFile()});
        // The working directory is the program directory with a trailing slash, and the only
        // argument is the code's absolute path; the quoted case shows that the quotes around
        // PBPfad are stripped before the start.
        EXPECT_EQ(m_starts[0].workingDir, m_programDir + "/");
        EXPECT_TRUE(ui::testing::ShownMessages().empty());
        ui::ResetAll();
    }
}

// An editor that does not start is named, with the command that chooses another.
TEST_F(OpenInIdeTest, AFailedStartNamesTheEditorAndHowToChooseAnother) {
    const QString notAProgram = path("Notizen.txt");
    WriteBytes(notAProgram, "kein Programm");
    const struct {
        const char* name;
        std::string idePath;
        bool systemStart;
    } cases[] = {
        {"start refused", "/fehlt/purebasic", false},
        {"vanished", Ansi("/fehlt/Prüfung/purebasic"), true},
        {"not a program", text::FromQString(notAProgram), true},
        {"a folder", text::FromQString(m_programDir), true},
        {"vanished desktop entry", "/fehlt/purebasic.desktop", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLibrary();
        startWithIdePath(c.idePath);
        // Only the first case keeps the recording seam, which refuses the start through
        // m_startSucceeds; the others use the system's start on paths that cannot run.
        if (c.systemStart) {
            platform::Surroundings surroundings = platform::CurrentSurroundings();
            surroundings.startProgram = nullptr;
            platform::SetSurroundings(std::move(surroundings));
        }
        m_startSucceeds = false;
        selectTreeItem(kUmlautCodeItem);
        ui::testing::ClearShownMessages();
        command(kCmdOpenInIde);
        ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
        const auto& message = ui::testing::ShownMessages()[0];
        EXPECT_EQ(message.title, "Fehler");
        // The message repeats PBPfad exactly as the settings file holds it, ANSI bytes included,
        // inside doubled single quotes, with a \r between its two sentences.
        EXPECT_EQ(message.text, "Der PureBasic-Editor ''" + c.idePath +
                                    Ansi("'' konnte nicht gestartet werden.\rWählen Sie den "
                                         "Editor bitte mit ''Pfad zum PureBasic-Editor ändern'' "
                                         "im Menü ''Code'' aus."));
        EXPECT_EQ(message.icon, ui::MessageIcon::Error);
        EXPECT_EQ(message.buttons, ui::MessageButtons::Ok);
        EXPECT_EQ(message.owner, 0);
        EXPECT_TRUE(m_opened.empty());
        ui::ResetAll();
    }
}

TEST_F(OpenInIdeTest, WithoutACodeNothingStarts) {
    writeLibrary();
    startWithIdePath("/opt/pb/purebasic");
    selectTreeItem(kCategoryItem);
    // Called directly rather than through the menu while a category is selected, so the check
    // shows that a selected code is required and not just an enabled command.
    ide::OpenCodeInIde("/opt/pb/purebasic");
    EXPECT_TRUE(m_starts.empty());
}

}  // namespace

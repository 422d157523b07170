// The editor registered through a wrapper ("env QUELLHORT_TEST=1 <editor> %f"): the path dialog
// proposes the desktop entry, through which command 19 then starts the editor.

#include "IdeFixture.h"
#include "TestDesktop.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Windows.h"

#include <QFile>

using namespace testsupport;
using namespace numbers;

namespace {

class WrapperTest : public IdeFixture {};

TEST_F(WrapperTest, TheProposedEntryOpensTheCodeInTheEditor) {
    writeLibrary();
    startWithIdePath("");
    ASSERT_TRUE(ui::WindowExists(1));
    const std::string entry = text::FromQString(Desktop().desktopEntry);
    EXPECT_EQ(ui::GetText(109), entry);
    click(111);
    EXPECT_EQ(idePath(), entry);
    restart();
    EXPECT_FALSE(ui::WindowExists(1));
    EXPECT_EQ(savedIdePath(), entry);

    platform::Surroundings surroundings = platform::CurrentSurroundings();
    surroundings.startProgram = nullptr;  // the system's
    platform::SetSurroundings(std::move(surroundings));
    selectTreeItem(kUmlautCodeItem);
    QFile::remove(Desktop().recordFile);
    command(kCmdOpenInIde);
    EXPECT_EQ(WaitForEditorRecord(), QStringList({m_programDir, "1", umlautCodeFile()}));
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

}  // namespace

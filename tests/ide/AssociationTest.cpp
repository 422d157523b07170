// The editor registered for "*.pb" files on the test desktop: the path dialog proposes it, its
// icon marks commands 15 and 19, and command 19 really starts it.

#include "IdeFixture.h"
#include "TestDesktop.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>

using namespace testsupport;
using namespace numbers;

namespace {

class AssociationTest : public IdeFixture {};

TEST_F(AssociationTest, FirstStartProposesTheRegisteredEditor) {
    writeLibrary();
    startWithIdePath("");
    ASSERT_TRUE(ui::WindowExists(1));
    const std::string editor = text::FromQString(Desktop().editor);
    EXPECT_EQ(ui::GetText(109), editor);
    EXPECT_TRUE(ui::IsControlEnabled(111));
    EXPECT_EQ(idePath(), "");
    click(111);
    EXPECT_EQ(idePath(), editor);
    EXPECT_FALSE(ui::WindowExists(1));
    EXPECT_TRUE(ui::IsWindowEnabled(0));
    EXPECT_TRUE(ui::testing::ShownMessages().empty());
}

// The colour of the icon a menu item with this text shows; black when there is none.
QColor MenuIconColour(const std::string& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            for (QAction* action : menu->actions()) {
                // The icon text is the text without its access key mark.
                if (action->iconText() == text::ToQString(text) && !action->icon().isNull()) {
                    return action->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
                }
            }
        }
    }
    return Qt::black;
}

TEST_F(AssociationTest, TheEditorsIconMarksItsCommands) {
    startWithIdePath("0");
    ASSERT_TRUE(ui::ImageExists(kImageIde));
    EXPECT_EQ(ui::ImageWidth(kImageIde), 32);
    // The desktop's icon of the editor is a blue square.
    const QColor blue(30, 90, 200);
    EXPECT_EQ(MenuIconColour(Ansi("Code in PureBasic öffnen")), blue);
    EXPECT_EQ(MenuIconColour(Ansi("Pfad zum PureBasic-Editor ändern")), blue);
    EXPECT_NE(MenuIconColour("MSDN-Links anzeigen"), blue);
}

TEST_F(AssociationTest, OpeningACodeStartsTheEditorWithItsPath) {
    const struct {
        const char* name;
        std::string idePath;
    } cases[] = {
        {"executable", text::FromQString(Desktop().editor)},
        {"quoted executable", "\"" + text::FromQString(Desktop().editor) + "\""},
        // Not a program: launched as the desktop launches its entries.
        {"desktop entry", text::FromQString(Desktop().desktopEntry)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLibrary();
        startWithIdePath(c.idePath);
        platform::Surroundings surroundings = platform::CurrentSurroundings();
        surroundings.startProgram = nullptr;  // the system's
        platform::SetSurroundings(std::move(surroundings));
        selectTreeItem(kUmlautCodeItem);
        QFile::remove(Desktop().recordFile);
        command(kCmdOpenInIde);
        EXPECT_EQ(WaitForEditorRecord(), QStringList({m_programDir, "1", umlautCodeFile()}));
        EXPECT_TRUE(ui::testing::ShownMessages().empty());
        ui::ResetAll();
    }
}

}  // namespace

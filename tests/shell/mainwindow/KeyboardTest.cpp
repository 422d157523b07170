// The main window from the keyboard: the access keys of its menus, the keys no menu shows, and
// the copy key that puts a whole code on the clipboard.

#include "support/LibraryWindowFixture.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include <set>

using namespace testsupport;
using namespace numbers;

namespace {

// The letter after the single "&" of a menu text, in lower case; null for none.
QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (text.at(i + 1) != QLatin1Char('&')) {
                return text.at(i + 1).toLower();
            }
            ++i;
        }
    }
    return {};
}

// Every item of the menu has an access key, and no two share one.
void expectDistinctAccessKeys(const QWidget* menu) {
    std::set<QChar> taken;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        SCOPED_TRACE(action->text().toStdString());
        const QChar key = accessKey(action->text());
        EXPECT_FALSE(key.isNull());
        EXPECT_TRUE(taken.insert(key).second) << "taken twice: " << QString(key).toStdString();
    }
}

class KeyboardTest : public LibraryWindowFixture {
protected:
    void SetUp() override {
        LibraryWindowFixture::SetUp();
        platform::Surroundings surroundings = platform::CurrentSurroundings();
        surroundings.localTime = [this] { return m_now; };
        platform::SetSurroundings(surroundings);
        writeLibraryFile("Einstellungen/Kategorien.ini", "Fenster\r\n");
        writeLibraryFile("Einstellungen/Fenster.ini", "Zentrieren\r\nVerloren\r\n");
        writeLibraryFile("Codes/Fenster/Zentrieren.pb", kCode);
    }

    void selectCode() {
        ui::testing::SelectTreeItem(kLibraryTree, 1);
        settle();
        ASSERT_EQ(viewerText(), kCode);
    }
    void press(int control, const char* keys) {
        ui::testing::PressKey(control, keys);
        settle();
    }
    static QString clipboardText() { return QApplication::clipboard()->text(); }

    const std::string kCode = Ansi("; Fenster in der Größe\r\nOpenWindow(0, 0, 0, 200, 100, \"\")");
    QDateTime m_now = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
};

TEST_F(KeyboardTest, EveryMenuHasItsOwnAccessKeyForEachItem) {
    startQuellhort(true);
    const auto* bar = ui::ParentForControl(kSearchField)->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    expectDistinctAccessKeys(bar);
    int menus = 0;
    for (const QWidget* widget : QApplication::allWidgets()) {
        const auto* menu = qobject_cast<const QMenu*>(widget);
        // Untitled menus with a parent are those Qt keeps for the bars' overflow.
        if (menu != nullptr && (!menu->title().isEmpty() || menu->parent() == nullptr)) {
            SCOPED_TRACE(menu->title().toStdString());
            expectDistinctAccessKeys(menu);
            ++menus;
        }
    }
    // The six titles, the four submenus and the viewer's popup.
    EXPECT_EQ(menus, 11);
    // The texts themselves are those without the marks.
    EXPECT_EQ(ui::MenuItemText(kCmdRemoveCategory), "Entfernen");
}

TEST_F(KeyboardTest, KeysOfTheMainWindow) {
    startQuellhort(false);
    ui::SetText(kSearchField, "Fenster");

    press(kLibraryTree, "Ctrl+F");
    EXPECT_EQ(QApplication::focusWidget(), ui::ControlWidget(kSearchField));
    // The field's text is selected, so that typing replaces it.
    ui::testing::TypeText(kSearchField, Ansi("Größe"));
    EXPECT_EQ(ui::GetText(kSearchField), Ansi("Größe"));

    press(kSearchField, "F1");
    ASSERT_EQ(ui::testing::ShownMessages().size(), 1u);
    EXPECT_EQ(ui::testing::ShownMessages()[0].title, "Informationen");
    // After the box the search field has the focus again.
    EXPECT_EQ(QApplication::focusWidget(), ui::ControlWidget(kSearchField));

    // Ctrl+Q ends the run as "Beenden" does.
    ui::testing::PressKey(kLibraryTree, "Ctrl+Q");
    EXPECT_FALSE(pump());
}

TEST_F(KeyboardTest, TheCopyKeyCopiesTheWholeCodeAndSaysSoForThreeSeconds) {
    startQuellhort(false);
    const std::string counts = "1 Kategorien, 2 Codes";
    ASSERT_EQ(ui::StatusText(kMainWindow), counts);
    const QString whole =
        QString::fromUtf8("; Fenster in der Größe\r\nOpenWindow(0, 0, 0, 200, 100, \"\")");

    // A category, and a code whose file is missing, copy nothing.
    for (const int item : {0, 2}) {
        SCOPED_TRACE(item);
        QApplication::clipboard()->setText(QStringLiteral("vorher"));
        ui::testing::SelectTreeItem(kLibraryTree, item);
        press(kLibraryTree, "Ctrl+C");
        EXPECT_EQ(clipboardText(), QStringLiteral("vorher"));
        EXPECT_EQ(ui::StatusText(kMainWindow), counts);
    }

    selectCode();
    const struct {
        int control;
        const char* where;
    } places[] = {{kLibraryTree, "tree"}, {kViewer, "viewer without a selection"}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        QApplication::clipboard()->clear();
        press(place.control, "Ctrl+C");
        EXPECT_EQ(clipboardText(), whole);
        EXPECT_EQ(ui::StatusText(kMainWindow), "Code kopiert");
        m_now = m_now.addMSecs(2900);
        EXPECT_FALSE(ui::testing::WaitFor(
            [] { return ui::StatusText(kMainWindow) != "Code kopiert"; }, 300));
        m_now = m_now.addMSecs(100);
        EXPECT_TRUE(ui::testing::WaitFor([&] { return ui::StatusText(kMainWindow) == counts; }));
    }

    // With a selection the viewer copies the selection, as ever.
    auto* viewer = qobject_cast<QsciScintilla*>(ui::ControlWidget(kViewer));
    ASSERT_NE(viewer, nullptr);
    viewer->setSelection(0, 2, 0, 9);
    press(kViewer, "Ctrl+C");
    EXPECT_EQ(clipboardText(), QStringLiteral("Fenster"));
    EXPECT_EQ(ui::StatusText(kMainWindow), counts);
}

}  // namespace

// Message boxes and the file dialog: the scripted seam and the real dialogs.

#include "UiFixture.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace uitest {
namespace {

using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;

// Runs `handle` on the first modal dialog of type Dialog that appears, from the event loop of
// the dialog itself.
template <typename Dialog>
void whenDialogShows(std::function<void(Dialog*)> handle) {
    // The timer has no parent and polls every 10 ms; since a modal dialog runs its own event loop,
    // the timeout fires inside it while MessageBox or OpenFileDialog is blocked.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, handle] {
        // qobject_cast yields null for any other kind of modal widget, and for none at all, so
        // polling goes on until the wanted dialog is up.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // The timer is stopped before `handle` runs, so the handler runs only once;
            // deleteLater frees the timer after this slot returns.
            timer->stop();
            timer->deleteLater();
            handle(dialog);
        }
    });
    timer->start(10);
}

QStringList buttonTexts(QDialog* box) {
    QStringList texts;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        texts.append(button->text());
    }
    // Sorted, so comparisons do not depend on the order in which the dialog lays out its buttons.
    texts.sort();
    return texts;
}

QPushButton* buttonWithText(QDialog* box, const QString& text) {
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    // Returns nullptr when no button has that text; the tests call click() on the result directly.
    return nullptr;
}

// The label that shows the message: the one that holds text.
QLabel* textOf(QDialog* box) {
    for (QLabel* label : box->findChildren<QLabel*>()) {
        // Labels with empty text are skipped; the first label that holds text is taken as the
        // message.
        if (!label->text().isEmpty()) {
            return label;
        }
    }
    return nullptr;
}

class DialogsTest : public UiTest {};

TEST_F(DialogsTest, ScriptedBoxesTakeQueuedAnswersThenDefaults) {
    // One answer is queued for the first box; later boxes get the default, which is No for YesNo
    // and Ok for Ok.
    driver::QueueAnswer(Answer::Yes);
    EXPECT_EQ(ui::MessageBox("Vedezorevavaze", "Zeile 1\rZeile 2", MessageIcon::Question,
                             MessageButtons::YesNo),
              Answer::Yes);
    EXPECT_EQ(ui::MessageBox("Frage", "?", MessageIcon::Question, MessageButtons::YesNo),
              Answer::No);
    EXPECT_EQ(ui::MessageBox("Fehler", "!", MessageIcon::Error, MessageButtons::Ok), Answer::Ok);

    // Every scripted box is recorded with its title, text, icon and buttons, and its text keeps
    // the '\r' as passed.
    const auto& shown = driver::ShownMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Vedezorevavaze");
    EXPECT_EQ(shown[0].text, "Zeile 1\rZeile 2");
    EXPECT_EQ(shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(shown[2].buttons, MessageButtons::Ok);
    driver::ClearShownMessages();
    EXPECT_TRUE(driver::ShownMessages().empty());
}

TEST_F(DialogsTest, ScriptedFileDialogTakesQueuedPathsThenNothing) {
    // The queued path answers the first dialog; the second finds the queue empty and returns "",
    // and the count includes both.
    driver::QueueFileDialogAnswer("/opt/purebasic/PureBasic.exe");
    EXPECT_EQ(
        ui::OpenFileDialog("PureBasic-Editor", "PureBasic.exe", "Executable-Dateien|PureBasic.exe"),
        "/opt/purebasic/PureBasic.exe");
    EXPECT_EQ(ui::OpenFileDialog("t", "", "Alle|*.*"), "");
    EXPECT_EQ(driver::FileDialogCount(), 2);
}

TEST_F(DialogsTest, RealYesNoBoxShowsGermanButtonsAndTheLines) {
    // From here on MessageBox shows a real dialog instead of taking queued answers.
    driver::UnscriptDialogs();
    QStringList texts;
    QString shownText;
    QString shownTitle;
    whenDialogShows<QDialog>([&](QDialog* box) {
        texts = buttonTexts(box);
        shownText = textOf(box)->text();
        shownTitle = box->windowTitle();
        // A question has to be answered: Escape does not end it.
        box->reject();
        EXPECT_TRUE(box->isVisible());
        // Clicking "&Nein" closes the box, and MessageBox returns No.
        buttonWithText(box, "&Nein")->click();
    });
    const Answer answer = ui::MessageBox(text::Ansi("ToolBar-Icongröße ändern"), "Erste\rZweite",
                                         MessageIcon::Question, MessageButtons::YesNo);
    EXPECT_EQ(answer, Answer::No);
    // J and N are the access keys of the two answers.
    EXPECT_EQ(texts, (QStringList{"&Ja", "&Nein"}));
    // The '\r' of the message becomes '\n' in the label.
    EXPECT_EQ(shownText, "Erste\nZweite");
    // The title was passed in its single-byte form and is shown decoded.
    EXPECT_EQ(shownTitle, QString::fromUtf8("ToolBar-Icongröße ändern"));

    whenDialogShows<QDialog>([](QDialog* box) { buttonWithText(box, "&Ja")->click(); });
    EXPECT_EQ(ui::MessageBox("Frage", "?", MessageIcon::Question, MessageButtons::YesNo),
              Answer::Yes);
}

// Return presses the default button, which has the focus: "Nein" for a question whose "Ja"
// cannot be undone.
TEST_F(DialogsTest, ReturnAnswersWithTheDefaultButton) {
    driver::UnscriptDialogs();
    // Each case gives the buttons, the text of the button that must have the focus, and the answer
    // that Return must then give.
    const struct {
        MessageButtons buttons;
        const char* focused;
        Answer answer;
    } cases[] = {
        {MessageButtons::Ok, "OK", Answer::Ok},
        {MessageButtons::YesNo, "&Ja", Answer::Yes},
        {MessageButtons::YesNoDefaultNo, "&Nein", Answer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        QStringList texts;
        QString focused;
        whenDialogShows<QDialog>([&](QDialog* box) {
            texts = buttonTexts(box);
            if (auto* button = qobject_cast<QPushButton*>(box->focusWidget())) {
                focused = button->text();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(ui::MessageBox("Frage", "?", MessageIcon::Question, c.buttons), c.answer);
        EXPECT_EQ(focused, c.focused);
        // Ok has one button, both YesNo variants have two.
        EXPECT_EQ(texts.size(), c.buttons == MessageButtons::Ok ? 1 : 2);
    }
    // Back to the scripted seam with no queued answer, YesNoDefaultNo is answered with its
    // default, No.
    driver::ScriptDialogs();
    EXPECT_EQ(ui::MessageBox("Frage", "?", MessageIcon::Question, MessageButtons::YesNoDefaultNo),
              Answer::No);
}

TEST_F(DialogsTest, RealOkBoxHasOneOkButtonAndCanBeClosed) {
    driver::UnscriptDialogs();
    QStringList texts;
    Qt::WindowFlags flags;
    whenDialogShows<QDialog>([&](QDialog* box) {
        texts = buttonTexts(box);
        flags = box->windowFlags();
        // Closing an Ok box without its button still yields Ok.
        box->reject();  // Escape or the close box
    });
    EXPECT_EQ(ui::MessageBox("Fehler", "Nicht gefunden.", MessageIcon::Error, MessageButtons::Ok),
              Answer::Ok);
    EXPECT_EQ(texts, QStringList{"OK"});
    // The box has a close button but neither a minimise nor a maximise button.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(DialogsTest, RealBoxIsOwnedByTheFrontWindowAndAsWideAsItsLines) {
    driver::UnscriptDialogs();
    ASSERT_TRUE(ui::OpenWindow(0, 800, 600, "Quellhort", ui::kWindowCentered));
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen",
                               ui::kWindowOwned | ui::kWindowNoClose | ui::kWindowCentered, 0));
    // Window 0 takes no input, so window 4, which it owns, is the front window that must own the
    // box.
    ui::DisableWindow(0, true);
    // The top-level widget of the parent for control 401; the box's parent must be that widget.
    const QWidget* dialog = ui::ParentForControl(401)->window();
    // Each line fits on one row; no word of it stands alone.
    const QString text = QString::fromUtf8(
        "Die Kategorie ''Fenster'' konnte nicht in die Liste der Kategorien eingetragen "
        "werden.\rBitte wählen Sie einen anderen Namen und versuchen Sie es neu.");
    // 300 words make one line far wider than the limit, so it has to wrap.
    const QString longLine = QStringLiteral("Wort ").repeated(300);
    struct Seen {
        const QWidget* owner = nullptr;
        bool wraps = true;
        int textWidth = 0;
        int lineWidth = 0;
        int height = 0;
    };
    const auto ask = [](const QString& message, Seen& seen) {
        // `seen` is captured by reference; this holds because MessageBox blocks until the handler
        // closes the box, so `seen` outlives the handler.
        whenDialogShows<QDialog>([&seen, message](QDialog* box) {
            QLabel* label = textOf(box);
            seen.owner = box->parentWidget();
            seen.wraps = label->wordWrap();
            seen.textWidth = label->width();
            int widest = 0;
            // Each '\r'-separated line is measured in the label's own font, and the widest one is
            // kept.
            for (const QString& line : message.split(QLatin1Char('\r'))) {
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            }
            seen.lineWidth = widest;
            seen.height = label->height();
            box->reject();
        });
        ui::MessageBox("Kategorie erstellen", text::FromQString(message), MessageIcon::Error,
                       MessageButtons::Ok);
    };
    Seen twoLines;
    ask(text, twoLines);
    EXPECT_EQ(twoLines.owner, dialog);
    EXPECT_FALSE(twoLines.wraps);
    // The label is at least as wide as its widest line and does not wrap, so each line stays on
    // one row.
    EXPECT_GE(twoLines.textWidth, twoLines.lineWidth);
    // A real box is not recorded among the scripted messages.
    EXPECT_EQ(driver::ShownMessages().size(), 0u);

    // Only a line wider than five eighths of the screen wraps.
    Seen wide;
    ask(longLine, wide);
    EXPECT_TRUE(wide.wraps);
    // The +1 allows for the integer division; e.g. 1920 available pixels give a limit of 1200,
    // tested as at most 1201.
    EXPECT_LE(wide.textWidth,
              QGuiApplication::primaryScreen()->availableGeometry().width() * 5 / 8 + 1);
}

TEST_F(DialogsTest, RealQuestionIsAnsweredWithJOrN) {
    driver::UnscriptDialogs();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Answer answer;
        // Cases that give no buttons use YesNo.
        MessageButtons buttons = MessageButtons::YesNo;
    } cases[] = {
        {Qt::Key_J, Qt::NoModifier, Answer::Yes},
        {Qt::Key_N, Qt::NoModifier, Answer::No},
        {Qt::Key_J, Qt::AltModifier, Answer::Yes},
        {Qt::Key_N, Qt::AltModifier, Answer::No},
        // Also where "Nein" is the default.
        {Qt::Key_J, Qt::NoModifier, Answer::Yes, MessageButtons::YesNoDefaultNo},
        {Qt::Key_N, Qt::AltModifier, Answer::No, MessageButtons::YesNoDefaultNo},
    };
    for (const auto& c : cases) {
        // The trace names the key, e.g. "Alt+J", so a failing case can be told apart.
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        bool leftOpen = false;
        whenDialogShows<QDialog>([&](QDialog* box) {
            box->activateWindow();
            // Key clicks reach only the active window, so the test waits until the box is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box->focusWidget(), c.key, c.modifiers);
            // An access key presses its button the way a click does, a moment later.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 1000)) {
                leftOpen = true;
                box->done(0);
            }
        });
        EXPECT_EQ(ui::MessageBox("Frage", "?", MessageIcon::Question, c.buttons), c.answer);
        EXPECT_FALSE(leftOpen);
    }

    // J means nothing to a box that only informs.
    bool leftOpen = false;
    whenDialogShows<QDialog>([&](QDialog* box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_J);
        // J on an Ok box leaves it open; Return then closes it with Ok.
        leftOpen = box->isVisible();
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(ui::MessageBox("Hinweis", "!", MessageIcon::Information, MessageButtons::Ok),
              Answer::Ok);
    EXPECT_TRUE(leftOpen);
}

TEST_F(DialogsTest, FocusGoesBackToItsFieldAfterABox) {
    driver::UnscriptDialogs();
    ASSERT_TRUE(ui::OpenWindow(4, 370, 110, "Kategorie erstellen", ui::kWindowDefault));
    ASSERT_TRUE(ui::CreateStringField(403, 10, 10, 200, 20, ""));
    ASSERT_TRUE(ui::CreateStringField(404, 10, 40, 200, 20, ""));
    // Typing into field 404 moves the focus there, away from 403.
    driver::PressKey(404, "x");
    ASSERT_EQ(QApplication::focusWidget(), ui::ControlWidget(404));

    whenDialogShows<QDialog>([](QDialog* box) {
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    ui::MessageBox("Kategorie erstellen", "Schon vorhanden.", MessageIcon::Warning,
                   MessageButtons::Ok);
    // The focus comes back only after the box has closed, so WaitFor polls for it.
    EXPECT_TRUE(
        driver::WaitFor([] { return QApplication::focusWidget() == ui::ControlWidget(404); }));
}

TEST_F(DialogsTest, RealFileDialogFiltersAndKeepsTheCurrentDirectory) {
    driver::UnscriptDialogs();
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // The working directory is set to `work`, so the test can check that the dialog puts it back.
    QDir::setCurrent(work.path());
    const QString typed = elsewhere.path() + "/PureBasic.exe";  // need not exist

    QStringList filters;
    whenDialogShows<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        // The handler changes the current directory itself, as the dialog might; OpenFileDialog
        // must still restore `work`.
        QDir::setCurrent(elsewhere.path());  // whatever the dialog does to the directory
        dialog->selectFile(typed);
        // Calls QDialog::accept through the base class, which ends the dialog with the selected
        // file.
        static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    const std::string chosen =
        ui::OpenFileDialog("PureBasic-Editor", "PureBasic.exe", "Executable-Dateien|PureBasic.exe");
    EXPECT_EQ(QString::fromStdString(chosen), typed);
    // Each "name|pattern" pair becomes one filter, "name (pattern)".
    EXPECT_EQ(filters, QStringList{"Executable-Dateien (PureBasic.exe)"});
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(work.path()).canonicalPath());

    whenDialogShows<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        dialog->reject();
    });
    EXPECT_EQ(ui::OpenFileDialog("Bild", "", "Bilder (*.png)|*.png|Symbole|*.ico;*.cur"), "");
    // A name that already has parentheses is kept as is, and patterns separated by ';' become
    // separated by spaces.
    EXPECT_EQ(filters, (QStringList{"Bilder (*.png)", "Symbole (*.ico *.cur)"}));
    // Restores the directory that was current before the test.
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace uitest

// Toolbar and status bar of a main window.

#include "GuiThread.h"
#include "Registry.h"
#include "Window.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"

#include <QAction>
#include <QDateTime>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace ui {
namespace {

using detail::runOnGui;

// The passing message of a status bar: it ends when the surroundings' clock has passed its end,
// which is looked at a few times a second, so that a test can move the clock on.
class PassingMessage : public QObject {
public:
    // The object is a child of its bar and goes with it. The timer ticks only after show starts
    // it, every kCheckInterval milliseconds.
    explicit PassingMessage(QStatusBar* bar) : QObject(bar), m_bar(bar), m_timer(this) {
        setObjectName(kName);
        m_timer.setInterval(kCheckInterval);
        connect(&m_timer, &QTimer::timeout, this, [this] { endWhenDue(); });
    }

    static PassingMessage* of(QStatusBar* bar) {
        // Found by its name: only this class names a child of a status bar so.
        QObject* message = bar->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
        // One message object per bar: a later show reuses it and moves its end, so a second
        // message replaces the first and gets its own full time.
        return message != nullptr ? static_cast<PassingMessage*>(message) : new PassingMessage(bar);
    }

    void show(const QString& text, int milliseconds) {
        // The end comes from the surroundings' clock, not from the timer, so a message shown for
        // 1500 ms clears at the first check once that clock is 1.5 s on, at most 100 ms late.
        m_end = platform::LocalTime().addMSecs(milliseconds);
        m_bar->showMessage(text);
        m_timer.start();
    }

private:
    static constexpr const char* kName = "qh_passing_message";
    static constexpr int kCheckInterval = 100;

    void endWhenDue() {
        if (platform::LocalTime() >= m_end) {
            // Stopping the timer with the message leaves an idle bar without ticks until the next
            // show.
            m_timer.stop();
            m_bar->clearMessage();
        }
    }

    QStatusBar* m_bar;
    QTimer m_timer;
    QDateTime m_end;
};

// Null both for an unknown window and for a window whose toolbar was never created; every toolbar
// call below goes through this check.
QToolBar* toolBarOf(int window) {
    detail::Window* w = detail::findWindow(window);
    return w != nullptr ? w->toolBar() : nullptr;
}

}  // namespace

// Only a main window gets a toolbar. The builder keeps the outcome, and when it is false its
// button and separator calls do nothing.
ToolBarBuilder CreateToolBar(int window, int iconSize) {
    const bool created = runOnGui([&] {
        detail::Window* w = detail::findWindow(window);
        if (w == nullptr || !w->hasFlag(kWindowMainWindow)) {
            return false;
        }
        w->createToolBar(iconSize);
        return true;
    });
    return ToolBarBuilder(window, created);
}

ToolBarBuilder& ToolBarBuilder::button(int command, int image, const std::string& tooltip) {
    if (m_created) {
        runOnGui([&] {
            // The window is looked up again on each call, so a window closed between builder calls
            // is skipped.
            QToolBar* toolBar = toolBarOf(m_window);
            if (toolBar == nullptr) {
                return;
            }
            // The button shows the command's own action, so it is enabled with the menu item.
            QAction* action = detail::commandAction(command);
            // A known image replaces the action's icon; with no image, an icon the action already
            // has stays.
            if (const detail::ImageEntry* entry = detail::findImage(image)) {
                action->setIcon(entry->icon);
            } else if (action->icon().isNull()) {
                // A button without a picture stays an empty button; Qt would show its text
                // instead.
                QPixmap blank(toolBar->iconSize());
                blank.fill(Qt::transparent);
                action->setIcon(QIcon(blank));
            }
            action->setToolTip(text::ToQString(tooltip));
            toolBar->addAction(action);
            // Not checked for null: toolBarOf found the window just before, in the same GUI-thread
            // call.
            detail::findWindow(m_window)->layoutBars();
        });
    }
    return *this;
}

ToolBarBuilder& ToolBarBuilder::separator() {
    if (m_created) {
        runOnGui([&] {
            if (QToolBar* toolBar = toolBarOf(m_window)) {
                toolBar->addSeparator();
            }
        });
    }
    return *this;
}

std::vector<int> ToolBarLayout(int window) {
    return runOnGui([&] {
        std::vector<int> layout;
        if (QToolBar* toolBar = toolBarOf(window)) {
            for (QAction* action : toolBar->actions()) {
                // One entry per toolbar item in order: 0 for a separator, else the int stored in
                // the action's data. Example: button, separator, button gives {a, 0, b}.
                layout.push_back(action->isSeparator() ? 0 : action->data().toInt());
            }
        }
        return layout;
    });
}

std::string ToolBarTooltip(int command) {
    return runOnGui([&] {
        QAction* action = detail::findCommand(command);
        if (action == nullptr) {
            return std::string();
        }
        // The tooltip is reported only when the action sits on some toolbar; a command that is
        // only a menu item gives "".
        for (QObject* user : action->associatedObjects()) {
            if (qobject_cast<QToolBar*>(user) != nullptr) {
                return text::FromQString(action->toolTip());
            }
        }
        return std::string();
    });
}

int ToolBarIconSize(int window) {
    return runOnGui([&] {
        QToolBar* toolBar = toolBarOf(window);
        // 0 without a toolbar; only the width of the icon size is reported.
        return toolBar != nullptr ? toolBar->iconSize().width() : 0;
    });
}

bool CreateStatusBar(int window) {
    return runOnGui([&] {
        detail::Window* w = detail::findWindow(window);
        // Same main-window rule as CreateToolBar; false leaves the window without a status bar.
        if (w == nullptr || !w->hasFlag(kWindowMainWindow)) {
            return false;
        }
        w->createStatusBar();
        return true;
    });
}

void SetStatusText(int window, const std::string& text) {
    runOnGui([&] {
        detail::Window* w = detail::findWindow(window);
        // A window without a status field ignores the text.
        if (w != nullptr && w->statusField() != nullptr) {
            w->statusField()->setText(text::ToQString(text));
        }
    });
}

void ShowStatusMessage(int window, const std::string& text, int milliseconds) {
    runOnGui([&] {
        detail::Window* w = detail::findWindow(window);
        if (w != nullptr && w->statusBar() != nullptr) {
            PassingMessage::of(w->statusBar())->show(text::ToQString(text), milliseconds);
        }
    });
}

std::string StatusText(int window) {
    return runOnGui([&] {
        detail::Window* w = detail::findWindow(window);
        if (w == nullptr || w->statusField() == nullptr) {
            return std::string();
        }
        // While a passing message shows, it is what the bar displays, so it wins. Once
        // PassingMessage clears it, currentMessage is empty and the field's text is reported
        // again.
        const QString message = w->statusBar()->currentMessage();
        return text::FromQString(message.isEmpty() ? w->statusField()->text() : message);
    });
}

}  // namespace ui

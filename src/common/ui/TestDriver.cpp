// The test driver: acts on the real widgets as a user would.

#include "common/ui/TestDriver.h"

#include "EventQueue.h"
#include "Registry.h"
#include "SplitterControl.h"
#include "TreeControl.h"
#include "Window.h"
#include "common/text/AnsiText.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace ui::testing {
namespace {

using detail::ControlKind;

// Mouse input of a scroll area goes to its viewport.
QWidget* mouseTarget(QWidget* widget) {
    // Other widgets get the mouse input directly.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        return area->viewport();
    }
    return widget;
}

// A point inside the row of an item, near its left end so that long texts do not matter.
QPoint pointOnItem(QAbstractItemView* view, const QModelIndex& item) {
    view->scrollTo(item);
    const QRect rect = view->visualRect(item);
    // For example, a row 300 wide is hit 8 pixels from its left edge, and a row 10 wide at its
    // middle, 5 pixels in.
    return QPoint(rect.left() + std::min(rect.width() / 2, 8), rect.center().y());
}

// The tree item as the user reaches it: its category opened first. Invalid when there is none.
std::pair<detail::TreeControl*, QModelIndex> revealTreeItem(int control, int item) {
    auto* tree = detail::controlAs<detail::TreeControl>(control, ControlKind::Tree);
    const QModelIndex found = tree != nullptr ? tree->indexOfItem(item) : QModelIndex();
    // The parent of an invalid index is invalid, so a missing tree is never dereferenced here;
    // only the immediate parent is expanded.
    if (found.parent().isValid()) {
        tree->setExpanded(found.parent(), true);
    }
    return {tree, found};
}

void clickItem(QAbstractItemView* view, const QModelIndex& item) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pointOnItem(view, item));
}

void sendContextMenu(QWidget* target, QPoint position) {
    // The request is delivered directly, with no press or release, so only the target's
    // context-menu handling reacts.
    QContextMenuEvent request(QContextMenuEvent::Mouse, position, target->mapToGlobal(position));
    QApplication::sendEvent(target, &request);
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButtons buttons) {
    // The event's button is always the left one; buttons is the held state, with Left for press
    // and move and none for release.
    QMouseEvent event(type, position, target->mapToGlobal(position), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void typeCharacters(int control, const QString& text) {
    QWidget* widget = detail::controlWidget(control);
    if (widget == nullptr) {
        return;
    }
    // Decoding to UCS-4 sends a character outside the Basic Multilingual Plane as one key event
    // rather than two surrogates.
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) {
            QTest::keyClick(widget, static_cast<char>(c));
        } else {
            // QTest knows keys only for ASCII; other characters arrive as the text of a key.
            const QString typed = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(widget, &press);
            QCoreApplication::sendEvent(widget, &release);
        }
    }
}

}  // namespace

// Goes through text::ToQString, whereas TypeUnicodeText decodes its argument as UTF-8.
void TypeText(int control, const std::string& text) {
    typeCharacters(control, text::ToQString(text));
}

void TypeUnicodeText(int control, const std::string& utf8) {
    typeCharacters(control, QString::fromUtf8(utf8));
}

void PasteText(int control, const std::string& utf8) {
    if (QWidget* widget = detail::controlWidget(control)) {
        // This overwrites the system clipboard, which stays changed after the paste.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
        QTest::keySequence(widget, QKeySequence::Paste);
    }
}

void PressReturn(int control) {
    if (QWidget* widget = detail::controlWidget(control)) {
        QTest::keyClick(widget, Qt::Key_Return);
    }
}

void PressKey(int control, const std::string& keys) {
    QWidget* widget = detail::controlWidget(control);
    // Portable text uses forms like "Ctrl+S"; a sequence with several chords presses only its
    // first chord.
    const QKeySequence sequence(text::ToQString(keys), QKeySequence::PortableText);
    if (widget == nullptr || sequence.isEmpty()) {
        return;
    }
    QWidget* window = widget->window();
    window->activateWindow();
    // Keys reach only the active window.
    if (!QTest::qWaitForWindowActive(window)) {
        // Nothing is sent when the window does not become active within QTest's default wait.
        return;
    }
    widget->setFocus(Qt::OtherFocusReason);
    const QKeyCombination key = sequence[0];
    QTest::keyClick(widget, key.key(), key.keyboardModifiers());
}

void Click(int control) {
    if (QWidget* widget = detail::controlWidget(control)) {
        QWidget* target = mouseTarget(widget);
        // A scroll area is clicked at the centre of its viewport.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    }
}

void RightClickControl(int control) {
    if (QWidget* widget = detail::controlWidget(control)) {
        QWidget* target = mouseTarget(widget);
        sendContextMenu(target, target->rect().center());
    }
}

void SelectTreeItem(int control, int item) {
    // Nothing happens for an unknown control, a control of another kind or an item out of range.
    if (const auto [tree, found] = revealTreeItem(control, item); found.isValid()) {
        clickItem(tree, found);
    }
}

void RightClickTreeItem(int control, int item) {
    if (const auto [tree, found] = revealTreeItem(control, item); found.isValid()) {
        sendContextMenu(tree->viewport(), pointOnItem(tree, found));
    }
}

std::string TreeItemToolTip(int control, int item) {
    const auto [tree, found] = revealTreeItem(control, item);
    if (!found.isValid()) {
        return {};
    }
    // A tooltip goes only a moment after it is hidden.
    QToolTip::hideText();
    // Waits at most one second for the previous tooltip to disappear; a timeout gives an empty
    // string.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000)) {
        return {};
    }
    const QPoint position = pointOnItem(tree, found);
    QHelpEvent rest(QEvent::ToolTip, position, tree->viewport()->mapToGlobal(position));
    // TreeControl shows a tooltip only for a cut-off item and otherwise hides it, so a fully
    // visible item yields an empty string.
    QApplication::sendEvent(tree->viewport(), &rest);
    return QToolTip::isVisible() ? text::FromQString(QToolTip::text()) : std::string();
}

void SelectListRow(int control, int row) {
    auto* list = detail::controlAs<QTreeWidget>(control, ControlKind::ListView);
    // The row counts among the top-level rows of column 0; a row out of range gives an invalid
    // index and no click.
    const QModelIndex found = list != nullptr ? list->model()->index(row, 0) : QModelIndex();
    if (found.isValid()) {
        clickItem(list, found);
    }
}

void DoubleClickListRow(int control, int row) {
    auto* list = detail::controlAs<QTreeWidget>(control, ControlKind::ListView);
    const QModelIndex found = list != nullptr ? list->model()->index(row, 0) : QModelIndex();
    if (found.isValid()) {
        // The order in which the desktop delivers a double-click to a widget.
        const QPoint point = pointOnItem(list, found);
        sendMouse(list->viewport(), QEvent::MouseButtonPress, point, Qt::LeftButton);
        sendMouse(list->viewport(), QEvent::MouseButtonRelease, point, Qt::NoButton);
        sendMouse(list->viewport(), QEvent::MouseButtonDblClick, point, Qt::LeftButton);
        sendMouse(list->viewport(), QEvent::MouseButtonRelease, point, Qt::NoButton);
    }
}

void ChooseComboEntry(int control, int index) {
    if (auto* combo = detail::controlAs<QComboBox>(control, ControlKind::ComboBox)) {
        // This is a programmatic change, so it raises currentIndexChanged but not activated as a
        // real user choice would.
        combo->setCurrentIndex(index);
    }
}

void TriggerCommand(int command) {
    if (QAction* action = detail::findCommand(command)) {
        // Triggering runs the handler set up in commandAction, which restores the check mark and
        // queues the menu event.
        action->trigger();
    }
}

void ResizeWindowByUser(int window, int width, int height) {
    if (detail::Window* w = detail::findWindow(window)) {
        w->resize(width, height);
        // Processing events here lets the resize and the relayout run before the caller checks the
        // result.
        QCoreApplication::processEvents();
    }
}

void RequestClose(int window) {
    if (detail::Window* w = detail::findWindow(window)) {
        // close() sends a close event, which the window may refuse.
        w->close();
    }
}

void DragSplitter(int control, int position) {
    auto* splitter = detail::controlAs<detail::SplitterControl>(control, ControlKind::Splitter);
    if (splitter == nullptr) {
        return;
    }
    QWidget* bar = splitter->bar();
    const QPoint grab = bar->rect().center();
    // The bar subtracts its grab offset, so moving the mouse by the distance lands on the new
    // position before fitting. For example, with a position of 100 and a goal of 160, a move of 60
    // pixels from the bar's centre gives 160.
    const int distance = position - splitter->position();
    const QPoint target =
        splitter->isVertical() ? grab + QPoint(distance, 0) : grab + QPoint(0, distance);
    sendMouse(bar, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, target, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, target, Qt::NoButton);
}

std::optional<TextRoom> LabelTextRoom(int control) {
    const auto* label = detail::controlAs<QLabel>(control, ControlKind::Label);
    if (label == nullptr) {
        return std::nullopt;
    }
    const QString text = label->text();
    // Wrapping is measured only for a word-wrapped label whose text has no line break; otherwise
    // each line counts at full length.
    const bool paragraph = label->wordWrap() && !text.contains(QLatin1Char('\n'));
    const int flags = Qt::TextExpandTabs | (paragraph ? Qt::TextWordWrap : 0);
    const QRect box = label->contentsRect();
    // Measured as the label draws its text: at its own font, within its width.
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX), flags, text);
    // Positive values are spare pixels and negative ones overflow. For example, a 200 by 20 box
    // that needs 230 by 16 gives {-30, 4}.
    return TextRoom{box.width() - needed.width(), box.height() - needed.height()};
}

std::vector<Event> TakeEvents() {
    // Pending events run first, so events they queue are part of the result.
    QCoreApplication::processEvents();
    return detail::takeQueuedEvents();
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
    // Events keep being processed while polling; the result is whether the condition became true
    // before the timeout.
    return QTest::qWaitFor(cond, timeoutMs);
}

}  // namespace ui::testing

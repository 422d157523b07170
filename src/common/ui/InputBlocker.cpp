#include "InputBlocker.h"

#include "Registry.h"
#include "Window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui::detail {
namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// The window of ours that a widget belongs to, or nullptr.
Window* windowOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr ? dynamic_cast<Window*>(widget->window()) : nullptr;
}

// The newest visible window that the blocked one owns directly or further down, which is
// what the user has to answer first.
Window* newestDialogOf(Window* blocked) {
    Window* newest = nullptr;
    for (QWidget* child : blocked->findChildren<QWidget*>()) {
        auto* candidate = dynamic_cast<Window*>(child);
        if (candidate != nullptr && candidate->isVisible() &&
            (newest == nullptr || candidate->openingOrder() > newest->openingOrder())) {
            newest = candidate;
        }
    }
    return newest;
}

class InputBlocker : public QObject {
public:
    explicit InputBlocker(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type())) {
            return false;
        }
        Window* window = windowOf(watched);
        if (window == nullptr || window->takesInput()) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            if (Window* dialog = newestDialogOf(window)) {
                dialog->raise();
                dialog->activateWindow();
            }
        }
        return true;
    }
};

}  // namespace

void InstallInputBlocker() {
    // Owned by the application, so it goes with it and a later application gets its own.
    static QPointer<InputBlocker> blocker;
    QCoreApplication* app = QCoreApplication::instance();
    if (!blocker.isNull() || app == nullptr) {
        return;
    }
    blocker = new InputBlocker(app);
    app->installEventFilter(blocker);
}

}  // namespace ui::detail

// Window operations of the numbered UI layer.

#include "common/ui/Windows.h"
#include "GuiThread.h"
#include "Registry.h"
#include "Window.h"
#include "common/text/AnsiText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace ui {
namespace {

using detail::findWindow;
using detail::runOnGui;
using detail::Window;

QRect availableArea(const QWidget* near) {
    QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the area is taken as 1024 x 768 at the origin.
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame that the window manager puts around a window that has been shown; none before.
QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Room for the frame that a window needs at least, whatever the window manager: a title bar
// above the inner area and a border around it.
QMargins leastFrame() {
    const QStyle* style = QApplication::style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return QMargins(border, title + border, border, border);
}

// Centres the window, frame included, over its owner or the screen, with the size it really
// has. A window as large as the screen keeps its title bar on it.
void centre(Window* window, const Window* over) {
    const QRect area = availableArea(over != nullptr ? over : window);
    // Before its first showing a window has no frame yet; its owner's frame stands in.
    QMargins frame = frameOf(window);
    if (frame.isNull() && over != nullptr) {
        frame = frameOf(over);
    }
    // The target is the owner's outer rectangle, frame included, or else the whole available area.
    const QRect target = over != nullptr ? over->geometry().marginsAdded(frameOf(over)) : area;
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(target.center());
    // setGeometry places the inner area, so the frame's left and top are added back.
    QPoint inner = outer.topLeft() + QPoint(frame.left(), frame.top());
    const QMargins least = leastFrame();
    // Only the top and left edges are held on the area: a window 1040 high on a 1040-high area
    // with a frame top of 30 gets an outer top of -16 and an inner top of 14, which is raised to
    // at least 30.
    inner.setY(std::max(inner.y(), area.top() + std::max(frame.top(), least.top())));
    inner.setX(std::max(inner.x(), area.left() + std::max(frame.left(), least.left())));
    window->setGeometry(QRect(inner, window->size()));
}

// The owner the window was opened over, for centring at its first showing.
Window* centringOwner(Window* window) {
    // Set by OpenWindow to the parent's number and looked up only now, so an owner closed since
    // gives nullptr and the window centres over the screen.
    const QVariant owner = window->property("qh_centre_over");
    return owner.isValid() ? findWindow(owner.toInt()) : nullptr;
}

void show(Window* window) {
    // Only the first showing centres; later showings keep the window where it is.
    if (!window->wasShown()) {
        window->markShown();
        if (window->hasFlag(kWindowCentered)) {
            centre(window, centringOwner(window));
        }
    }
    // A window with kWindowMaximized is shown maximized at every showing.
    if (window->hasFlag(kWindowMaximized)) {
        window->showMaximized();
    } else {
        window->show();
    }
}

void destroyWindow(int number) {
    Window* window = findWindow(number);
    // Forgotten before it is deleted; an unknown number finds nullptr, and deleting that does
    // nothing.
    detail::forgetWindow(number);
    delete window;
}

}  // namespace

bool OpenWindow(int window, int width, int height, const std::string& title, unsigned flags,
                int parent) {
    return runOnGui([&] {
        // False when no application object exists yet or a size is negative.
        if (QCoreApplication::instance() == nullptr || width < 0 || height < 0) {
            return false;
        }
        // Opening a number already in use first destroys the window that has it.
        destroyWindow(window);
        Window* parentWindow = parent >= 0 ? findWindow(parent) : nullptr;
        // A parent number below 0 means none; the parent becomes the Qt owner only with
        // kWindowOwned, but its screen and the centring over it apply either way.
        Window* owner = (flags & kWindowOwned) != 0 ? parentWindow : nullptr;
        QSize size(width, height);
        if ((flags & kWindowCentered) != 0) {
            // The whole window, its frame included, has to fit on the screen.
            const QRect area = availableArea(parentWindow);
            // If the frame were 4 wide with a 26-high title, a 2000 x 1200 request on a 1920 x
            // 1040 area would become 1912 x 1010.
            size = size.boundedTo(area.size().shrunkBy(leastFrame()));
        }
        auto* created = new Window(window, flags, size, owner);
        created->setWindowTitle(text::ToQString(title));
        if (parentWindow != nullptr) {
            // Read by centringOwner at the first showing.
            created->setProperty("qh_centre_over", parent);
        }
        detail::registerWindow(window, created);
        if ((flags & kWindowHidden) == 0) {
            // A hidden window is registered but waits for ShowWindow, which then does its first
            // showing and centring.
            show(created);
        }
        return true;
    });
}

void CloseWindow(int window) {
    runOnGui([&] { destroyWindow(window); });
}

bool WindowExists(int window) {
    return runOnGui([&] { return findWindow(window) != nullptr; });
}

void CloseDialog(int dialog, int parent) {
    runOnGui([&] {
        if (Window* parentWindow = findWindow(parent)) {
            // The parent takes input again before the dialog goes, even when the dialog number is
            // unknown.
            parentWindow->setTakesInput(true);
        }
        destroyWindow(dialog);
    });
}

void ShowWindow(int window) {
    runOnGui([&] {
        if (Window* w = findWindow(window)) {
            show(w);
        }
    });
}

void SetWindowTitle(int window, const std::string& title) {
    runOnGui([&] {
        if (Window* w = findWindow(window)) {
            w->setWindowTitle(text::ToQString(title));
        }
    });
}

std::string WindowTitle(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        return w != nullptr ? text::FromQString(w->windowTitle()) : std::string();
    });
}

void SetWindowIcon(int window, int image) {
    runOnGui([&] {
        Window* w = findWindow(window);
        const detail::ImageEntry* entry = detail::findImage(image);
        if (w != nullptr && entry != nullptr) {
            w->setWindowIcon(entry->icon);
        }
    });
}

int WindowWidth(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        // The widget's size, frame excluded; 0 for an unknown window.
        return w != nullptr ? w->width() : 0;
    });
}

int WindowHeight(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        return w != nullptr ? w->height() : 0;
    });
}

void ResizeWindow(int window, int width, int height) {
    runOnGui([&] {
        if (Window* w = findWindow(window)) {
            // A window without kWindowResizable gets the new size as its fixed size.
            w->setInnerSize(width, height);
        }
    });
}

void SetWindowMinimumSize(int window, int width, int height) {
    runOnGui([&] {
        if (Window* w = findWindow(window)) {
            w->setMinimumSize(width, height);
        }
    });
}

void SetWindowState(int window, WindowState state) {
    runOnGui([&] {
        Window* w = findWindow(window);
        if (w == nullptr) {
            return;
        }
        // Only the maximized and minimized bits are replaced; other state bits are kept, and
        // Normal leaves both cleared.
        Qt::WindowStates states = w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
        if (state == WindowState::Maximized) {
            states |= Qt::WindowMaximized;
        } else if (state == WindowState::Minimized) {
            states |= Qt::WindowMinimized;
        }
        w->setWindowState(states);
    });
}

WindowState GetWindowState(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        if (w == nullptr) {
            return WindowState::Normal;
        }
        // Minimized is checked first, since a maximized window that is minimized has both bits
        // set.
        if (w->isMinimized()) {
            return WindowState::Minimized;
        }
        return w->isMaximized() ? WindowState::Maximized : WindowState::Normal;
    });
}

void DisableWindow(int window, bool disabled) {
    runOnGui([&] {
        if (Window* w = findWindow(window)) {
            // Only input is stopped; the widget keeps its enabled state and look.
            w->setTakesInput(!disabled);
        }
    });
}

bool IsWindowEnabled(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        // False for an unknown window, as for one not taking input.
        return w != nullptr && w->takesInput();
    });
}

int MenuBarHeight(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        // 0 for an unknown window or for one without that bar.
        return w != nullptr ? w->menuBarHeight() : 0;
    });
}

int ToolBarHeight(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        return w != nullptr ? w->toolBarHeight() : 0;
    });
}

int StatusBarHeight(int window) {
    return runOnGui([&] {
        Window* w = findWindow(window);
        return w != nullptr ? w->statusBarHeight() : 0;
    });
}

}  // namespace ui

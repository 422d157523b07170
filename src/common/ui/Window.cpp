/*
 * Implements the numbered top-level window: the program's window bits become Qt window hints, and
 * the window places its menu bar, client area, toolbar and status bar by hand whenever its size or
 * bars change. User actions are turned into queued window events or button clicks rather than
 * acted on: the close box queues a close request, a size not yet reported queues a resize, and
 * Return or Escape left to the window clicks the button chosen for it. The constructor applies the
 * opening size through setInnerSize, so the bars are placed before the first showing.
 */
#include "Window.h"

#include "EventQueue.h"
#include "Registry.h"
#include "common/ui/Controls.h"
#include "common/ui/Windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>

namespace ui::detail {
namespace {

Qt::WindowFlags qtWindowFlags(unsigned flags) {
    const Qt::WindowType type = (flags & kWindowOwned) != 0 ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint makes the frame show only the hints listed here: always a title, the
    // rest by flag.
    Qt::WindowFlags result = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((flags & kWindowNoClose) == 0) {
        result |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((flags & kWindowMinMax) != 0) {
        result |= Qt::WindowMinMaxButtonsHint;
    }
    if ((flags & kWindowMinimize) != 0) {
        result |= Qt::WindowMinimizeButtonHint;
    }
    return result;
}

unsigned long nextOpeningOrder() {
    // Counts from 1 over the whole program; each window takes the next number once, in its
    // constructor.
    static unsigned long order = 0;
    return ++order;
}

}  // namespace

Window::Window(int number, unsigned flags, QSize innerSize, Window* owner)
    : QWidget(owner, qtWindowFlags(flags)),
      m_number(number),
      m_flags(flags),
      m_client(new QWidget(this)),
      m_reportedSize(innerSize),
      m_openingOrder(nextOpeningOrder()) {
    setInnerSize(innerSize.width(), innerSize.height());
}

QMenuBar* Window::createMenuBar() {
    delete m_menuBar;
    m_menuBar = new QMenuBar(this);
    // A native menu bar would sit outside the window instead of above the client area.
    m_menuBar->setNativeMenuBar(false);
    // Widgets made after their parent was shown stay hidden until shown themselves.
    m_menuBar->show();
    layoutBars();
    return m_menuBar;
}

QToolBar* Window::createToolBar(int iconSize) {
    delete m_toolBar;
    // Toolbar and status bar belong to the client area, so their positions are in client
    // coordinates.
    m_toolBar = new QToolBar(m_client);
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(iconSize, iconSize));
    m_toolBar->show();
    layoutBars();
    return m_toolBar;
}

QStatusBar* Window::createStatusBar() {
    delete m_statusBar;
    m_statusBar = new QStatusBar(m_client);
    m_statusField = new QLabel(m_statusBar);
    m_statusField->setTextFormat(Qt::PlainText);
    m_statusBar->addWidget(m_statusField, 1);
    m_statusBar->show();
    layoutBars();
    return m_statusBar;
}

int Window::menuBarHeight() const {
    return m_menuBar != nullptr ? m_menuBar->height() : 0;
}

int Window::toolBarHeight() const {
    return m_toolBar != nullptr ? m_toolBar->height() : 0;
}

int Window::statusBarHeight() const {
    return m_statusBar != nullptr ? m_statusBar->height() : 0;
}

void Window::layoutBars() {
    const int w = width();
    int top = 0;
    if (m_menuBar != nullptr) {
        top = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, w, top);
    }
    // E.g. a 400-high window with a 22-high menu bar gets a client area 378 high at y 22; a
    // 20-high status bar then sits at y 358 in it.
    const int clientHeight = height() - top;
    m_client->setGeometry(0, top, w, clientHeight);
    if (m_toolBar != nullptr) {
        m_toolBar->setGeometry(0, 0, w, m_toolBar->sizeHint().height());
    }
    if (m_statusBar != nullptr) {
        const int barHeight = m_statusBar->sizeHint().height();
        m_statusBar->setGeometry(0, clientHeight - barHeight, w, barHeight);
        // Raised so that controls placed in the client area do not cover the status bar.
        m_statusBar->raise();
    }
}

void Window::setInnerSize(int width, int height) {
    if (hasFlag(kWindowResizable)) {
        resize(width, height);
    } else {
        setFixedSize(width, height);
    }
    // A hidden window gets its resize event only when shown; the layout must be right now.
    layoutBars();
}

void Window::closeEvent(QCloseEvent* event) {
    // The program decides what a close box does; the window itself never closes.
    event->ignore();
    // A window disabled under an open dialog takes no input, its close box included.
    if (!hasFlag(kWindowNoClose) && m_takesInput) {
        queueWindowEvent(EventKind::CloseRequest, m_number);
    }
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutBars();
    // Only a size other than the last one reported queues an event, so the opening size or a
    // resize to the same size reports nothing.
    if (event->size() != m_reportedSize) {
        m_reportedSize = event->size();
        queueWindowEvent(EventKind::Resize, m_number);
    }
}

void Window::keyPressEvent(QKeyEvent* event) {
    // A window not taking input clicks no button, and the key goes on to QWidget as usual.
    QPushButton* button = m_takesInput ? buttonForKey(event) : nullptr;
    if (button == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Like a click: a disabled button does nothing.
    button->click();
}

QPushButton* Window::buttonForKey(const QKeyEvent* event) const {
    // Any modifier but the keypad one stops the key; Enter on the keypad carries that one.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return nullptr;
    }
    int number = 0;
    switch (event->key()) {
        case Qt::Key_Escape:
            number = m_escapeButton;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Without a Return button, Return presses nothing, not even a focused button.
            if (m_returnButton == 0) {
                return nullptr;
            }
            // Our buttons leave Return to the window; on one of them Return means that one.
            if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
                return focused;
            }
            number = m_returnButton;
            break;
        default:
            return nullptr;
    }
    // A button number of another window, or one no longer in this window, presses nothing.
    if (number == 0 || WindowOfControl(number) != m_number) {
        return nullptr;
    }
    return controlAs<QPushButton>(number, ControlKind::Button);
}

}  // namespace ui::detail

// Key bindings of windows and the buttons of Return and Escape.

#include "common/ui/Keys.h"
#include "EventQueue.h"
#include "GuiThread.h"
#include "Registry.h"
#include "Window.h"
#include "common/text/AnsiText.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace ui {

using detail::findWindow;
using detail::runOnGui;

void AddKeyBinding(int window, const std::string& keys, int binding) {
    runOnGui([&] {
        detail::Window* w = findWindow(window);
        // Keys are read as portable text such as "Ctrl+S"; text that yields no sequence, like an
        // empty string, adds no binding.
        const QKeySequence sequence(text::ToQString(keys), QKeySequence::PortableText);
        if (w == nullptr || sequence.isEmpty()) {
            return;
        }
        // The shortcut is a child of the window, so it goes away with it.
        auto* shortcut = new QShortcut(sequence, w);
        // It fires only while this window is the active one.
        shortcut->setContext(Qt::WindowShortcut);
        // The guarded pointer lets the handler tell that the window is gone before asking it
        // whether it takes input.
        QObject::connect(shortcut, &QShortcut::activated, w,
                         [w = QPointer<detail::Window>(w), window, binding] {
                             // A window under an open dialog takes no keys.
                             if (!w.isNull() && w->takesInput()) {
                                 // The key arrives as a Key event carrying the binding number and
                                 // the window number given here.
                                 detail::queueKeyEvent(binding, window);
                             }
                         });
    });
}

void SetReturnButton(int window, int button) {
    runOnGui([&] {
        if (detail::Window* w = findWindow(window)) {
            w->setReturnButton(button);
        }
    });
}

void SetEscapeButton(int window, int button) {
    runOnGui([&] {
        if (detail::Window* w = findWindow(window)) {
            w->setEscapeButton(button);
        }
    });
}

}  // namespace ui

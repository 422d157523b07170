/*
 * Keeps process-wide tables that map numbers to windows, controls, command actions, popup menus,
 * images and fonts, all in one heap State made on first use. Windows and controls are held through
 * QPointer. When their widget has been destroyed, lookups erase the stale entry and report the
 * number as unknown. Each command number maps to one QAction owned by a hidden QObject. Triggering
 * one restores the check mark the program last set and then queues a menu event. clearRegistry
 * deletes the windows and empties every table.
 */
#include "Registry.h"

#include "EventQueue.h"
#include "Window.h"
#include "common/ui/Controls.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <memory>
#include <utility>

namespace ui::detail {
namespace {

struct State {
    // QPointer does not own the window; it only turns null when the widget dies, which findWindow
    // and frontWindow check.
    std::map<int, QPointer<Window>> windows;
    std::map<int, ControlEntry> controls;
    // Owns the command actions; menus and toolbars only show them.
    std::unique_ptr<QObject> commandOwner;
    std::map<int, QAction*> commands;
    // The registry owns popup menus, so replacing or clearing an entry deletes the menu.
    std::map<int, std::unique_ptr<QMenu>> popups;
    std::map<int, ImageEntry> images;
    std::map<int, QFont> fonts;
};

// Never destroyed: widgets must not die after Qt's own globals at exit; ResetAll frees them.
State& state() {
    static State* instance = new State;
    return *instance;
}

// Check marks change only when the program sets them, as with native menus; a triggered
// checkable action gets its mark back.
constexpr const char* kCheckedProperty = "qh_checked";

}  // namespace

// A destroyed window's entry is erased here, so a later registerWindow with the same number starts
// clean.
Window* findWindow(int window) {
    auto it = state().windows.find(window);
    if (it == state().windows.end()) {
        return nullptr;
    }
    if (it->second.isNull()) {
        state().windows.erase(it);
        return nullptr;
    }
    return it->second.data();
}

void registerWindow(int window, Window* widget) {
    state().windows[window] = widget;
}

void forgetWindow(int window) {
    state().windows.erase(window);
    auto& controls = state().controls;
    // Erase returns the next iterator, which keeps the loop valid while it removes every control
    // that WindowOfControl maps to this window.
    for (auto it = controls.begin(); it != controls.end();) {
        it = WindowOfControl(it->first) == window ? controls.erase(it) : std::next(it);
    }
}

Window* frontWindow() {
    // Only one of our Window objects that takes input counts as active; a dialog or a foreign
    // window fails the cast and the search falls back.
    if (auto* active = dynamic_cast<Window*>(QApplication::activeWindow());
        active != nullptr && active->takesInput()) {
        return active;
    }
    Window* newest = nullptr;
    for (const auto& [number, window] : state().windows) {
        if (!window.isNull() && window->isVisible() && window->takesInput() &&
            (newest == nullptr || window->openingOrder() > newest->openingOrder())) {
            newest = window.data();
        }
    }
    return newest;
}

const ControlEntry* findControl(int control) {
    auto it = state().controls.find(control);
    if (it == state().controls.end()) {
        return nullptr;
    }
    // A control whose widget died with its parent is dropped on lookup, so controlAs and
    // controlWidget give nullptr for it.
    if (it->second.widget.isNull()) {
        state().controls.erase(it);
        return nullptr;
    }
    return &it->second;
}

QWidget* controlWidget(int control) {
    const ControlEntry* entry = findControl(control);
    return entry != nullptr ? entry->widget.data() : nullptr;
}

void registerControl(int control, QWidget* widget, ControlKind kind,
                     std::function<std::string()> readText) {
    // Registering an existing number replaces its entry.
    state().controls[control] = ControlEntry{widget, kind, std::move(readText)};
}

void forgetControl(int control) {
    state().controls.erase(control);
}

QWidget* controlParent(int control) {
    Window* window = findWindow(WindowOfControl(control));
    return window != nullptr ? window->client() : nullptr;
}

QAction* findCommand(int command) {
    auto it = state().commands.find(command);
    return it != state().commands.end() ? it->second : nullptr;
}

QAction* commandAction(int command) {
    if (QAction* existing = findCommand(command)) {
        return existing;
    }
    // The owner is created lazily and re-created after clearRegistry, so commands can be made
    // again after a reset.
    if (!state().commandOwner) {
        state().commandOwner = std::make_unique<QObject>();
    }
    auto* action = new QAction(state().commandOwner.get());
    action->setData(command);
    // The action is the connection's context, so the handler goes away with it. Qt toggles a
    // checkable action before emitting triggered. Resetting it from the stored property undoes
    // that toggle, and only then is the menu event queued.
    QObject::connect(action, &QAction::triggered, action, [action, command] {
        if (action->isCheckable()) {
            action->setChecked(action->property(kCheckedProperty).toBool());
        }
        queueMenuEvent(command);
    });
    state().commands[command] = action;
    return action;
}

void setCommandChecked(QAction* action, bool checked) {
    // setCheckable must come before setChecked, which has no effect on a non-checkable action; the
    // property is what the trigger handler restores.
    action->setProperty(kCheckedProperty, checked);
    action->setCheckable(true);
    action->setChecked(checked);
}

QMenu* findPopup(int popup) {
    auto it = state().popups.find(popup);
    return it != state().popups.end() ? it->second.get() : nullptr;
}

void replacePopup(int popup, QMenu* menu) {
    // reset deletes any previous menu for this number; passing nullptr leaves an entry that
    // findPopup reports as nullptr.
    state().popups[popup].reset(menu);
}

const ImageEntry* findImage(int image) {
    auto it = state().images.find(image);
    return it != state().images.end() ? &it->second : nullptr;
}

void storeImage(int image, ImageEntry entry) {
    state().images[image] = std::move(entry);
}

void forgetImage(int image) {
    state().images.erase(image);
}

const QFont* findFont(int font) {
    auto it = state().fonts.find(font);
    return it != state().fonts.end() ? &it->second : nullptr;
}

void storeFont(int font, const QFont& value) {
    state().fonts[font] = value;
}

void clearRegistry() {
    State& s = state();
    for (auto& [number, window] : s.windows) {
        // Deleting a window also destroys its child controls; the control entries only hold
        // QPointers, so clearing them afterwards frees nothing twice.
        delete window.data();
    }
    s.windows.clear();
    s.controls.clear();
    s.popups.clear();
    // The command map holds plain pointers; the actions themselves are deleted when commandOwner
    // is reset on the next line.
    s.commands.clear();
    s.commandOwner.reset();
    s.images.clear();
    s.fonts.clear();
}

}  // namespace ui::detail

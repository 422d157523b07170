#pragma once
// The steps that every creation of a numbered control shares. GUI thread, except createControl,
// which any thread may call.

#include "GuiThread.h"
#include "Registry.h"

#include <functional>
#include <string>
#include <type_traits>

class QWidget;

namespace ui::detail {

// The parent for a new control in its window, after a control already made under that number
// is gone; nullptr when the window does not exist.
QWidget* prepareControl(int control);

// Shows `widget` at x, y with width w and height h and registers it as control `control`.
void placeControl(int control, QWidget* widget, ControlKind kind, int x, int y, int w, int h,
                  std::function<std::string()> readText = {});

// Runs `make` on the GUI thread with the parent of the new control, which it makes and places;
// false without running it when the control's window does not exist. `make` returns whether
// it made the control, or nothing when it always does.
template <typename Make>
bool createControl(int control, Make make) {
    return runOnGui([&] {
        QWidget* parent = prepareControl(control);
        if (parent == nullptr) {
            return false;
        }
        if constexpr (std::is_void_v<std::invoke_result_t<Make&, QWidget*>>) {
            make(parent);
            return true;
        } else {
            return make(parent);
        }
    });
}

}  // namespace ui::detail

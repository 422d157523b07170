#pragma once
// The keyboard of the numbered windows beyond what each control does with its keys: key
// bindings that a window reports as events, and the buttons that Return and Escape press.

#include <string>

namespace ui {

// Reports `keys` (such as "Ctrl+F", "F3" or "Shift+F3") pressed anywhere in window `window`,
// while it is the active window and takes input, as an event of kind Key with number
// `binding`. No menu item shows the keys.
void AddKeyBinding(int window, const std::string& keys, int binding);

// Return in window `window` presses `button` when it is enabled. Controls that take Return
// themselves (a multi-line editor, a code viewer, a list) keep it, and on another button of the
// window Return presses that one. A window without a Return button leaves Return to its
// controls.
void SetReturnButton(int window, int button);
// Escape in window `window` presses `button` when it is enabled.
void SetEscapeButton(int window, int button);

}  // namespace ui

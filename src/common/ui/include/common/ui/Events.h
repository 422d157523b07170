#pragma once
// The event queue of the UI layer: what the user does to windows, controls and commands arrives
// as events in one queue, which the program's loop takes out and dispatches.

#include <atomic>

namespace ui {

enum class EventKind {
    None,          // nothing (a wake-up, or no event pending)
    Menu,          // a menu item, toolbar button or popup item was chosen: number = command
    Control,       // something happened to a control: number = control, type says what
    Resize,        // a window changed size: window = its number
    CloseRequest,  // the close box of a window was pressed: window = its number
    Key,           // a key binding of a window was pressed: number = the binding (Keys.h)
};

enum class ControlEventType {
    Change,  // text or current item changed
    Click,   // button pressed, item clicked
    DoubleClick,
    Return,      // Return pressed in a one-line field or on a list
    RightClick,  // right click or context-menu request
    Selection,   // selected row of a list changed
    Down,        // the Down key pressed in a one-line field
    Copy,        // the copy key (Ctrl+C) pressed in a tree, or in a code viewer without selection
};

struct Event {
    EventKind kind = EventKind::None;
    int number = 0;  // command or control number
    int window = -1;
    ControlEventType type = ControlEventType::Change;
};

// Processes Qt events until one of ours is queued, then returns it. A wake-up posted by a worker
// (WakeEventLoop) returns an event of kind None.
Event WaitEvent();
// Returns the next queued event without waiting (after processing pending Qt events), or an
// event of kind None when there is none.
Event PollEvent();
// Queues an event; callable from any thread.
void PostEvent(const Event& event);
// Makes a waiting WaitEvent return (kind None); callable from any thread.
void WakeEventLoop();
// Sets a flag that the event loop serves to 1 and wakes the loop; for workers.
void SetFlagAndWake(std::atomic<int>& flag);

}  // namespace ui

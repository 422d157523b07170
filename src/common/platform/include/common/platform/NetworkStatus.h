#pragma once
// Whether the machine is connected to a network, as the system's network information backend
// reports it. Call from the main thread: the backend is a process-wide object living there.

namespace platform {

// False only when the backend reports the network as disconnected. An unknown state, or no
// backend to ask, counts as connected: a download then finds out for itself.
bool IsNetworkConnected();

}  // namespace platform

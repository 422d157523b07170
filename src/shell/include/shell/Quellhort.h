#pragma once
// Quellhort as a whole: start-up, the event loop and the shutdown. GUI thread.

namespace shell {

// The whole program; returns the exit code, which is always 0.
int RunQuellhort(int argc, char** argv);

}  // namespace shell

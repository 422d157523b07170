#pragma once
// Quellhort as the updater sees it: a program that must have ended before files are replaced,
// and that is started again afterwards. Any thread.

#include <string>

namespace updater {

// Whether a process of program `name` (letter case ignored) still runs after giving it up to
// `graceMs` to end: Quellhort starts the updater and ends only then. Once the updater itself
// has ended (ProgramEnded) while the process still runs, it stops waiting and returns true.
bool StillRunningAfterGrace(const std::string& name, int graceMs);

// Starts Quellhort from the current directory without arguments, inheriting the current
// directory, without waiting for it. A failure is not reported.
void StartQuellhort();

}  // namespace updater

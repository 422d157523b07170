#pragma once
// Quellhort as the updater sees it: a program that must have ended before files are replaced,
// and that is started again afterwards. Any thread.

#include <string>

namespace updater {

// Whether a process still runs the program file `name` of the current (program) directory
// (letter case of the name ignored) after giving it up to `graceMs` to end: Quellhort starts the
// updater and ends only then. A program of that name in another folder does not count. Once
// the updater itself has ended (ProgramEnded) while the process still runs, it stops waiting and
// returns true.
bool StillRunningAfterGrace(const std::string& name, int graceMs);

// Starts Quellhort from the current directory without arguments, inheriting the current
// directory, without waiting for it. A failure is not reported.
void StartQuellhort();

}  // namespace updater

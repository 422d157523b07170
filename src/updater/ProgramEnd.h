#pragma once
// How Vedezorevavaze ends: the whole process at once with exit code 0, whatever its threads are
// doing, the update worker in the middle of a download included. Callable from any thread.

#include <functional>

namespace updater {

// Ends the program. With the real ending this does not return.
void EndProgram();
// Whether EndProgram has been called; an ended program starts nothing more.
bool ProgramEnded();

// Tests run the updater in their own process: `ender` replaces ending the process (an empty
// function restores it) and the program counts as not ended again. Set it before the updater
// starts.
void SetProgramEnder(std::function<void()> ender);

}  // namespace updater

#pragma once
// Vedezorevavaze, the updater, as a whole: start-up, the update worker and the event loop that
// answers close requests. GUI thread.

namespace updater {

// The whole program. Of its command line it reads only whether Quellhort started it
// (numbers::kStartedByQuellhort). It ends the process with exit code 0 on every path; the
// return value, 0, is only reached when that ending is replaced.
int RunVedezorevavaze(int argc, char** argv);

}  // namespace updater

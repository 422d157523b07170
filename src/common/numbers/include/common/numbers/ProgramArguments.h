#pragma once
// The one argument that passes between the two programs: Quellhort's update command starts the
// updater with it, so that the updater knows Quellhort ended for the update and starts it again
// when the update fails. The updater reads no other argument.

namespace numbers {

inline constexpr const char* kStartedByQuellhort = "--von-quellhort";

}  // namespace numbers

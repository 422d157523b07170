#pragma once
// The files of a program folder that belong to this installation alone and travel with no
// update: the updater's configuration, its index and the index's signature, the copies it kept
// of the user's own versions (below "Sicherungen"), and the library's lock file.
// veroeffentlichen never publishes them and pruefen never reports them.

#include <string_view>

namespace tools {

// Whether the file at this path (relative to the program folder, "/" separated, UTF-8) is one.
bool IsLocalFile(std::string_view relativePath);

}  // namespace tools

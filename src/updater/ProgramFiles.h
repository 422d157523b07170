#pragma once
// The program directory as the updater writes it: its own files, which no index replaces, and
// whether the file of an index name lies inside the directory once links are followed. The
// program directory is the current directory. Any thread.

#include <string_view>

namespace updater {

constexpr const char* kConfigurationFile = "Konfiguration.ini";
constexpr const char* kIndexFile = "Index.ini";
// The signature of the last index accepted under a signing key; its trusted comment holds the
// serial below which no index is taken any more.
constexpr const char* kKeptSignatureFile = "Index.ini.minisig";

// Whether the index name (a safe one, IsSafeIndexName) names one of the three files above, in
// whatever spelling or through whatever link: the server may list them, but they are never
// downloaded and count as unchanged, so that no server rewrites where updates come from or how
// they are checked.
bool IsUpdatersOwnFile(std::string_view indexName);

// Whether writing the file of the index name (a safe one) stays in the program directory: the
// deepest part of its path that exists, every link in it followed, lies in the program
// directory's real path, and so does all that is created below it. A link that leads outside, or
// nowhere, keeps the file from being written; links that stay inside are followed.
bool StaysInProgramDirectory(std::string_view indexName);

}  // namespace updater

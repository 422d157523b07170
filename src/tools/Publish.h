#pragma once
// Publishing an update: every file of a program folder, but its configuration and index and
// what the caller excludes, copied to the place a static web server serves for the address the
// updater asks for, and the "Index.ini" that lists them with their fingerprints and sizes.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

struct PublishOptions {
    std::string programFolder;          // on disk
    std::string targetFolder;           // on disk; the update goes below vedezorevavaze/<folder>
    std::string folder;                 // "Verzeichnis" of the updater's configuration
    std::vector<std::string> excluded;  // patterns: * and ? within a folder, ** across folders;
                                        // a pattern without "/" is matched with the file name
    std::string signingKeyFile;         // when set, minisign signs Index.ini with it
};

// Whether a relative path ("/" separated) matches an exclusion pattern.
bool MatchesPattern(const std::string& pattern, const std::string& relativePath);

// Publishes and returns "" on success, else a German sentence (UTF-8) saying what failed.
// Progress goes to `progress` when there are many files.
std::string Publish(const PublishOptions& options, std::ostream& progress);

}  // namespace tools

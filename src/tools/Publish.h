#pragma once
// Publishing an update: every file of a program folder, but the installation's own (see
// LocalFiles.h) and what the caller excludes, copied to the place a static web server serves for
// the address the updater asks for, and the "Index.ini" that lists them with their fingerprints
// and sizes.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tools {

struct PublishOptions {
    std::string programFolder;          // on disk
    std::string targetFolder;           // on disk; the update goes below vedezorevavaze/<folder>
    std::string folder;                 // "Verzeichnis" of the updater's configuration
    std::vector<std::string> excluded;  // patterns: * and ? within a folder, ** across folders;
                                        // a pattern without "/" is matched with the file name
    std::string signingKeyFile;         // when set, minisign signs Index.ini with it, its
                                        // trusted comment the PublicationStamp of `folder`
};

// Whether a relative path ("/" separated) matches an exclusion pattern.
bool MatchesPattern(const std::string& pattern, const std::string& relativePath);

// Where the update goes: targetFolder + "/vedezorevavaze/" + folder.
std::string UpdateFolder(const PublishOptions& options);

// What stopped a publication, and the path (on disk, UTF-8) that PublishResult names with it.
enum class PublishFailure {
    None,
    NoProgramFolder,      // the program folder, which is no folder
    TargetInProgram,      // the update folder (resolved), which lies in the program folder
    ProgramInTarget,      // the program folder (resolved), which lies in the update folder
    NameOutsideCodePage,  // a file, relative to the program folder: Windows-1252 lacks a character
    NameNotIndexable,     // a file, relative to the program folder: the updater would not write it
    FolderNotCreated,     // the update folder
    FileTooLarge,         // a file of the program folder, beyond 2 GB
    FileNotCopied,        // a file of the program folder
    CopyNotReadable,      // its copy in the update folder
    IndexNotWritten,      // the update folder
    SignerNotStarted,     // none: minisign could not be started
    SigningFailed,        // none: minisign did not sign
};

struct PublishResult {
    PublishFailure failure = PublishFailure::None;
    std::string path;
};

// Called after each published file with the number done so far and the number of files.
using PublishProgress = std::function<void(std::size_t done, std::size_t total)>;

// Publishes the update. Once its index is in place, the files that the update folder's earlier
// index listed and the new one does not are removed. After a failure the files copied so far
// stay in the update folder beside the index that was there before, and nothing is removed.
PublishResult Publish(const PublishOptions& options, const PublishProgress& progress);

}  // namespace tools

#pragma once
// The plain file and folder operations of the library's changes, on ANSI library paths. None
// reports a failure to the user; the commands go on with their next step. Any thread, one change
// at a time.

#include <string_view>

namespace library {

// Creates one folder level; an existing folder is left as it is.
void CreateFolder(std::string_view path);
// Takes what the user removes out of the library: a folder with everything in it (or a link to
// one), or a file, is moved to the desktop's trash, from where a file manager restores it. Where
// its file system has no trash it is deleted, read-only files and folders included; links are
// removed, never followed. What can be neither is passed over.
void DiscardFolder(std::string_view path);
void DiscardFile(std::string_view path);
// Discards everything in the folder as DiscardFolder does, but the library's lock file, which
// other writers may be waiting for; creates the folder when it is missing.
void EmptyFolder(std::string_view path);
// Makes the file hold exactly the bytes. The old file, if any, is replaced only once the new
// content is completely written; false when that failed, the old file then being unchanged.
bool WriteWholeFile(std::string_view path, std::string_view bytes);
// Deletes a file for good: only for files the store itself has just made.
void DeleteFile(std::string_view path);

}  // namespace library

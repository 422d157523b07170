#pragma once
// The plain file and folder operations of the library's changes, on ANSI library paths. None
// reports a failure to the user; the commands go on with their next step. Any thread, one change
// at a time.

#include <string_view>

namespace library {

// Creates one folder level; an existing folder is left as it is.
void CreateFolder(std::string_view path);
// Deletes a folder with everything in it, read-only files and folders included. Links inside
// are removed, never followed.
void DeleteFolder(std::string_view path);
// Deletes everything in the folder as DeleteFolder does, but the library's lock file, which other
// writers may be waiting for; creates the folder when it is missing.
void EmptyFolder(std::string_view path);
// Makes the file hold exactly the bytes. The old file, if any, is replaced only once the new
// content is completely written; false when that failed, the old file then being unchanged.
bool WriteWholeFile(std::string_view path, std::string_view bytes);
void DeleteFile(std::string_view path);

}  // namespace library

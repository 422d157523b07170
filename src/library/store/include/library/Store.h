#pragma once
// The two line-list formats of the library and the operations through which every index
// change goes. A name list (category index, code index) holds one name per line; a link file
// holds a command and its link on each pair of lines. Paths are ANSI library paths with \ as
// the separator, relative to the current directory. Each call opens, uses and closes its files;
// nothing is kept between calls. Any thread. Each change holds the library's lock (LibraryLock)
// from reading the list to replacing it, so that concurrent writers take turns; one that gets no
// lock in time leaves the list as it was and gives false.
//
// Reading: a line ends at CR LF, a lone CR, a lone LF, a NUL byte or the end of the file; a
// last line without line end is a line, a file ending in a line end has no empty line after it.
// Nothing is trimmed: an empty line is the name "". Writing ends every line with CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace library {

// One documentation link of a code: shown in the columns "Befehl" and "Link".
struct CommandLink {
    std::string command;
    std::string link;

    bool operator==(const CommandLink&) const = default;
};

// The names in file order; empty when the file cannot be read.
std::vector<std::string> ReadNameList(std::string_view path);
// The names in these bytes of a list, in order.
std::vector<std::string> SplitNameList(std::string_view bytes);
// Whether a line of the list equals name (byte for byte, case significant); false when the
// list cannot be read.
bool IsNameListed(std::string_view path, std::string_view name);

// Appends name and CR LF to the list, creating the file when it is missing. When the last line
// has no line end (a file edited by hand), CR LF is written first so that the name gets a line
// of its own. The longer list replaces the file only once it is completely written, so a failed
// append (a full disk, a list that cannot be written) leaves the list as it was; the result
// tells whether the name is now in the list.
bool AppendName(std::string_view path, std::string_view name);

// Rewrites the list without every line equal to name (byte for byte, case significant), the
// other lines in their order, through tempPath (created or truncated), which then replaces the
// list and takes its permissions. A missing list counts as empty and is created. When the list
// cannot be read or opened for writing, or the temporary file cannot be written completely,
// the list stays as it was, tempPath is removed and the result is false.
bool RemoveName(std::string_view path, std::string_view tempPath, std::string_view name);

// Replaces the list with these names, sorted as SortNameList sorts; the new list replaces the
// file only once it is written completely. False when it could not be. A caller that read the
// names from the library holds a LibraryLock since before that read.
bool WriteSortedNameList(std::string_view path, std::vector<std::string> names);

// Adds name (which holds no CR, LF or NUL) to the list, sorted as SortNameList sorts; the new
// list replaces the file only once it is written completely. A missing list counts as empty;
// one that cannot be read or rewritten stays as it was (the result is then false).
bool InsertName(std::string_view path, std::string_view name);

// Sorts the list stably: bytes compared as unsigned values after folding A-Z to a-z, a prefix
// before the longer name. The sorted list replaces the file only once it is written completely;
// a missing list is created empty, one that cannot be read or rewritten stays as it was (the
// result is then false).
bool SortNameList(std::string_view path);

// The command links of a link file in file order: the odd lines are commands, each followed by
// its link; an odd last line is a command with an empty link. Empty when unreadable.
std::vector<CommandLink> ReadCommandLinks(std::string_view path);

}  // namespace library

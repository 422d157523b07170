#pragma once
// Storing and removing a code without any window: what "Code hinzufügen" and "Entfernen" do
// once their questions are answered, shared with the maintainers' tools. Paths are relative to the
// current directory (the program directory). Any thread; a change holds the library's lock.

#include "library/Store.h"

#include <string_view>
#include <vector>

namespace library {

enum class StoreCodeResult {
    Stored,
    UnsafeCategory,  // the category cannot hold codes (see IsSafeCategoryName)
    UnsafeTitle,     // the title cannot be a file name (see IsSafeName)
    WriteFailed,     // a file could not be written; the library is as it was
};

// Whether the title is a line of the category's code index.
bool IsCodeListed(std::string_view category, std::string_view title);

// Writes the code file (the bytes as given, nothing added) and the link file (a command line and
// a link line per link, CR LF each) completely before either replaces what was there, then
// lists the title in the category's code index and sorts it, unless it is listed already (a
// replaced code keeps its one line). On any failure the library is as it was; only files of
// the title that no index listed may have been overwritten. WriteFailed also when another writer
// held the library's lock past its time-out; then nothing was written.
StoreCodeResult StoreCode(std::string_view category, std::string_view title, std::string_view code,
                          const std::vector<CommandLink>& links);

// Moves the code file and the link file to the desktop's trash (DiscardFile; a title that cannot
// be a file name has none), then removes every line of the title from the category's code
// index. False when that list could not be rewritten, or the lock not had in time (then nothing
// was removed).
bool DeleteCode(std::string_view category, std::string_view title);

}  // namespace library

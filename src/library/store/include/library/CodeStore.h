#pragma once
// Storing a code in the library without any window: what "Code hinzufügen" does once its
// questions are answered, shared with the maintainers' tools. Paths are relative to the
// current directory (the program directory). Any thread, one change at a time.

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
// the title that no index listed may have been overwritten.
StoreCodeResult StoreCode(std::string_view category, std::string_view title, std::string_view code,
                          const std::vector<CommandLink>& links);

}  // namespace library

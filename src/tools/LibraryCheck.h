#pragma once
// The check of the library's invariants: every category of the index has its folders and its
// code index, every listed code its code file and link file, every code file and link file a
// line in an index, no index repeats a line or is out of order, every name is one the program
// accepts, and every file is Windows-1252 text (or, for code files, Unicode with a mark). Works
// in the current directory, which is the program directory.

#include <string>
#include <vector>

namespace tools {

struct Finding {
    std::string file;  // relative to the program directory, "/" separated, UTF-8
    std::string text;  // German, UTF-8
    bool repaired = false;
};

struct CheckReport {
    std::vector<Finding> findings;
    // Whether writers of this library exclude each other here (see library::LibraryLock); not on
    // a file system without locks.
    bool lockable = true;
    // Whether another writer held the library's lock past its time-out, so nothing was repaired.
    bool repairsWaitedInVain = false;
};

// Lists every finding. With repair, what is safe to mend is mended on the way and marked so:
// indexes sorted and their repeated lines dropped, missing folders, code indexes and link files
// created empty; the whole check then holds the library's lock. Nothing is ever deleted but a
// repeated index line.
CheckReport CheckLibrary(bool repair);

}  // namespace tools

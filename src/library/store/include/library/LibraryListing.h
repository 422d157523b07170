#pragma once
// The library as its indexes list it: every category of the category index with the titles of
// its code index, read in one go so that a thread may read it while another builds a window.
// Any thread.

#include <string>
#include <vector>

namespace library {

struct ListedCategory {
    std::string name;
    std::vector<std::string> titles;
};

// The categories in the category index's order, each with the titles of its code index in
// order. A category whose name cannot name an index, or whose index cannot be read, has none.
std::vector<ListedCategory> ReadLibraryListing();

}  // namespace library

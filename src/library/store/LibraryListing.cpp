/*
 * Reads the category index, then each listed category's code index, into one list of categories
 * with their titles.
 */
#include "library/LibraryListing.h"

#include "library/LibraryPaths.h"
#include "library/Store.h"

namespace library {

std::vector<ListedCategory> ReadLibraryListing() {
    std::vector<ListedCategory> listing;
    for (std::string& category : ReadNameList(CategoryIndexPath())) {
        std::vector<std::string> titles;
        // The read path keeps titles of names unfit for writing, and an unreadable index gives no
        // titles.
        if (const auto codeIndex = CodeIndexReadPath(category)) {
            titles = ReadNameList(*codeIndex);
        }
        // The category is moved only after its index path was built from it.
        listing.push_back({std::move(category), std::move(titles)});
    }
    return listing;
}

}  // namespace library

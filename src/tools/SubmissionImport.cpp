/*
 * Imports a submission under the library lock. It checks, in order, the code, the lock, the
 * category index, the category name and the title. It then stores the code through
 * library::StoreCode, which gives the only outcome that changes the library.
 */
#include "SubmissionImport.h"

#include "library/CodeStore.h"
#include "library/LibraryLock.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <vector>

namespace tools {

ImportResult ImportSubmission(const submission::SubmissionContent& content,
                              const std::string& category, bool replace) {
    if (content.code.empty()) {
        return ImportResult::NoCode;
    }
    const std::string& title = content.entries.title;
    // What is looked up here must still hold when the code is stored.
    const library::LibraryLock lock;
    if (!lock.mayWrite()) {
        return ImportResult::NotStored;
    }
    if (!library::IsNameListed(library::CategoryIndexPath(), category)) {
        return ImportResult::CategoryNotListed;
    }
    if (!library::IsSafeCategoryName(category)) {
        return ImportResult::CategoryUnfit;
    }
    if (!library::IsSafeName(title)) {
        return ImportResult::TitleUnfit;
    }
    std::vector<library::CommandLink> links;
    if (library::IsCodeListed(category, title)) {
        if (!replace) {
            return ImportResult::AlreadyListed;
        }
        // On a replacement the existing links are read first and passed along, so the new code
        // keeps them.
        links = library::ReadCommandLinks(*library::LinkFilePath(category, title));
    }
    return library::StoreCode(category, title, content.code, links) ==
                   library::StoreCodeResult::Stored
               ? ImportResult::Imported
               : ImportResult::NotStored;
}

}  // namespace tools

/*
 * Creates, deletes and empties library categories on disk, each change under a LibraryLock that
 * must permit writing. A category consists of a code folder, a link folder and a code index file,
 * plus its name in the category index. StoreCategory creates the three parts before listing the
 * name. DeleteCategory discards them before removing the name, and EmptyLibrary clears both
 * library folders and writes an empty category index.
 */
#include "library/CategoryStore.h"

#include "library/LibraryFiles.h"
#include "library/LibraryLock.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"
#include "library/Store.h"

#include <optional>
#include <string>

namespace library {

StoreCategoryResult StoreCategory(std::string_view name) {
    const std::optional<std::string> codeFolder = CategoryCodeFolder(name);
    const std::optional<std::string> linkFolder = CategoryLinkFolder(name);
    const std::optional<std::string> codeIndex = CodeIndexPath(name);
    // All three paths are built before the lock is taken; if any cannot be built, the name is
    // rejected as unsafe.
    if (!codeFolder || !linkFolder || !codeIndex) {
        return StoreCategoryResult::UnsafeName;
    }
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        // A lock that does not permit writing is reported as NotListed.
        return StoreCategoryResult::NotListed;
    }
    // A name already in the category index is refused before anything is created.
    if (IsNameListed(CategoryIndexPath(), name)) {
        return StoreCategoryResult::AlreadyListed;
    }
    CreateFolder(*codeFolder);
    CreateFolder(*linkFolder);
    WriteWholeFile(*codeIndex, "");
    // The name is inserted last, so a category is listed only after its folders and index exist; a
    // failed insert leaves those parts on disk.
    return InsertName(CategoryIndexPath(), name) ? StoreCategoryResult::Stored
                                                 : StoreCategoryResult::NotListed;
}

bool DeleteCategory(std::string_view name) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    const std::optional<std::string> codeFolder = CategoryCodeFolder(name);
    const std::optional<std::string> linkFolder = CategoryLinkFolder(name);
    const std::optional<std::string> codeIndex = CodeIndexPath(name);
    // When the paths cannot be built, the parts are skipped but the name is still removed; only
    // that removal decides the result.
    if (codeFolder && linkFolder && codeIndex) {
        DiscardFolder(*codeFolder);
        DiscardFolder(*linkFolder);
        DiscardFile(*codeIndex);
    }
    return RemoveName(CategoryIndexPath(), CategoryIndexTempPath(), name);
}

bool EmptyLibrary() {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    EmptyFolder(kCodesFolder);
    EmptyFolder(kSettingsFolder);
    WriteWholeFile(CategoryIndexPath(), "");
    // True once the lock permits writing; the results of the emptying and writing steps are not
    // checked.
    return true;
}

}  // namespace library

/*
 * Answers by exact comparison with the relative path: the lock file's path in DiskPath form,
 * anything below the safekeeping folder, and the three updater files at the top level only.
 */
#include "LocalFiles.h"

#include "common/text/AnsiText.h"
#include "library/LibraryPaths.h"
#include "updater/Safekeeping.h"

#include <algorithm>
#include <string>

namespace tools {

bool IsLocalFile(std::string_view relativePath) {
    static const std::string lockFile = text::DiskPath(library::LockFilePath()).toStdString();
    // The trailing slash keeps a sibling whose name merely begins like the folder from matching.
    static const std::string keptCopies = std::string(updater::kSafekeepingFolder) + "/";
    constexpr std::string_view kUpdaterFiles[] = {"Konfiguration.ini", "Index.ini",
                                                  "Index.ini.minisig"};
    return relativePath == lockFile || relativePath.starts_with(keptCopies) ||
           std::find(std::begin(kUpdaterFiles), std::end(kUpdaterFiles), relativePath) !=
               std::end(kUpdaterFiles);
}

}  // namespace tools

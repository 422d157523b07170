/*
 * Stores and deletes the codes of a category. Each code is a code file, a link file and an entry
 * in its category's code index. StoreCode checks the names, takes the write lock, writes both
 * files through FileReplacement and only then lists the title, deleting files it newly created
 * when listing fails. DeleteCode discards both files and removes the title from the index.
 * IsCodeListed reads the index without taking the lock.
 */
#include "library/CodeStore.h"

#include "common/files/FileReplacement.h"
#include "common/text/AnsiText.h"
#include "library/LibraryFiles.h"
#include "library/LibraryLock.h"
#include "library/LibraryPaths.h"
#include "library/NameCheck.h"

#include <QFileInfo>

#include <optional>
#include <string>

namespace library {
namespace {

// Each link becomes two CRLF-ended lines, command then link: {"a","b"} gives "a\r\nb\r\n", and no
// links give empty text.
std::string linkFileText(const std::vector<CommandLink>& links) {
    std::string text;
    for (const CommandLink& link : links) {
        text.append(link.command).append("\r\n").append(link.link).append("\r\n");
    }
    return text;
}

// Writes both files completely, and names them beside their targets, before either replaces its
// old version; what is then left, two renames in one folder, does not run out of space.
bool writeCodeFiles(const std::string& codeFile, const std::string& linkFile, std::string_view code,
                    std::string_view links) {
    files::FileReplacement codeReplacement(text::DiskPath(codeFile));
    files::FileReplacement linkReplacement(text::DiskPath(linkFile));
    // The steps run in order: open and write the code file, open and write the link file, prepare
    // both, commit both. The && chain skips every step after the first that fails.
    return codeReplacement.open() && codeReplacement.write(code) && linkReplacement.open() &&
           linkReplacement.write(links) && codeReplacement.prepare() && linkReplacement.prepare() &&
           codeReplacement.commit() && linkReplacement.commit();
}

bool fileExists(const std::string& path) {
    return QFileInfo::exists(text::DiskPath(path));
}

}  // namespace

bool IsCodeListed(std::string_view category, std::string_view title) {
    // A category whose index read path cannot be built counts as not listing the title.
    const std::optional<std::string> codeIndex = CodeIndexReadPath(category);
    if (!codeIndex) {
        return false;
    }
    return IsNameListed(*codeIndex, title);
}

StoreCodeResult StoreCode(std::string_view category, std::string_view title, std::string_view code,
                          const std::vector<CommandLink>& links) {
    // The category is checked on its own, so an unsafe category is told apart from an unsafe
    // title; a path failure after this check is reported as a title problem.
    if (!IsSafeCategoryName(category)) {
        return StoreCodeResult::UnsafeCategory;
    }
    const std::optional<std::string> codeFile = CodeFilePath(category, title);
    const std::optional<std::string> linkFile = LinkFilePath(category, title);
    const std::optional<std::string> codeIndex = CodeIndexPath(category);
    if (!codeFile || !linkFile || !codeIndex) {
        return StoreCodeResult::UnsafeTitle;
    }
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return StoreCodeResult::WriteFailed;
    }
    // These are recorded before writing, so the cleanup below removes only files this call
    // created, and a title already listed is not inserted twice.
    const bool listed = IsCodeListed(category, title);
    const bool codeFileExisted = fileExists(*codeFile);
    const bool linkFileExisted = fileExists(*linkFile);
    if (!writeCodeFiles(*codeFile, *linkFile, code, linkFileText(links))) {
        return StoreCodeResult::WriteFailed;
    }
    // A listed title keeps its index entry; only its files are replaced.
    if (!listed) {
        if (!InsertName(*codeIndex, title)) {
            // New files that no index lists would only stand in the way of the next attempt.
            if (!codeFileExisted) {
                DeleteFile(*codeFile);
            }
            if (!linkFileExisted) {
                DeleteFile(*linkFile);
            }
            // Files that existed before this call are left with their new content.
            return StoreCodeResult::WriteFailed;
        }
    }
    return StoreCodeResult::Stored;
}

bool DeleteCode(std::string_view category, std::string_view title) {
    const std::optional<std::string> codeIndex = CodeIndexPath(category);
    const std::optional<std::string> codeIndexTemp = CodeIndexTempPath(category);
    // Without index paths the call fails before taking the lock.
    if (!codeIndex || !codeIndexTemp) {
        return false;
    }
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    // Each file is discarded only when its path can be built; the result comes from removing the
    // title from the index.
    if (const std::optional<std::string> codeFile = CodeFilePath(category, title)) {
        DiscardFile(*codeFile);
    }
    if (const std::optional<std::string> linkFile = LinkFilePath(category, title)) {
        DiscardFile(*linkFile);
    }
    return RemoveName(*codeIndex, *codeIndexTemp, title);
}

}  // namespace library

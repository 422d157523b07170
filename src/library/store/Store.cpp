/*
 * Reads and rewrites the library's name lists, which are files of one name per line ended by CR
 * LF. Reading takes no lock, and an unreadable list reads as empty. Every rewrite takes a
 * LibraryLock, rereads the list under it and replaces the whole file through files::ReplaceFile. A
 * rewrite gives false when the lock timed out, the list could not be read or the write failed.
 * InsertName and SortNameList call WriteSortedNameList while still holding their lock, which the
 * nested LibraryLock of the same thread shares.
 */
#include "library/Store.h"

#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"
#include "library/LibraryLock.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace library {
namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes.append(line).append("\r\n");
    }
    return bytes;
}

// The list's bytes; a missing list is an empty one, one that cannot be read is nullopt.
std::optional<std::string> readList(const QString& diskPath) {
    // Telling a missing list from an unreadable one lets a first write create the list, while an
    // existing but unreadable list is never replaced by a shorter one.
    if (!QFileInfo::exists(diskPath)) {
        return std::string();
    }
    return files::ReadWholeFile(diskPath);
}

}  // namespace

std::vector<std::string> SplitNameList(std::string_view bytes) {
    // A NUL byte also ends a line.
    const std::vector<std::string_view> lines = text::SplitLines(bytes, text::NulByte::EndsLine);
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const std::string_view line : lines) {
        names.emplace_back(line);
    }
    return names;
}

std::vector<std::string> ReadNameList(std::string_view path) {
    const std::optional<std::string> bytes = files::ReadWholeFile(text::DiskPath(path));
    return bytes ? SplitNameList(*bytes) : std::vector<std::string>{};
}

bool IsNameListed(std::string_view path, std::string_view name) {
    const std::vector<std::string> names = ReadNameList(path);
    // This is an exact byte comparison with no case folding.
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool AppendName(std::string_view path, std::string_view name) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    const QString listPath = text::DiskPath(path);
    std::optional<std::string> bytes = readList(listPath);
    if (!bytes) {
        return false;
    }
    // A last line without an ending gets CR LF first, so list "a" plus name "b" becomes
    // "a\r\nb\r\n" and not "ab\r\n".
    const bool lastLineEnded =
        bytes->empty() || bytes->back() == '\r' || bytes->back() == '\n' || bytes->back() == '\0';
    if (!lastLineEnded) {
        bytes->append("\r\n");
    }
    bytes->append(name).append("\r\n");
    return files::ReplaceFile(listPath, *bytes);
}

bool RemoveName(std::string_view path, std::string_view tempPath, std::string_view name) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    const std::optional<std::string> bytes = readList(text::DiskPath(path));
    if (!bytes) {
        return false;
    }
    std::vector<std::string> names = SplitNameList(*bytes);
    // Every equal line is erased, so a name listed twice disappears entirely.
    std::erase(names, name);
    return files::ReplaceFile(text::DiskPath(path), joinLines(names), text::DiskPath(tempPath));
}

bool WriteSortedNameList(std::string_view path, std::vector<std::string> names) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    // The stable sort keeps names that are equal after A-Z folding, such as "abc" and "ABC", in
    // their previous order.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::LessFoldingAtoZ(a, b);
    });
    return files::ReplaceFile(text::DiskPath(path), joinLines(names));
}

bool InsertName(std::string_view path, std::string_view name) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    const std::optional<std::string> bytes = readList(text::DiskPath(path));
    if (!bytes) {
        return false;
    }
    std::vector<std::string> names = SplitNameList(*bytes);
    names.emplace_back(name);
    // This is called with the lock held; its own LibraryLock nests on this thread's lock instead
    // of waiting for it.
    return WriteSortedNameList(path, std::move(names));
}

bool SortNameList(std::string_view path) {
    const LibraryLock lock;
    if (!lock.mayWrite()) {
        return false;
    }
    const std::optional<std::string> bytes = readList(text::DiskPath(path));
    // An unreadable list is left untouched and gives false.
    return bytes && WriteSortedNameList(path, SplitNameList(*bytes));
}

std::vector<CommandLink> ReadCommandLinks(std::string_view path) {
    const std::vector<std::string> lines = ReadNameList(path);
    std::vector<CommandLink> links;
    // Lines pair up as a command followed by its link, and a last unpaired command gets an empty
    // link, so 5 lines give 3 links.
    links.reserve((lines.size() + 1) / 2);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        links.push_back({lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()});
    }
    return links;
}

}  // namespace library

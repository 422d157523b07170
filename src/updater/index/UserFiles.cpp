/*
 * Tells the user's library files from those the maintainers installed, by comparing local files
 * with two indexes that ReadIndexedLibrary read: the kept one and the fresh one. Only names under
 * the codes and settings folders are kept, with their fingerprints and the categories they fall
 * into. In a name list, the user's own entries are those that ownNameTest marks. fingerprint
 * hashes such a list without them, so a list that only gained the user's names still matches its
 * kept record, and merged puts them back into the server's list.
 */
#include "updater/UserFiles.h"

#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "common/text/TextLines.h"
#include "library/LibraryPaths.h"
#include "updater/FileFingerprint.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"
#include "updater/Md5.h"
#include "updater/NameListMerge.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace updater {
namespace {

// Enough for the names of some hundred thousand files; a longer index is no library's.
constexpr std::size_t kMaxIndexedBytes = 16 * 1024 * 1024;

const std::string kCodesPrefix = std::string(library::kCodesFolder) + "\\";
const std::string kSettingsPrefix = std::string(library::kSettingsFolder) + "\\";
const std::string kCategoryIndex = library::CategoryIndexPath();

bool isLibraryFile(std::string_view name) {
    return name.starts_with(kCodesPrefix) || name.starts_with(kSettingsPrefix);
}

// The category a library file belongs to: Codes\<category>\..., Einstellungen\<category>\...
// or the code index Einstellungen\<category>.ini; nullopt for the category index.
std::optional<std::string_view> categoryOf(std::string_view name) {
    const bool code = name.starts_with(kCodesPrefix);
    // Called only after isLibraryFile, so a name not under the codes prefix is under the settings
    // prefix.
    const std::string_view rest = name.substr(code ? kCodesPrefix.size() : kSettingsPrefix.size());
    // A file inside a category folder gives the first part after the prefix: Codes\X\a.txt gives
    // X.
    if (const std::size_t separator = rest.find('\\'); separator != std::string_view::npos) {
        return rest.substr(0, separator);
    }
    // A file directly under the settings folder gives its name without ".ini", unless it is the
    // category index.
    if (!code && rest.ends_with(".ini") && name != kCategoryIndex) {
        return rest.substr(0, rest.size() - 4);
    }
    return std::nullopt;
}

// The category whose code index the name is; "" for the category index.
std::optional<std::string_view> listedCategory(std::string_view name) {
    if (name == kCategoryIndex) {
        return std::string_view();
    }
    if (!name.starts_with(kSettingsPrefix) || !name.ends_with(".ini")) {
        return std::nullopt;
    }
    const std::string_view category =
        name.substr(kSettingsPrefix.size(), name.size() - kSettingsPrefix.size() - 4);
    // Kept only when the library's own path for that category is exactly this name; a name with
    // more folders in it, or no path from CodeIndexPath, is refused.
    if (library::CodeIndexPath(category) != name) {
        return std::nullopt;
    }
    return category;
}

// A local list's bytes; nullopt when it cannot be read or is longer than any list.
std::optional<std::string> readLocalList(const std::string& name) {
    const QString path = text::DiskPath(name);
    // The size is checked first, so an oversized file is never loaded.
    if (QFileInfo(path).size() > static_cast<qint64>(kMaxNameListBytes)) {
        return std::nullopt;
    }
    return files::ReadWholeFile(path);
}

std::string md5Hex(std::string_view bytes) {
    Md5 hash;
    hash.add(bytes.data(), bytes.size());
    return hash.hexDigest();
}

}  // namespace

IndexedLibrary ReadIndexedLibrary(const QString& indexPath) {
    IndexedLibrary library;
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // An index that cannot be opened gives an empty library with hasRecords false, so
        // changedByUser then reports nothing.
        return library;
    }
    IndexReader reader([&file](char* buffer, std::size_t capacity) {
        const qint64 got = file.read(buffer, static_cast<qint64>(capacity));
        // A read error ends the source like the end of the file would.
        return got > 0 ? static_cast<std::size_t>(got) : std::size_t{0};
    });
    std::size_t kept = 0;
    while (std::optional<IndexRecord> record = reader.next()) {
        // Set for any record, whether it is a library file or not.
        library.hasRecords = true;
        if (!isLibraryFile(record->name)) {
            continue;
        }
        kept += record->name.size() + record->fingerprint.size();
        // Counts only the bytes of kept names and fingerprints; the record that crosses the bound
        // and all records after it are left out.
        if (kept > kMaxIndexedBytes) {
            break;
        }
        if (const std::optional<std::string_view> category = categoryOf(record->name)) {
            library.categories.emplace(*category);
        }
        // A repeated name keeps its last fingerprint.
        library.fingerprints.insert_or_assign(std::move(record->name),
                                              std::move(record->fingerprint));
    }
    return library;
}

bool IsNameList(std::string_view name) {
    return listedCategory(name).has_value();
}

UserFiles::UserFiles(IndexedLibrary kept, IndexedLibrary fresh)
    : m_kept(std::move(kept)), m_fresh(std::move(fresh)) {}

bool UserFiles::isIndexed(const std::string& name) const {
    return m_kept.fingerprints.contains(name) || m_fresh.fingerprints.contains(name);
}

bool UserFiles::isOwnCode(std::string_view category, std::string_view title) const {
    const std::optional<std::string> file = library::CodeFilePath(category, title);
    // A title without a code file path is never own; otherwise the file must exist and be listed
    // by neither index.
    return file && !isIndexed(*file) && QFileInfo(text::DiskPath(*file)).isFile();
}

bool UserFiles::holdsOwnCode(std::string_view category) const {
    // An unreadable or oversized code index holds no own code.
    const std::optional<std::string> list = readLocalList(*library::CodeIndexPath(category));
    if (!list) {
        return false;
    }
    const std::vector<std::string_view> titles = text::SplitLines(*list, text::NulByte::EndsLine);
    return std::any_of(titles.begin(), titles.end(),
                       [&](std::string_view title) { return isOwnCode(category, title); });
}

UserFiles::NameTest UserFiles::ownNameTest(std::string_view listName) const {
    // Callers pass only name lists, so listedCategory has a value; an empty category marks the
    // category index, whose lines are category names.
    const std::string_view category = *listedCategory(listName);
    if (!category.empty()) {
        // In a code index, a line is own when it names an existing code file that neither index
        // lists.
        return [this, category](std::string_view title) { return isOwnCode(category, title); };
    }
    // A category the maintainers removed stays while it holds a code of the user's own.
    return [this](std::string_view name) {
        const std::optional<std::string> folder = library::CategoryCodeFolder(name);
        const std::string key(name);
        // A category the fresh index has is never own; one that only the kept index had stays own
        // only while it holds an own code.
        return folder && !m_fresh.categories.contains(key) &&
               QFileInfo(text::DiskPath(*folder)).isDir() &&
               (!m_kept.categories.contains(key) || holdsOwnCode(name));
    };
}

std::string UserFiles::fingerprint(const std::string& name) const {
    // A name that would leave the program directory is never read.
    if (!IsSafeIndexName(name)) {
        return {};
    }
    if (IsNameList(name)) {
        if (const std::optional<std::string> list = readLocalList(name)) {
            // A list that cannot be read or is too long falls through to the fingerprint of all
            // its bytes.
            return md5Hex(WithoutNames(*list, ownNameTest(name)));
        }
    }
    return FileFingerprint(text::DiskPath(name));
}

bool UserFiles::changedByUser(const std::string& name) const {
    // Without a kept index there is nothing to compare with, and files outside the library never
    // count as the user's.
    if (!m_kept.hasRecords || !isLibraryFile(name)) {
        return false;
    }
    const std::string local = fingerprint(name);
    // A file that cannot be read, or has an unsafe name, is not reported as changed here.
    if (local.empty()) {
        return false;
    }
    // A library file that the kept index does not list counts as changed.
    const auto installed = m_kept.fingerprints.find(name);
    // Letter case aside: a digest the index wrote in capitals still names the same bytes.
    return installed == m_kept.fingerprints.end() ||
           !text::EqualsFoldingAtoZ(installed->second, local);
}

std::string UserFiles::merged(const std::string& name, std::string_view serverBytes) const {
    if (!IsNameList(name)) {
        return std::string(serverBytes);
    }
    const std::optional<std::string> local = readLocalList(name);
    if (!local) {
        // A list whose local copy cannot be read goes out as the server sent it, without any own
        // names.
        return std::string(serverBytes);
    }
    std::vector<std::string> own;
    const NameTest isOwn = ownNameTest(name);
    // Own lines are collected in local order; MergeNameList sorts them and drops those the server
    // lists, and repeats.
    for (std::string_view line : text::SplitLines(*local, text::NulByte::EndsLine)) {
        if (isOwn(line)) {
            own.emplace_back(line);
        }
    }
    return MergeNameList(serverBytes, std::move(own));
}

}  // namespace updater

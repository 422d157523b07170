/*
 * Builds the library's relative ANSI paths by joining a folder, a name and an optional extension
 * with a backslash. Every builder that takes a category or a title checks it with NameCheck first
 * and returns nullopt when it is refused. CodeIndexReadPath is the exception and refuses only
 * separators.
 */
#include "library/LibraryPaths.h"

#include "library/NameCheck.h"

namespace library {
namespace {

// For example, ("Codes", "Lieder") gives "Codes\Lieder", 5 + 1 + 6 = 12 bytes, and the reserve
// counts the one separator byte.
std::string joinPath(std::string_view folder, std::string_view name,
                     std::string_view extension = {}) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size() + extension.size());
    path.append(folder).append(1, '\\').append(name).append(extension);
    return path;
}

}  // namespace

std::string CategoryIndexPath() {
    return joinPath(kSettingsFolder, "Kategorien.ini");
}

std::string CategoryIndexTempPath() {
    return joinPath(kSettingsFolder, "Kategorien.tmp");
}

std::string LockFilePath() {
    return joinPath(kSettingsFolder, kLockFileName);
}

std::optional<std::string> CodeIndexPath(std::string_view category) {
    if (!IsSafeCategoryName(category)) {
        return std::nullopt;
    }
    return joinPath(kSettingsFolder, category, ".ini");
}

std::optional<std::string> CodeIndexReadPath(std::string_view category) {
    // Only separators are refused, so an empty name still gives "Einstellungen\.ini", and a name
    // such as "Kategorien" still gives an index to read.
    if (category.find_first_of("\\/") != std::string_view::npos) {
        return std::nullopt;
    }
    return joinPath(kSettingsFolder, category, ".ini");
}

std::optional<std::string> CodeIndexTempPath(std::string_view category) {
    if (!IsSafeCategoryName(category)) {
        return std::nullopt;
    }
    return joinPath(kSettingsFolder, category, ".tmp");
}

std::optional<std::string> CategoryCodeFolder(std::string_view category) {
    if (!IsSafeCategoryName(category)) {
        return std::nullopt;
    }
    return joinPath(kCodesFolder, category);
}

std::optional<std::string> CategoryLinkFolder(std::string_view category) {
    if (!IsSafeCategoryName(category)) {
        return std::nullopt;
    }
    return joinPath(kSettingsFolder, category);
}

std::optional<std::string> CodeFilePath(std::string_view category, std::string_view title) {
    // The category is checked inside CategoryCodeFolder, so both the category and the title must
    // pass.
    const std::optional<std::string> folder = CategoryCodeFolder(category);
    if (!folder || !IsSafeName(title)) {
        return std::nullopt;
    }
    // For example, category "A" with title "B" gives "Codes\A\B.pb".
    return joinPath(*folder, title, ".pb");
}

std::optional<std::string> LinkFilePath(std::string_view category, std::string_view title) {
    const std::optional<std::string> folder = CategoryLinkFolder(category);
    if (!folder || !IsSafeName(title)) {
        return std::nullopt;
    }
    return joinPath(*folder, title, ".ini");
}

}  // namespace library

#pragma once
// What of the library in the program folder the user made or changed, as an update tells it from
// the two indexes it knows: the one it installed last (the kept "Index.ini", read before the
// server's replaces it) and the server's new one. A code of a local code index is the user's own
// when its code file exists and neither index lists that file; a category of the local category
// index when its code folder exists and neither index has a file of it, or the new one has none
// and it holds a code of the user's own. A local file is the user's version when it differs
// from what the kept index installed. Reads the files of the current directory (the program
// directory). Any thread; the members may be called on several threads at once.

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace updater {

// The library's files (below "Codes\" and "Einstellungen\") that an index lists, with their
// fingerprints, and the categories those files belong to.
struct IndexedLibrary {
    bool hasRecords = false;  // whether the index listed any file at all
    std::unordered_map<std::string, std::string> fingerprints;
    std::unordered_set<std::string> categories;
};

// No name list of a library comes near this; a longer one is neither merged nor downloaded.
inline constexpr std::size_t kMaxNameListBytes = 16 * 1024 * 1024;

// The library part of an index file; empty when it cannot be read. Names beyond 16 MB in all are
// left out, so that an update then takes more for the user's than is, never less.
IndexedLibrary ReadIndexedLibrary(const QString& indexPath);

// Whether an index name is one of the library's name lists: "Einstellungen\Kategorien.ini" or a
// category's code index "Einstellungen\<category>.ini".
bool IsNameList(std::string_view name);

class UserFiles {
public:
    UserFiles(IndexedLibrary kept, IndexedLibrary fresh);

    // The local file's fingerprint as the update compares it with an index: a name list's over
    // its lines without the user's own names, any other file's over all its bytes; "" when the
    // file cannot be read or its name would leave the program directory (it is never opened
    // then), so that it always counts as changed.
    std::string fingerprint(const std::string& name) const;
    // Whether the local file is the user's version of a library file: it exists and its
    // fingerprint differs from its record in the kept index, or the kept index does not list
    // it. Never without a kept index.
    bool changedByUser(const std::string& name) const;
    // What the update writes for the server's version of a file: a name list with the user's own
    // names of the local list put in (MergeNameList); any other file as the server sent it.
    std::string merged(const std::string& name, std::string_view serverBytes) const;

private:
    using NameTest = std::function<bool(std::string_view name)>;
    NameTest ownNameTest(std::string_view listName) const;
    bool isIndexed(const std::string& name) const;
    bool isOwnCode(std::string_view category, std::string_view title) const;
    bool holdsOwnCode(std::string_view category) const;

    IndexedLibrary m_kept;
    IndexedLibrary m_fresh;
};

}  // namespace updater

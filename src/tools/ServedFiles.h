#pragma once
// The files of an update folder as a static web server serves them: where the file of an index
// name lies, which names the folder's Index.ini lists, and removing the files that an earlier
// publication listed and a new one no longer does.

#include <QString>

#include <set>
#include <string>

namespace tools {

// Where a static web server finds the file that the updater's address names for the index name
// (ANSI text, backslashes).
QString ServedPath(const QString& updateFolder, const std::string& name);

// The names the folder's Index.ini lists; none when it has no index.
std::set<std::string> ListedNames(const QString& updateFolder);

// Removes the served file of every name of `earlier` that `current` lacks. Nothing else is
// removed: no folder, no file that only the earlier index listed but whose name could leave the
// update folder, none that a link would place outside it. `updateFolder` is resolved.
void RemoveDroppedFiles(const QString& updateFolder, const std::set<std::string>& earlier,
                        const std::set<std::string>& current);

}  // namespace tools

#pragma once
// Where a path given on the command line really lies, so that two spellings of one folder
// (relative or absolute, through links, with "." and "..") compare equal.

#include <QString>

namespace tools {

// The absolute path with every link resolved and every "." and ".." taken as the system takes
// them, also for a path whose end does not exist yet: what exists is resolved, the rest appended.
QString ResolvedPath(const QString& path);

// Whether `path` is `folder` or lies below it; both resolved.
bool IsInFolder(const QString& path, const QString& folder);

}  // namespace tools

#pragma once
// Where files with fixed names that hold the user's data (the submission file) are written:
// a folder of the user's own, so that no other user of the machine reads them or puts a file
// of that name in their way. Any thread.

#include <QString>

#include <optional>

namespace platform {

// $TEMP when set and not empty; else $XDG_RUNTIME_DIR when set and not empty; else the folder
// "quellhort-<uid>" in the temporary folder ($TMPDIR, else /tmp), made with mode 0700 when
// missing and closed to others when they may enter it. Nothing when that folder cannot be made
// or is no folder of this user's own (another user's, or a link).
std::optional<QString> PrivateTempFolder();

// Makes the file at `path` readable and writable by its owner alone (0600), created empty when
// missing, so that a replacement, which keeps a file's permissions, keeps it private. A link is
// left as it is, to the rules of the replacement. False when the file can be neither made nor
// changed.
bool MakeFilePrivate(const QString& path);

}  // namespace platform

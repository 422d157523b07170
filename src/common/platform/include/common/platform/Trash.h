#pragma once
// The desktop's trash (the freedesktop.org trash, through GIO): files and folders the user
// removes are kept there with their original paths, so that a file manager restores them. Plain
// file work without widgets; any thread.

#include <QString>

namespace platform {

enum class TrashResult {
    Trashed,  // moved to the trash of its file system
    NoTrash,  // its file system has no trash; nothing was moved
    Failed,   // it could not be moved (it is missing, or the trash cannot take it)
};

// Moves a file or a folder with everything in it to the trash; a link is moved itself, never
// what it points to.
TrashResult MoveToTrash(const QString& path);

}  // namespace platform

#include "common/platform/Trash.h"

#include "GLibPointers.h"

#include <QFile>

#include <gio/gio.h>

namespace platform {
namespace {

// Whether GIO knows a trash for the file: the user's own on the home's file system, else one at
// the top of the file's file system that exists or may be made there.
bool hasTrash(GFile* file) {
    const GObjectPtr<GFileInfo> info(g_file_query_info(file, G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH,
                                                       G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr,
                                                       nullptr));
    return info != nullptr &&
           g_file_info_get_attribute_boolean(info.get(), G_FILE_ATTRIBUTE_ACCESS_CAN_TRASH);
}

}  // namespace

TrashResult MoveToTrash(const QString& path) {
    // The local file system's own implementation: no desktop service is asked or started.
    const GObjectPtr<GFile> file(
        g_vfs_get_file_for_path(g_vfs_get_local(), QFile::encodeName(path).constData()));
    if (g_file_query_file_type(file.get(), G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr) ==
        G_FILE_TYPE_UNKNOWN) {
        return TrashResult::Failed;
    }
    if (!hasTrash(file.get())) {
        return TrashResult::NoTrash;
    }
    GError* error = nullptr;
    if (g_file_trash(file.get(), nullptr, &error)) {
        return TrashResult::Trashed;
    }
    const bool notSupported = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED);
    g_error_free(error);
    return notSupported ? TrashResult::NoTrash : TrashResult::Failed;
}

}  // namespace platform

#include "library/LibraryFiles.h"

#include "common/files/FileReplacement.h"
#include "common/platform/Trash.h"
#include "common/text/AnsiText.h"
#include "library/FilesystemPath.h"
#include "library/LibraryPaths.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>
#include <vector>

namespace library {
namespace {

namespace fs = std::filesystem;

// Without write permission on a folder its entries cannot be deleted, so every folder below
// gets it first, and every file too, as a Windows delete of a read-only file needs.
void makeWritable(const fs::path& folder) {
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_symlink(typeError)) {
            continue;
        }
        if (it->is_directory(typeError)) {
            makeWritable(it->path());
        } else {
            std::error_code permissionError;
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add,
                            permissionError);
        }
    }
}

// A file or folder (a link itself) to the trash, or deleted where there is none.
void discard(const fs::path& entry) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(entry, error);
    if (fs::is_directory(status)) {
        // Moving a folder to another one rewrites its "..", which takes write permission on it.
        fs::permissions(entry, fs::perms::owner_write, fs::perm_options::add, error);
    }
    const QString diskPath = QFile::decodeName(entry.c_str());
    if (platform::MoveToTrash(diskPath) != platform::TrashResult::NoTrash) {
        return;
    }
    if (fs::is_directory(status)) {
        makeWritable(entry);
    }
    fs::remove_all(entry, error);
}

}  // namespace

void CreateFolder(std::string_view path) {
    QDir().mkdir(text::DiskPath(path));
}

void DiscardFolder(std::string_view path) {
    const fs::path folder = FilesystemPath(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    // A linked folder goes as the link; what it points to stays.
    if (fs::is_directory(status) || fs::is_symlink(status)) {
        discard(folder);
    }
}

void DiscardFile(std::string_view path) {
    const fs::path file = FilesystemPath(path);
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        discard(file);
    }
}

void EmptyFolder(std::string_view path) {
    CreateFolder(path);
    const fs::path folder = FilesystemPath(path);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error))) {
        return;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    const fs::path lockFile = FilesystemPath(LockFilePath());
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path() != lockFile) {
            entries.push_back(it->path());
        }
    }
    for (const fs::path& entry : entries) {
        discard(entry);
    }
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
    return files::ReplaceFile(text::DiskPath(path), bytes);
}

void DeleteFile(std::string_view path) {
    QFile::remove(text::DiskPath(path));
}

}  // namespace library

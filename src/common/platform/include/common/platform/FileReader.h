#pragma once
// Reading a file in pieces into the caller's buffers, so that no file needs to fit in memory at
// once and one buffer serves file after file. Used by one thread at a time.

#include "common/platform/FileDescriptor.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class FileReader {
public:
    // Opens the file for reading. The open does not wait: a pipe or a device under that name
    // cannot hold the caller.
    explicit FileReader(const std::filesystem::path& path);
    explicit FileReader(const QString& diskPath);
    // Opens the file `name` of an open folder, without looking up the folder's path again.
    FileReader(const FileDescriptor& folder, const char* name);

    bool isOpen() const { return m_file.isOpen(); }
    // Whether what was opened is a regular file (not a folder, pipe or device).
    bool isRegularFile() const { return regularFileSize().has_value(); }
    // The size of what was opened when it is a regular file.
    std::optional<std::size_t> regularFileSize() const;
    // Reads the next piece, up to `count` bytes, into `into`: their number, 0 at the end of the
    // file, -1 on an error. A read that a signal interrupted is repeated.
    long long readPiece(char* into, std::size_t count);
    // Reads the rest of the file into the front of `buffer`, which only grows: the number of
    // bytes read, or nullopt on an error.
    std::optional<std::size_t> readRest(std::string& buffer);

private:
    FileDescriptor m_file;
};

}  // namespace platform

#pragma once
// Reading a whole file into memory. Any thread.

#include <QString>

#include <optional>
#include <string>

namespace files {

// The file's bytes; nullopt when it does not exist, is a folder or anything else but a regular
// file (a pipe or a device), or cannot be read completely.
std::optional<std::string> ReadWholeFile(const QString& diskPath);

}  // namespace files

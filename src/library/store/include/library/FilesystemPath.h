#pragma once
// An ANSI library path as a std::filesystem path, built through text::DiskPath like every
// other path of the program. Any thread.

#include <filesystem>
#include <string_view>

namespace library {

std::filesystem::path FilesystemPath(std::string_view ansiPath);

}  // namespace library

/*
 * Turns an ANSI library path into a std::filesystem path through the disk path QFile derives from
 * it.
 */
#include "library/FilesystemPath.h"

#include "common/text/AnsiText.h"

#include <QFile>

namespace library {

std::filesystem::path FilesystemPath(std::string_view ansiPath) {
    return QFile(text::DiskPath(ansiPath)).filesystemFileName();
}

}  // namespace library

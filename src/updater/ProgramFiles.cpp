#include "ProgramFiles.h"

#include "common/text/AnsiText.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace updater {
namespace {

namespace fs = std::filesystem;

fs::path onDisk(std::string_view indexName) {
    return fs::path(QFile::encodeName(text::DiskPath(indexName)).toStdString());
}

// The current directory with its links followed; empty when it cannot be had.
fs::path programDirectory() {
    std::error_code error;
    fs::path directory = fs::canonical(fs::current_path(error), error);
    return error ? fs::path() : directory;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

}  // namespace

bool IsUpdatersOwnFile(std::string_view indexName) {
    const fs::path directory = programDirectory();
    if (directory.empty()) {
        return false;
    }
    std::error_code error;
    const fs::path listed = fs::weakly_canonical(directory / onDisk(indexName), error);
    if (error) {
        return false;
    }
    constexpr std::array kOwnFiles = {kConfigurationFile, kIndexFile, kKeptSignatureFile};
    return std::any_of(kOwnFiles.begin(), kOwnFiles.end(), [&](const char* own) {
        std::error_code ownError;
        return fs::weakly_canonical(directory / own, ownError) == listed && !ownError;
    });
}

bool StaysInProgramDirectory(std::string_view indexName) {
    const fs::path directory = programDirectory();
    if (directory.empty()) {
        return false;
    }
    // What does not exist yet is created as plain folders and a plain file below the deepest
    // part that does, so that part decides.
    fs::path existing = directory;
    fs::path path = directory;
    for (const fs::path& part : onDisk(indexName)) {
        path /= part;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(path, error))) {
            break;
        }
        existing = path;
    }
    std::error_code error;
    const fs::path real = fs::canonical(existing, error);
    return !error && isWithin(real, directory);
}

}  // namespace updater

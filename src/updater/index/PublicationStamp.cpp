/*
 * Builds the stamp text "Verzeichnis=<folder> Serie=<serial>" and parses it back. The parser
 * accepts only that exact shape, with a folder that has no blank and a serial of 1 to 18 decimal
 * digits, so no sign is accepted.
 */
#include "updater/PublicationStamp.h"

#include "updater/IndexNames.h"

#include <algorithm>

namespace updater {
namespace {

constexpr std::string_view kFolderKey = "Verzeichnis=";
constexpr std::string_view kSerialKey = " Serie=";
// Enough for any time, and never beyond 64 bits.
constexpr std::size_t kMaxSerialDigits = 18;

}  // namespace

PublicationStamp StampFor(std::string_view folder, std::int64_t serial) {
    return {EncodeIndexName(folder), serial};
}

std::string FormatPublicationStamp(const PublicationStamp& stamp) {
    return std::string(kFolderKey) + stamp.folder + std::string(kSerialKey) +
           std::to_string(stamp.serial);
}

std::optional<PublicationStamp> ParsePublicationStamp(std::string_view trustedComment) {
    if (!trustedComment.starts_with(kFolderKey)) {
        return std::nullopt;
    }
    trustedComment.remove_prefix(kFolderKey.size());
    const std::size_t serialStart = trustedComment.find(kSerialKey);
    // A missing " Serie=" or an empty folder rejects the text.
    if (serialStart == std::string_view::npos || serialStart == 0) {
        return std::nullopt;
    }
    const std::string_view folder = trustedComment.substr(0, serialStart);
    const std::string_view digits = trustedComment.substr(serialStart + kSerialKey.size());
    // find takes the first " Serie=", so the folder part never holds one; a blank anywhere in it
    // still rejects the text.
    if (folder.find(' ') != std::string_view::npos || digits.empty() ||
        digits.size() > kMaxSerialDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t serial = 0;
    for (const char c : digits) {
        // At most 18 digits stay below 10^18, under the int64 maximum of about 9.2·10^18, so this
        // cannot overflow.
        serial = serial * 10 + (c - '0');
    }
    return PublicationStamp{std::string(folder), serial};
}

}  // namespace updater

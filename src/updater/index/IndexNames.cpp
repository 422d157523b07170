/*
 * Helpers for index names, which separate folders with a backslash. They give the bare file name,
 * a percent-escaped address form of a name, and the folders a name needs. A check rejects drive
 * letters, control bytes, empty parts and "..".
 */
#include "updater/IndexNames.h"

#include <algorithm>

namespace updater {
namespace {

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isKeptInAddress(unsigned char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' ||
           c == '_' || c == '~' || c == '\\';
}

void appendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    // High nibble, then low nibble: for example, 0xC3 gives "%C3".
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

bool isControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

}  // namespace

std::string BareFileName(std::string_view name) {
    const std::size_t slash = name.rfind('\\');
    // For example, "Plugins\\a.dll" gives "a.dll", and a name without a backslash comes back
    // whole.
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string EncodeIndexName(std::string_view name) {
    std::string encoded;
    encoded.reserve(name.size() * 3);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            if (isKeptInAddress(byte)) {
                // For example, "Sub\\a b" gives "Sub/a%20b".
                encoded += byte == '\\' ? '/' : c;
            } else {
                appendEscaped(encoded, byte);
            }
        } else {
            // Two UTF-8 bytes of the ISO-8859-1 character, neither of which is kept.
            appendEscaped(encoded, static_cast<unsigned char>(0xC0 | (byte >> 6)));
            // For example, é is 0xE9, which gives 0xC3 and 0xA9, so "%C3%A9".
            appendEscaped(encoded, static_cast<unsigned char>(0x80 | (byte & 0x3F)));
        }
    }
    return encoded;
}

bool IsSafeIndexName(std::string_view name) {
    if (name.size() >= 2 && isAsciiLetter(static_cast<unsigned char>(name[0])) && name[1] == ':') {
        return false;
    }
    if (std::ranges::any_of(name,
                            [](char c) { return isControlByte(static_cast<unsigned char>(c)); })) {
        return false;
    }
    std::string_view rest = name;
    for (;;) {
        // Both separators split on disk: the backslash becomes "/", and "/" is one already.
        const std::size_t end = rest.find_first_of("\\/");
        const std::string_view part = rest.substr(0, end);
        // An empty part rejects a leading, doubled or trailing separator and the empty name, so
        // "\\a", "a\\\\b", "a\\" and "" all fail, as does "a/../b".
        if (part.empty() || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(end + 1);
    }
}

std::vector<std::string> FoldersOfIndexName(std::string_view name) {
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\') {
            // Each prefix keeps its backslash, parents first, so "A\\B\\c.dll" gives "A\\" and
            // then "A\\B\\". Only the backslash counts here, not "/".
            folders.emplace_back(name.substr(0, i + 1));
        }
    }
    return folders;
}

}  // namespace updater

/*
 * Formats a byte count as bytes below 1024, otherwise as whole kilobytes.
 */
#include "SizeText.h"

namespace updater {

std::string SizeText(std::int64_t bytes) {
    if (bytes <= 1023) {
        return std::to_string(bytes) + " Bytes";
    }
    return std::to_string(bytes / 1024) + " KB";
}

}  // namespace updater

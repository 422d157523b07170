/*
 * Fetches update files and small bodies over HTTP through a sink that HttpGet calls for each
 * chunk. DownloadFile streams into a FileReplacement. It counts the bytes, keeps the first four,
 * and hashes them with MD5 when a fingerprint is given. Only after HttpGet reports Ok and the
 * digest matches is the file committed, and it gets program rights when its start looks like an
 * ELF program or a script. DownloadBytes collects into memory up to a caller's limit. A sink
 * returning false refuses the chunk.
 */
#include "Download.h"

#include "common/files/FileReplacement.h"
#include "common/platform/Platform.h"
#include "common/text/AnsiText.h"
#include "updater/Md5.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace updater {
namespace {

// Four bytes hold the longest start that beginsLikeAProgram tests, "\x7FELF"; "#!" needs only two.
constexpr std::size_t kProgramMagicLength = 4;
// As the system creates programs: what the umask leaves of rwx for everyone.
constexpr mode_t kProgramMode = 0777;
// The maintainers' tool publishes no file beyond 2 GB; a body that goes on beyond that would
// only fill the disk.
constexpr std::uint64_t kMaxFileBytes = std::numeric_limits<std::int32_t>::max();

bool beginsLikeAProgram(std::string_view head) {
    return head.starts_with(
               "\x7F"
               "ELF") ||
           head.starts_with("#!");
}

}  // namespace

bool IsWellFormedFingerprint(std::string_view fingerprint) {
    // An MD5 digest is 128 bits, written as 32 hex digits; both letter cases are accepted.
    return fingerprint.size() == 32 &&
           std::all_of(fingerprint.begin(), fingerprint.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool HasFingerprint(std::string_view bytes, std::string_view fingerprint) {
    Md5 hash;
    hash.add(bytes.data(), bytes.size());
    return text::EqualsFoldingAtoZ(hash.hexDigest(), fingerprint);
}

bool DownloadFile(const std::string& address, const QString& target, HttpTimeouts timeouts,
                  const std::function<bool()>& stopped, const std::string& fingerprint) {
    files::FileReplacement replacement(target);
    if (!replacement.open()) {
        return false;
    }
    std::string head;
    std::uint64_t received = 0;
    Md5 hash;
    const auto sink = [&](const char* data, std::size_t size) {
        // The limit is tested as size > limit - received, which cannot overflow because received
        // never passes the limit. With 2147483000 received, 647 bytes are left, so a 1000-byte
        // chunk is refused.
        if ((stopped && stopped()) || size > kMaxFileBytes - received) {
            return false;
        }
        received += size;
        // The head may fill over several chunks: a 1-byte chunk, then a 3-byte one, completes it.
        if (head.size() < kProgramMagicLength) {
            head.append(data, std::min(size, kProgramMagicLength - head.size()));
        }
        if (!fingerprint.empty()) {
            hash.add(data, size);
        }
        return replacement.write(std::string_view(data, size));
    };
    if (HttpGet(address, sink, timeouts) != HttpOutcome::Ok) {
        return false;
    }
    // The comparison folds case, so an upper-case fingerprint from the index matches the
    // lower-case digest.
    if (!fingerprint.empty() && !text::EqualsFoldingAtoZ(hash.hexDigest(), fingerprint)) {
        return false;
    }
    if (beginsLikeAProgram(head)) {
        // With a umask of 022 this gives 0755.
        replacement.setNewFileMode(kProgramMode & ~platform::FileCreationMask());
    }
    return replacement.commit();
}

std::optional<std::string> DownloadBytes(const std::string& address, std::size_t maxBytes,
                                         HttpTimeouts timeouts,
                                         const std::function<bool()>& stopped) {
    std::string body;
    const auto sink = [&](const char* data, std::size_t size) {
        // This is the same overflow-free form as above. With maxBytes 0, any non-empty chunk is
        // refused.
        if ((stopped && stopped()) || size > maxBytes - body.size()) {
            return false;
        }
        body.append(data, size);
        return true;
    };
    if (HttpGet(address, sink, timeouts) != HttpOutcome::Ok) {
        return std::nullopt;
    }
    return body;
}

}  // namespace updater

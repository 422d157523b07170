#pragma once
// Downloading one address into one file. The body goes into a temporary file in the target's
// folder, which replaces the target only when the whole body has arrived after a successful
// answer; on any failure, and when the process dies meanwhile, the target stays as it was. A
// replaced file keeps its mode; a new file that begins like a program (the ELF magic or "#!")
// becomes executable. Blocking; for the worker thread.

#include "HttpClient.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

// True when `target` now holds the body. `stopped`, asked between pieces of the body, gives up
// the download when it returns true. With a `fingerprint` (32 hexadecimal digits, letters in
// either case) only a body of that MD5 digest is taken: one cut short or changed on the way
// leaves the target as it was. A body beyond 2^31 - 1 bytes is refused.
bool DownloadFile(const std::string& address, const QString& target, HttpTimeouts timeouts,
                  const std::function<bool()>& stopped = {}, const std::string& fingerprint = {});

// Whether an index fingerprint is 32 hexadecimal digits, letters in either case.
bool IsWellFormedFingerprint(std::string_view fingerprint);
// Whether the bytes have that MD5 digest, given as 32 hexadecimal digits in either case.
bool HasFingerprint(std::string_view bytes, std::string_view fingerprint);

// The body of an answer kept in memory, for small files that are checked before they are
// stored; nullopt on any failure and when the body would exceed maxBytes.
std::optional<std::string> DownloadBytes(const std::string& address, std::size_t maxBytes,
                                         HttpTimeouts timeouts,
                                         const std::function<bool()>& stopped = {});

}  // namespace updater

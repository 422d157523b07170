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

namespace updater {

// True when `target` now holds the body. `stopped`, asked between pieces of the body, gives up
// the download when it returns true.
bool DownloadFile(const std::string& address, const QString& target, HttpTimeouts timeouts,
                  const std::function<bool()>& stopped = {});

// The body of an answer kept in memory, for small files that are checked before they are
// stored; nullopt on any failure and when the body would exceed maxBytes.
std::optional<std::string> DownloadBytes(const std::string& address, std::size_t maxBytes,
                                         HttpTimeouts timeouts,
                                         const std::function<bool()>& stopped = {});

}  // namespace updater

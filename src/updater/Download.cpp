#include "Download.h"

#include "common/files/FileReplacement.h"

#include <algorithm>
#include <string_view>

namespace updater {
namespace {

constexpr std::size_t kProgramMagicLength = 4;
constexpr mode_t kProgramMode = 0755;

bool BeginsLikeAProgram(std::string_view head) {
    return head.starts_with(
               "\x7F"
               "ELF") ||
           head.starts_with("#!");
}

}  // namespace

bool DownloadFile(const std::string& address, const QString& target, HttpTimeouts timeouts,
                  const std::function<bool()>& stopped) {
    common::FileReplacement replacement(target);
    if (!replacement.open()) {
        return false;
    }
    std::string head;
    const auto sink = [&](const char* data, std::size_t size) {
        if (stopped && stopped()) {
            return false;
        }
        if (head.size() < kProgramMagicLength) {
            head.append(data, std::min(size, kProgramMagicLength - head.size()));
        }
        return replacement.write(std::string_view(data, size));
    };
    if (HttpGet(address, sink, timeouts) != HttpOutcome::Ok) {
        return false;
    }
    if (BeginsLikeAProgram(head)) {
        replacement.setNewFileMode(kProgramMode);
    }
    return replacement.commit();
}

std::optional<std::string> DownloadBytes(const std::string& address, std::size_t maxBytes,
                                         HttpTimeouts timeouts,
                                         const std::function<bool()>& stopped) {
    std::string body;
    const auto sink = [&](const char* data, std::size_t size) {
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

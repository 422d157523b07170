#include "IndexDownload.h"

#include "Download.h"
#include "ProgramEnd.h"
#include "ProgramFiles.h"
#include "common/files/FileReplacement.h"
#include "common/files/WholeFile.h"
#include "common/text/AnsiText.h"
#include "updater/IndexSignature.h"
#include "updater/PublicationStamp.h"

#include <optional>
#include <string>

namespace updater {
namespace {

// An index lists a program's files in a few lines each; its signature is four short lines.
constexpr std::size_t kMaxSignedIndexBytes = 16 * 1024 * 1024;
constexpr std::size_t kMaxSignatureBytes = 64 * 1024;

// The serial of the last index taken; 0 before the first.
std::int64_t keptSerial() {
    const std::optional<std::string> kept =
        files::ReadWholeFile(text::DiskPath(kKeptSignatureFile));
    const std::optional<std::string> comment = kept ? StatedTrustedComment(*kept) : std::nullopt;
    const std::optional<PublicationStamp> stamp =
        comment ? ParsePublicationStamp(*comment) : std::nullopt;
    return stamp ? stamp->serial : 0;
}

// The signature goes first: should the index not follow, the next run still refuses what is
// older than this one, and fetches the index again.
bool keepTogether(const std::string& index, const std::string& signature) {
    files::FileReplacement keptSignature(text::DiskPath(kKeptSignatureFile));
    files::FileReplacement keptIndex(text::DiskPath(kIndexFile));
    return keptSignature.open() && keptSignature.write(signature) && keptIndex.open() &&
           keptIndex.write(index) && keptSignature.prepare() && keptIndex.prepare() &&
           keptSignature.commit() && keptIndex.commit();
}

}  // namespace

bool ReceiveIndex(const Configuration& configuration, HttpTimeouts timeouts) {
    const std::string address = configuration.updateAddress() + "/" + kIndexFile;
    if (configuration.signingKey.empty()) {
        return DownloadFile(address, text::DiskPath(kIndexFile), timeouts, ProgramEnded);
    }
    const std::optional<std::string> index =
        DownloadBytes(address, kMaxSignedIndexBytes, timeouts, ProgramEnded);
    if (!index) {
        return false;
    }
    const std::optional<std::string> signature =
        DownloadBytes(address + ".minisig", kMaxSignatureBytes, timeouts, ProgramEnded);
    const std::optional<std::string> comment =
        signature ? VerifiedTrustedComment(configuration.signingKey, *signature, *index)
                  : std::nullopt;
    const std::optional<PublicationStamp> stamp =
        comment ? ParsePublicationStamp(*comment) : std::nullopt;
    // A genuine index of another software, or an older one of ours, would install its files.
    if (!stamp || stamp->folder != StampFor(configuration.folder, 0).folder ||
        stamp->serial < keptSerial()) {
        return false;
    }
    return keepTogether(*index, *signature);
}

}  // namespace updater

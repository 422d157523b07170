#include "UpdatePasses.h"

#include "Download.h"
#include "LocalFingerprints.h"
#include "ProgramEnd.h"
#include "SizeText.h"
#include "UpdaterWindow.h"
#include "common/files/FileReplacement.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "library/LibraryLock.h"
#include "updater/IndexNames.h"
#include "updater/IndexReader.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace updater {
namespace {

std::int32_t add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t subtract32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t multiply32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Records fingerprinted together in the first pass: enough to keep every processor busy, few
// enough that the names and fingerprints held stay small whatever the index holds.
constexpr std::size_t kRecordsAtOnce = 64;

IndexReader readerOf(QFile& file) {
    return IndexReader([&file](char* buffer, std::size_t capacity) {
        const qint64 got = file.read(buffer, static_cast<qint64>(capacity));
        return got > 0 ? static_cast<std::size_t>(got) : std::size_t{0};
    });
}

// A record is shown for as long as its file takes to fingerprint, often less than a frame: the
// worker does not wait for the labels.
void showRecord(const IndexRecord& record) {
    ui::PostText(kFileLabel, "Datei: " + BareFileName(record.name));
    ui::PostText(kSizeLabel, text::Ansi("Größe: ") + std::to_string(record.size) + " Bytes");
}

// A name list arrives whole, so that it replaces the old one only with the user's own names in it.
bool receive(const IndexRecord& record, const std::string& address, HttpTimeouts timeouts,
             bool indexSigned, const UserFiles& userFiles) {
    const std::string fingerprint = indexSigned ? record.fingerprint : std::string();
    if (!IsNameList(record.name)) {
        return DownloadFile(address, text::DiskPath(record.name), timeouts, ProgramEnded,
                            fingerprint);
    }
    const std::optional<std::string> list =
        DownloadBytes(address, kMaxNameListBytes, timeouts, ProgramEnded);
    if (!list || (!fingerprint.empty() && !HasFingerprint(*list, fingerprint))) {
        return false;
    }
    // The user's names are read and the merged list written as any change of the library is.
    const library::LibraryLock lock;
    return lock.mayWrite() &&
           files::ReplaceFile(text::DiskPath(record.name), userFiles.merged(record.name, *list));
}

}  // namespace

Changes CountChanges(const QString& indexPath, const UserFiles& userFiles) {
    Changes changes;
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return changes;
    }
    IndexReader reader = readerOf(file);
    std::vector<IndexRecord> records;
    do {
        records.clear();
        while (records.size() < kRecordsAtOnce) {
            std::optional<IndexRecord> record = reader.next();
            if (!record) {
                break;
            }
            records.push_back(std::move(*record));
        }
        const std::vector<std::string> local = LocalFingerprints(records, userFiles, showRecord);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (local[i] != records[i].fingerprint) {
                changes.total = add32(changes.total, records[i].size);
                changes.count = add32(changes.count, 1);
            }
        }
    } while (records.size() == kRecordsAtOnce);
    ui::SetText(kFileLabel, "Datei:");
    ui::SetText(kSizeLabel, text::Ansi("Größe:"));
    ui::SetProgressRange(kProgressBar, 0, changes.count);
    return changes;
}

DownloadOutcome DownloadChanges(const QString& indexPath, Changes changes,
                                const std::string& baseAddress, HttpTimeouts timeouts,
                                bool indexSigned, const UserFiles& userFiles,
                                Safekeeping& safekeeping) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::int32_t filesDone = 0;
    std::int32_t bytesDone = 0;
    IndexReader reader = readerOf(file);
    while (const std::optional<IndexRecord> record = reader.next()) {
        if (ProgramEnded()) {
            return {false, {}};
        }
        if (userFiles.fingerprint(record->name) == record->fingerprint) {
            continue;
        }
        showRecord(*record);
        ui::SetText(
            kRemainingLabel,
            "Verbleibende Dateien: " + std::to_string(subtract32(changes.count, filesDone)) + " (" +
                SizeText(subtract32(changes.total, bytesDone)) + ")");
        const DownloadOutcome failed{false, record->name};
        // A signed index vouches for each file through its fingerprint, so each must have one.
        if (!IsSafeIndexName(record->name) ||
            (indexSigned && !IsWellFormedFingerprint(record->fingerprint))) {
            return failed;
        }
        for (const std::string& folder : FoldersOfIndexName(record->name)) {
            QDir().mkdir(text::DiskPath(folder));  // an existing folder is no error
        }
        if (userFiles.changedByUser(record->name) && !safekeeping.keep(record->name)) {
            return {.complete = false, .failedName = record->name, .notKeptAside = true};
        }
        if (!receive(*record, baseAddress + "/" + EncodeIndexName(record->name), timeouts,
                     indexSigned, userFiles)) {
            return failed;
        }
        const int position = ui::ProgressValue(kProgressBar) + 1;
        ui::SetProgressValue(kProgressBar, position);
        if (changes.count != 0) {
            ui::SetText(kPercentLabel,
                        std::to_string(multiply32(position, 100) / changes.count) + " %");
        }
        filesDone = add32(filesDone, 1);
        bytesDone = add32(bytesDone, record->size);
    }
    return {};
}

}  // namespace updater

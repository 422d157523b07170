#include "UpdatePasses.h"

#include "Download.h"
#include "LocalFingerprints.h"
#include "ProgramEnd.h"
#include "ProgramFiles.h"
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

#include <algorithm>
#include <climits>
#include <vector>

namespace updater {
namespace {

// Sums of hostile sizes wrap instead of overflowing.
std::int64_t add64(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t subtract64(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// Records fingerprinted together in the first pass: enough to keep every processor busy, few
// enough that the names and fingerprints held stay small whatever the index holds.
constexpr std::size_t kRecordsAtOnce = 64;

// The updater's own files are never replaced, so they never count as changed.
bool isUpdatersOwn(const IndexRecord& record) {
    return IsSafeIndexName(record.name) && IsUpdatersOwnFile(record.name);
}

// Whether the file of a changed record may be written at all.
bool mayReceive(const IndexRecord& record) {
    return IsSafeIndexName(record.name) && IsWellFormedFingerprint(record.fingerprint) &&
           StaysInProgramDirectory(record.name);
}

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
// Either is taken only as its record's fingerprint says.
bool receive(const IndexRecord& record, const std::string& address, HttpTimeouts timeouts,
             const UserFiles& userFiles) {
    if (!IsNameList(record.name)) {
        return DownloadFile(address, text::DiskPath(record.name), timeouts, ProgramEnded,
                            record.fingerprint);
    }
    const std::optional<std::string> list =
        DownloadBytes(address, kMaxNameListBytes, timeouts, ProgramEnded);
    if (!list || !HasFingerprint(*list, record.fingerprint)) {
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
            // The updater's own files are resolved on disk, which costs more than the comparison.
            if (local[i] != records[i].fingerprint && !isUpdatersOwn(records[i])) {
                changes.total = add64(changes.total, records[i].size);
                ++changes.count;
            }
        }
    } while (records.size() == kRecordsAtOnce);
    ui::SetText(kFileLabel, "Datei:");
    ui::SetText(kSizeLabel, text::Ansi("Größe:"));
    ui::SetProgressRange(kProgressBar, 0,
                         static_cast<int>(std::min<std::int64_t>(changes.count, INT_MAX)));
    return changes;
}

DownloadOutcome DownloadChanges(const QString& indexPath, Changes changes,
                                const std::string& baseAddress, HttpTimeouts timeouts,
                                const UserFiles& userFiles, Safekeeping& safekeeping) {
    QFile file(indexPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::int64_t filesDone = 0;
    std::int64_t bytesDone = 0;
    IndexReader reader = readerOf(file);
    while (const std::optional<IndexRecord> record = reader.next()) {
        if (ProgramEnded()) {
            return {false, {}};
        }
        if (isUpdatersOwn(*record) || userFiles.fingerprint(record->name) == record->fingerprint) {
            continue;
        }
        showRecord(*record);
        ui::SetText(kRemainingLabel,
                    "Verbleibende Dateien: " + std::to_string(changes.count - filesDone) + " (" +
                        SizeText(subtract64(changes.total, bytesDone)) + ")");
        const DownloadOutcome failed{false, record->name};
        if (!mayReceive(*record)) {
            return failed;
        }
        for (const std::string& folder : FoldersOfIndexName(record->name)) {
            QDir().mkdir(text::DiskPath(folder));  // an existing folder is no error
        }
        if (userFiles.changedByUser(record->name) && !safekeeping.keep(record->name)) {
            return {.complete = false, .failedName = record->name, .notKeptAside = true};
        }
        if (!receive(*record, baseAddress + "/" + EncodeIndexName(record->name), timeouts,
                     userFiles)) {
            return failed;
        }
        const int position = ui::ProgressValue(kProgressBar) + 1;
        ui::SetProgressValue(kProgressBar, position);
        if (changes.count != 0) {
            ui::SetText(kPercentLabel,
                        std::to_string(std::int64_t{position} * 100 / changes.count) + " %");
        }
        ++filesDone;
        bytesDone = add64(bytesDone, record->size);
    }
    return {};
}

}  // namespace updater

#pragma once
// The two passes of an update over the index file: counting the changed files, then downloading
// them into the program directory. Both show their progress in labels 17 to 21 and the progress
// bar of the updater's window. Blocking; for the worker thread.

#include "HttpClient.h"
#include "updater/Safekeeping.h"
#include "updater/UserFiles.h"

#include <QString>

#include <cstdint>
#include <string>

namespace updater {

// A record is changed when its fingerprint differs from its local file's; the updater's own
// files (IsUpdatersOwnFile) never are. The counters are 64-bit, so that sizes past 2 GB and
// totals past 4 GB count as they are.
struct Changes {
    std::int64_t count = 0;  // changed records
    std::int64_t total = 0;  // the sum of their index sizes
};

// The first pass: each record shown in labels 17 and 18 while its local file is fingerprinted
// (as userFiles compares it); at the end the labels return to their captions and the bar's
// maximum becomes the count. An index that cannot be opened counts nothing and changes nothing.
Changes CountChanges(const QString& indexPath, const UserFiles& userFiles);

struct DownloadOutcome {
    bool complete = true;
    std::string failedName;     // as the index gives it, when not complete
    bool notKeptAside = false;  // the user's version of that file could not be kept aside
};

// The second pass: each changed record is shown in labels 17 to 19, its folders are created and
// it is downloaded from baseAddress + "/" + its encoded name; each success moves the bar and
// label 21 on. A file the user changed is first kept aside; a name list is received whole and
// written with the user's own names in it. A file is taken only with its record's fingerprint.
// Stops at the first file that is not received or not as listed, whose fingerprint is not 32
// hexadecimal digits, that is not kept aside, whose name would leave the program directory
// (also through a link), and when the program has ended.
DownloadOutcome DownloadChanges(const QString& indexPath, Changes changes,
                                const std::string& baseAddress, HttpTimeouts timeouts,
                                const UserFiles& userFiles, Safekeeping& safekeeping);

}  // namespace updater

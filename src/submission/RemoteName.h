#pragma once
// The name under which the server stores a submission, made from the local date and time when
// the transfer starts. Any thread.

#include <QDateTime>

#include <functional>
#include <string>

namespace submission {

// Day, month, four-digit year, hour (00-23), minute and second, every field but the year
// zero-padded to two digits, without separators, then ".pb": 09122011070503.pb.
std::string RemoteFileName(const QDateTime& localTime);

using UploadClock = std::function<QDateTime()>;
// The clock uploads take their names from: the local date and time, or the one a test has set.
UploadClock CurrentUploadClock();
// Replaces the clock for tests; an empty function restores the real one.
void SetUploadClockForTests(UploadClock clock);

}  // namespace submission

#pragma once
// The name under which the server stores a submission, made from the local date and time when
// the transfer starts. Any thread.

#include <QDateTime>

#include <string>

namespace submission {

// Day, month, four-digit year, hour (00-23), minute and second, every field but the year
// zero-padded to two digits, without separators, then ".pb": 09122011070503.pb.
std::string RemoteFileName(const QDateTime& localTime);

}  // namespace submission

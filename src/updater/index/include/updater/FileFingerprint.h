#pragma once
// The local fingerprint of a program file: the MD5 digest of all its bytes as 32 lower-case
// hexadecimal digits. The file is read in pieces, never whole. Any thread.

#include <QString>

#include <string>

namespace updater {

// "" when the path is not a regular file that can be read to its end (missing, a folder, a
// device or a pipe, unreadable); "" differs from every well-formed fingerprint of the index.
std::string FileFingerprint(const QString& diskPath);

}  // namespace updater

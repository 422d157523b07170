#pragma once
// The MIME type text/x-purebasic for *.pb, as a desktop with PureBasic installed knows it.

#include <QString>

namespace testsupport {

// Writes the type's package below `mimeFolder` (a "mime" folder of an XDG data directory) and
// compiles that folder's database. False when either fails.
bool InstallPureBasicMimeType(const QString& mimeFolder);

}  // namespace testsupport

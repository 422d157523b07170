/*
 * Builds the server's file name by formatting the local time.
 */
#include "RemoteName.h"

namespace submission {

std::string RemoteFileName(const QDateTime& localTime) {
    return localTime.toString(QStringLiteral("ddMMyyyyHHmmss")).toStdString() + ".pb";
}

}  // namespace submission

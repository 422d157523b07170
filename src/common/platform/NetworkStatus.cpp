/*
 * Reports whether the network looks connected; when no Qt backend loads, the answer is yes.
 */
#include "common/platform/NetworkStatus.h"

#include <QNetworkInformation>

namespace platform {

bool IsNetworkConnected() {
    if (!QNetworkInformation::loadDefaultBackend()) {
        return true;
    }
    return QNetworkInformation::instance()->reachability() !=
           QNetworkInformation::Reachability::Disconnected;
}

}  // namespace platform

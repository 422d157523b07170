#include "common/platform/NetworkStatus.h"

#include <QNetworkInformation>

namespace common {

bool IsNetworkConnected() {
    if (!QNetworkInformation::loadDefaultBackend()) {
        return true;
    }
    return QNetworkInformation::instance()->reachability() !=
           QNetworkInformation::Reachability::Disconnected;
}

}  // namespace common

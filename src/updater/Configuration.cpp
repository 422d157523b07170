#include "Configuration.h"

#include "common/ini/IniFile.h"

namespace updater {

bool Configuration::isComplete() const {
    return !software.empty() && !server.empty() && !folder.empty();
}

Configuration ReadConfiguration() {
    Configuration configuration;
    ini::IniFile file;
    if (!file.open("Konfiguration.ini")) {
        return configuration;
    }
    file.selectGroup("Konfiguration");
    configuration.software = file.readText("Software", "");
    configuration.server = file.readText("Server", "");
    configuration.folder = file.readText("Verzeichnis", "");
    configuration.signingKey = file.readText("Signaturschluessel", "");
    file.close();
    return configuration;
}

}  // namespace updater

/*
 * Reads the updater's four settings from the INI file's "Konfiguration" group, checks that they
 * are workable, and builds the server address of the update folder. None of the values is changed
 * after reading.
 */
#include "Configuration.h"

#include "ProgramFiles.h"
#include "common/ini/IniFile.h"
#include "common/text/AnsiText.h"
#include "updater/IndexNames.h"
#include "updater/IndexSignature.h"

#include <string_view>

namespace updater {
namespace {

constexpr std::string_view kHttpScheme = "http://";

}  // namespace

bool Configuration::isUsable() const {
    return !software.empty() && !server.empty() && !folder.empty() &&
           text::EqualsFoldingAtoZ(std::string_view(server).substr(0, kHttpScheme.size()),
                                   kHttpScheme) &&
           (signingKey.empty() || IsMinisignPublicKey(signingKey));
}

std::string Configuration::updateAddress() const {
    return server + "/vedezorevavaze/" + EncodeIndexName(folder);
}

Configuration ReadConfiguration() {
    Configuration configuration;
    ini::IniFile file;
    if (!file.open(kConfigurationFile)) {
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

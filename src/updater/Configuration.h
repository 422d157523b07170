#pragma once
// The updater's configuration, "Konfiguration.ini" in the program directory, group
// "Konfiguration". GUI thread (IniFile); the values are read-only once the worker runs.

#include <string>

namespace updater {

struct Configuration {
    std::string software;  // names the software; only checked for being there
    std::string server;    // base address of the update server, "http://host[:port]"
    std::string folder;    // "Verzeichnis": the server folder below "/vedezorevavaze/"
    // "Signaturschluessel", optional: a minisign public key; with it only a signed index is
    // accepted.
    std::string signingKey;

    // Whether the three required values (software, server, folder) are there, not empty.
    bool isComplete() const;
};

// Reads the values from Konfiguration.ini in the current directory; a missing file,
// group or key leaves its values empty. The file is never written.
Configuration ReadConfiguration();

}  // namespace updater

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

    // Whether the updater can work with the values: the three required ones (software, server,
    // folder) are there, the server is addressed by "http://" (the only protocol the updater
    // speaks, so an "https://" server could never be reached), and a signing key, if given, is
    // one.
    bool isUsable() const;
    // The address of the update folder: Server + "/vedezorevavaze/" + Verzeichnis, the folder
    // percent-encoded as the index's names are, so that blanks and umlauts reach the server.
    std::string updateAddress() const;
};

// Reads the values from Konfiguration.ini in the current directory; a missing file,
// group or key leaves its values empty. The file is never written.
Configuration ReadConfiguration();

}  // namespace updater

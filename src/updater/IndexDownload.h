#pragma once
// Fetching the server's index into "Index.ini" of the program directory. Blocking; for the
// worker thread.

#include "Configuration.h"
#include "HttpClient.h"

namespace updater {

// Downloads the index from the update folder; true once "Index.ini" holds it. Without a signing
// key any index the server sends is taken. With one, the index is taken only together with its
// signature ("Index.ini.minisig" beside it), which must verify and whose trusted comment
// (PublicationStamp) must name the configured folder and a serial not below the one of the
// signature kept from the last index taken; the signature is then kept beside the index. An
// index that is not taken leaves both files as they were.
bool ReceiveIndex(const Configuration& configuration, HttpTimeouts timeouts);

}  // namespace updater

#pragma once
// Checks the minisign signature of a downloaded update index, so that only an index made by the
// holder of the configured key is accepted. Works on whole texts in memory; callable from any
// thread.

#include <string_view>

namespace updater {

// True when `signatureFile` (the text of a .minisig file) signs `data`, and its trusted comment,
// with the key `publicKeyBase64` (the second line of a minisign .pub file). Signatures over the
// data itself ("Ed") and over its BLAKE2b-512 hash ("ED") are both accepted. Anything
// malformed, a foreign key id or an unknown algorithm is false.
bool VerifyMinisignSignature(std::string_view publicKeyBase64, std::string_view signatureFile,
                             std::string_view data);

}  // namespace updater

#pragma once
// Checks the minisign signature of a downloaded update index, so that only an index made by the
// holder of the configured key is accepted. Works on whole texts in memory; callable from any
// thread.

#include <optional>
#include <string>
#include <string_view>

namespace updater {

// Whether the text is a minisign public key as Konfiguration.ini holds it: the second line of a
// minisign .pub file, the base64 of an Ed25519 key with its algorithm "Ed" and key id.
bool IsMinisignPublicKey(std::string_view publicKeyBase64);

// The trusted comment of `signatureFile` (the text of a .minisig file) when the file signs
// `data`, and that comment, with the key `publicKeyBase64`; nullopt otherwise. Signatures over
// the data itself ("Ed") and over its BLAKE2b-512 hash ("ED") are both accepted. Anything
// malformed, a foreign key id or an unknown algorithm is nullopt.
std::optional<std::string> VerifiedTrustedComment(std::string_view publicKeyBase64,
                                                  std::string_view signatureFile,
                                                  std::string_view data);

// Whether VerifiedTrustedComment finds the signature good.
bool VerifyMinisignSignature(std::string_view publicKeyBase64, std::string_view signatureFile,
                             std::string_view data);

// The trusted comment as a .minisig file states it, checked or not; nullopt when the file has no
// such line in its place.
std::optional<std::string> StatedTrustedComment(std::string_view signatureFile);

}  // namespace updater

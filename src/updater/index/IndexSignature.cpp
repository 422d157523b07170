/*
 * Checks minisign signatures with libsodium. The public key decodes to algorithm "Ed", an 8-byte
 * key id and an Ed25519 key. The second line of a signature file decodes to algorithm, key id and
 * data signature, and the fourth line decodes to the global signature. VerifiedTrustedComment
 * checks the key id, then the data signature over the data, then the global signature over
 * signature and trusted comment, and returns the comment only if all three hold.
 * StatedTrustedComment reads the comment without checking any signature.
 */
#include "updater/IndexSignature.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace updater {
namespace {

constexpr std::size_t kAlgorithmSize = 2;
constexpr std::size_t kKeyIdSize = 8;
constexpr std::size_t kKeyIdOffset = kAlgorithmSize;
constexpr std::size_t kPayloadOffset = kAlgorithmSize + kKeyIdSize;
constexpr std::size_t kPrehashSize = crypto_generichash_BYTES_MAX;  // BLAKE2b-512

// Key file line: algorithm "Ed", key id, Ed25519 public key.
using PublicKey = std::array<unsigned char, kPayloadOffset + crypto_sign_PUBLICKEYBYTES>;
// Signature line: algorithm "Ed" or "ED", key id, Ed25519 signature.
using DataSignature = std::array<unsigned char, kPayloadOffset + crypto_sign_BYTES>;
using GlobalSignature = std::array<unsigned char, crypto_sign_BYTES>;

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// Standard base64 with padding that decodes to exactly the size of `out`, and nothing else.
template <std::size_t N>
bool decodeExactly(std::string_view text, std::array<unsigned char, N>& out) {
    // For example, a 74-byte DataSignature decodes from 100 base64 characters. Text that decodes
    // to fewer bytes fails on the length, text that would need more fails in sodium_base642bin,
    // and no character is ignored, so whitespace inside also fails.
    std::size_t length = 0;
    return !text.empty() &&
           sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length,
                             nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
           length == out.size();
}

// Takes the next line off `rest`, without its "\n" or "\r\n". False when nothing is left.
bool takeLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) {
        return false;
    }
    // For example, "a\r\nb" gives "a" and then "b", and the last line needs no "\n".
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return true;
}

const unsigned char* bytes(std::string_view text) {
    static constexpr unsigned char kNothing = 0;
    // Empty text gives the address of a zero byte instead of data(), so libsodium and insert never
    // get a null pointer. The size passed with it is 0, so the byte is never read.
    return text.empty() ? &kNothing : reinterpret_cast<const unsigned char*>(text.data());
}

bool verifyDataSignature(const DataSignature& signature, const unsigned char* key,
                         std::string_view data) {
    const unsigned char* value = signature.data() + kPayloadOffset;
    // The first two bytes pick the mode. "Ed" signs the data itself, "ED" signs its 64-byte
    // BLAKE2b hash, computed here without a key, and any other pair fails.
    if (signature[0] == 'E' && signature[1] == 'd') {
        return crypto_sign_verify_detached(value, bytes(data), data.size(), key) == 0;
    }
    if (signature[0] == 'E' && signature[1] == 'D') {
        std::array<unsigned char, kPrehashSize> hash{};
        return crypto_generichash(hash.data(), hash.size(), bytes(data), data.size(), nullptr, 0) ==
                   0 &&
               crypto_sign_verify_detached(value, hash.data(), hash.size(), key) == 0;
    }
    return false;
}

// The four lines of a .minisig file.
struct SignatureLines {
    std::string_view untrusted;
    std::string_view signature;
    std::string_view trusted;
    std::string_view global;
};

std::optional<SignatureLines> splitSignatureFile(std::string_view signatureFile) {
    std::string_view rest = signatureFile;
    SignatureLines lines;
    // Only the first four lines are read, and anything after them is ignored. The first and third
    // lines must start with their prefixes, and fewer than four lines fail.
    if (!takeLine(rest, lines.untrusted) || !takeLine(rest, lines.signature) ||
        !takeLine(rest, lines.trusted) || !takeLine(rest, lines.global) ||
        !lines.untrusted.starts_with(kUntrustedPrefix) ||
        !lines.trusted.starts_with(kTrustedPrefix)) {
        return std::nullopt;
    }
    return lines;
}

std::optional<PublicKey> decodePublicKey(std::string_view publicKeyBase64) {
    PublicKey publicKey{};
    // Besides decoding to exactly 42 bytes, the key must name algorithm "Ed", because "ED" is a
    // signature mode only.
    if (!decodeExactly(publicKeyBase64, publicKey) || publicKey[0] != 'E' || publicKey[1] != 'd') {
        return std::nullopt;
    }
    return publicKey;
}

}  // namespace

bool IsMinisignPublicKey(std::string_view publicKeyBase64) {
    return decodePublicKey(publicKeyBase64).has_value();
}

std::optional<std::string> VerifiedTrustedComment(std::string_view publicKeyBase64,
                                                  std::string_view signatureFile,
                                                  std::string_view data) {
    // Negative only on failure; repeated calls after a successful start return 1 and pass.
    if (sodium_init() < 0) {
        return std::nullopt;
    }
    const std::optional<PublicKey> publicKey = decodePublicKey(publicKeyBase64);
    const std::optional<SignatureLines> lines = splitSignatureFile(signatureFile);
    if (!publicKey || !lines) {
        return std::nullopt;
    }
    DataSignature signature{};
    GlobalSignature globalSignature{};
    if (!decodeExactly(lines->signature, signature) ||
        !decodeExactly(lines->global, globalSignature)) {
        return std::nullopt;
    }
    const auto keyId = signature.begin() + kKeyIdOffset;
    // A signature made under another key id fails here, before any signature is checked.
    if (!std::equal(keyId, keyId + kKeyIdSize, publicKey->begin() + kKeyIdOffset)) {
        return std::nullopt;
    }
    const unsigned char* key = publicKey->data() + kPayloadOffset;
    if (!verifyDataSignature(signature, key, data)) {
        return std::nullopt;
    }
    // The global signature binds the trusted comment to the data signature.
    const std::string_view trustedComment = lines->trusted.substr(kTrustedPrefix.size());
    // Only the 64 signature bytes after the algorithm and key id, followed by the comment's bytes,
    // form the message the global signature covers.
    std::vector<unsigned char> signedComment(signature.begin() + kPayloadOffset, signature.end());
    signedComment.insert(signedComment.end(), bytes(trustedComment),
                         bytes(trustedComment) + trustedComment.size());
    if (crypto_sign_verify_detached(globalSignature.data(), signedComment.data(),
                                    signedComment.size(), key) != 0) {
        return std::nullopt;
    }
    return std::string(trustedComment);
}

bool VerifyMinisignSignature(std::string_view publicKeyBase64, std::string_view signatureFile,
                             std::string_view data) {
    return VerifiedTrustedComment(publicKeyBase64, signatureFile, data).has_value();
}

std::optional<std::string> StatedTrustedComment(std::string_view signatureFile) {
    const std::optional<SignatureLines> lines = splitSignatureFile(signatureFile);
    if (!lines) {
        return std::nullopt;
    }
    return std::string(lines->trusted.substr(kTrustedPrefix.size()));
}

}  // namespace updater

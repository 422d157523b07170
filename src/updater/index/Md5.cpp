/*
 * Computes an MD5 digest through OpenSSL's EVP interface. The constructor starts a context with
 * the algorithm, which is fetched only once, add feeds in bytes, and hexDigest finishes the digest
 * as hexadecimal text. m_ready turns false at the first failure and after the digest, so later
 * calls to add do nothing and hexDigest returns "".
 */
#include "updater/Md5.h"

#include <openssl/evp.h>

namespace updater {
namespace {

// Looked up once: each implicit lookup by EVP_md5() searches OpenSSL's providers again.
const EVP_MD* md5Algorithm() {
    static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return algorithm;
}

}  // namespace

Md5::Md5() : m_context(EVP_MD_CTX_new()) {
    m_ready = m_context != nullptr && md5Algorithm() != nullptr &&
              EVP_DigestInit_ex(m_context, md5Algorithm(), nullptr) == 1;
}

Md5::~Md5() {
    EVP_MD_CTX_free(m_context);
}

void Md5::add(const char* data, std::size_t size) {
    m_ready = m_ready && EVP_DigestUpdate(m_context, data, size) == 1;
}

std::string Md5::hexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!m_ready || EVP_DigestFinal_ex(m_context, digest, &length) != 1) {
        return {};
    }
    // The context is finished now; a second hexDigest returns "" instead of finishing it again.
    m_ready = false;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first: byte 0xA5 gives "a5".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace updater

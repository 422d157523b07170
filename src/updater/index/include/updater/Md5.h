#pragma once
// MD5 digests (RFC 1321) through OpenSSL's libcrypto, whose assembler core is faster than a
// plain C one by a good part. One object per digest and thread; any thread.

#include <cstddef>
#include <string>

struct evp_md_ctx_st;

namespace updater {

class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void add(const char* data, std::size_t size);
    // The digest of everything added, as 32 lower-case hexadecimal digits, byte 0 first; ""
    // when libcrypto offers no MD5 (a system that allows only FIPS algorithms), which matches
    // no fingerprint. Ends the digest: nothing may be added afterwards.
    std::string hexDigest();

private:
    evp_md_ctx_st* m_context;
    bool m_ready = false;
};

}  // namespace updater

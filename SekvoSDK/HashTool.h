#pragma once
// Digests and HMACs over input streams (read in 1024-byte pieces), and the
// incremental MD5 of the sign-and-encrypt job. Stream digests and the
// incremental MD5 give Base64 text; HMACs and md532BitLower give lower-case hex.
#include <cstdint>
#include <mutex>
#include <string>

#include "SekvoSDK/InputStream.h"

typedef struct evp_md_ctx_st EVP_MD_CTX;

class HashTool {
public:
    static HashTool& sharedHashTool();

    // One incremental MD5 for the process: md5Init, updates, md5Final.
    void md5Init();
    void md5UpdateWithBufferLength(const std::uint8_t* bytes, std::uint64_t length);
    std::string md5Final();

    // Each opens the stream and closes it before returning. A read error stops
    // the reading: the digest is then of the bytes read before it.
    static std::string md5WithInputStream(sekvo::InputStream& stream);
    static std::string sha1WithInputStream(sekvo::InputStream& stream);
    static std::string sha256WithInputStream(sekvo::InputStream& stream);

    // Of the lower-case hex MD5 of `text` (up to its first NUL): skip `fromIndex`
    // characters, then keep `toIndex` characters.
    static std::string md532BitLowerFromIndexToIndex(const std::string& text, std::uint64_t fromIndex,
                                                     std::uint64_t toIndex);

    static std::string hmacMd5WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key);
    static std::string hmacSha1WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key);
    static std::string hmacSha256WithInputStreamWiehKey(sekvo::InputStream& stream, const std::string& key);

private:
    HashTool();
    std::mutex mutex_;
    EVP_MD_CTX* hashObject_ = nullptr;
};

#pragma once
// OpenSSL's MD5 of a file over 4 KiB reads, as the cloud client digests a
// file: the raw side of the benchmarks that digest.
#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace cloudbench {

inline std::array<unsigned char, 16> rawMd5OfFile(const std::filesystem::path& file) {
    std::array<unsigned char, 16> digest{};
    std::ifstream in(file, std::ios::binary);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        EVP_DigestUpdate(ctx, buffer, static_cast<std::size_t>(in.gcount()));
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest.data(), &length);
    EVP_MD_CTX_free(ctx);
    return digest;
}

}  // namespace cloudbench

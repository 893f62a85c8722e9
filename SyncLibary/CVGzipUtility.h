#pragma once
// Gzip of request bodies and gunzip of replies (zlib): compression writes a
// gzip wrapper into one buffer of 1.01 × the input + 12 bytes that never
// grows; decompression takes gzip or zlib data and grows its buffer by half
// the input at a time.
#include <optional>

#include "platform/foundation/Bytes.h"

class CVGzipUtility {
public:
    // Nothing for empty input or a zlib error (the error is logged).
    static std::optional<platform::Bytes> cv_gzipData(const platform::Bytes& data);
    // Empty input comes back unchanged; anything that is not complete gzip or
    // zlib data, or that inflates past the bound of a reply read into memory
    // ("net.max_reply_bytes"), gives nothing.
    static std::optional<platform::Bytes> cv_ungzipData(const platform::Bytes& data);
};

#pragma once
// Output streams: to a growing memory buffer, to a buffer of fixed capacity or
// to a file. A write returns the count taken (possibly fewer than offered), 0
// when a fixed buffer is full and -1 when the stream is not open or failed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "SekvoSDK/InputStream.h"

namespace sekvo {

class OutputStream : public Stream {
public:

    static std::shared_ptr<OutputStream> toMemory();
    static std::shared_ptr<OutputStream> toBuffer(std::size_t capacity);
    static std::shared_ptr<OutputStream> toFile(const std::filesystem::path& path, bool append = false);

    long write(const std::uint8_t* bytes, std::size_t length);

    // Writes all of `bytes`, call after call; false as soon as one write takes
    // nothing, so a piece is either written whole or the caller fails.
    bool writeFully(const std::uint8_t* bytes, std::size_t length);
    bool writeFully(const platform::Bytes& bytes) { return writeFully(bytes.data(), bytes.size()); }
    bool writeFully(std::string_view text) {
        return writeFully(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

    // What a memory or buffer stream holds; empty for a file stream.
    virtual platform::Bytes data() const { return {}; }

protected:
    virtual long writeSome(const std::uint8_t* bytes, std::size_t length) = 0;
};

}  // namespace sekvo

#pragma once
// Upload bodies that may start part-way into a file.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/foundation/Bytes.h"

// A readable body: from memory, or read from a file as it goes.
class FXInputStream {
public:
    static std::shared_ptr<FXInputStream> withBytes(platform::Bytes bytes);
    static std::shared_ptr<FXInputStream> withFile(const std::string& path);  // nothing when unreadable
    ~FXInputStream();
    FXInputStream(const FXInputStream&) = delete;
    FXInputStream& operator=(const FXInputStream&) = delete;

    // Bytes read into `buffer`; 0 at the end.
    std::size_t read(void* buffer, std::size_t length);
    bool hasBytesAvailable() const;
    std::uint64_t length() const { return length_; }
    platform::Bytes readAll();

private:
    FXInputStream() = default;
    platform::Bytes bytes_;
    std::size_t at_ = 0;
    std::FILE* file_ = nullptr;
    std::uint64_t length_ = 0;
    std::uint64_t consumed_ = 0;
};

struct NSInputStreamAdditions {
    // With a partial upload size the file is read whole and the stream
    // delivers its bytes from that offset (nothing when it lies beyond the
    // end); with 0 the file is read from the start. Nothing when the file
    // cannot be read.
    static std::shared_ptr<FXInputStream> inputStreamWithFileAtPathRequest(const std::string& path,
                                                                          std::uint64_t partialUploadSize);
};

#include "FXCore/X/Additions/NSInputStreamAdditions.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/foundation/Files.h"

std::shared_ptr<FXInputStream> FXInputStream::withBytes(platform::Bytes bytes) {
    std::shared_ptr<FXInputStream> stream(new FXInputStream());
    stream->length_ = bytes.size();
    stream->bytes_ = std::move(bytes);
    return stream;
}

std::shared_ptr<FXInputStream> FXInputStream::withFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    std::shared_ptr<FXInputStream> stream(new FXInputStream());
    stream->file_ = file;
    stream->length_ = std::filesystem::file_size(path, ec);
    return stream;
}

FXInputStream::~FXInputStream() {
    if (file_) std::fclose(file_);
}

std::size_t FXInputStream::read(void* buffer, std::size_t length) {
    std::size_t n = 0;
    if (file_) {
        n = std::fread(buffer, 1, length, file_);
    } else {
        n = std::min(length, bytes_.size() - at_);
        if (n) std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
    }
    consumed_ += n;
    return n;
}

bool FXInputStream::hasBytesAvailable() const { return consumed_ < length_; }

platform::Bytes FXInputStream::readAll() {
    platform::Bytes all;
    unsigned char chunk[65536];
    for (std::size_t n; (n = read(chunk, sizeof chunk)) > 0;) all.insert(all.end(), chunk, chunk + n);
    return all;
}

std::shared_ptr<FXInputStream> NSInputStreamAdditions::inputStreamWithFileAtPathRequest(
    const std::string& path, std::uint64_t partialUploadSize) {
    if (partialUploadSize == 0) return FXInputStream::withFile(path);
    auto whole = platform::Files::read(path);
    if (!whole) return nullptr;
    if (partialUploadSize >= whole->size()) return FXInputStream::withBytes({});
    return FXInputStream::withBytes(platform::Bytes(whole->begin() + static_cast<std::ptrdiff_t>(partialUploadSize),
                                                    whole->end()));
}

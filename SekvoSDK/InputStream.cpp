/*
 * Gives memory and files one reading interface with a small state machine: NotOpen, Open, then
 * AtEnd, Closed or Error. The public read checks the state, calls the source's readSome and turns
 * its count into the next state. An error stays visible after closing.
 */
#include "SekvoSDK/InputStream.h"

#include <cerrno>
#include <cstring>

namespace sekvo {

void Stream::open() {
    if (status_ == StreamStatus::NotOpen) status_ = StreamStatus::Open;
}

void Stream::close() {
    // A failed stream keeps its Error status, so the failure can still be seen after the reader
    // has closed it.
    if (status_ != StreamStatus::Error) status_ = StreamStatus::Closed;
}

void Stream::fail(platform::Error error) {
    error_ = std::move(error);
    status_ = StreamStatus::Error;
}

int Stream::checkUsable() {
    if (status_ == StreamStatus::AtEnd) return 0;
    if (status_ == StreamStatus::Open) return 1;
    // The first error is kept. A read after close notes EBADF and moves the stream to Error.
    if (!error_) fail({kDomain, EBADF, "the stream is not open"});
    return -1;
}

std::optional<platform::Error> StreamFile::open() {
    file_ = std::fopen(path_.c_str(), mode_);
    if (!file_) return platform::Error{"SekvoStreamErrorDomain", errno, "cannot open " + path_.string()};
    return std::nullopt;
}

void StreamFile::close() {
    if (file_) std::fclose(file_);
    // Cleared so that the destructor's close does not close the same file twice.
    file_ = nullptr;
}

namespace {

class DataInputStream final : public InputStream {
public:
    explicit DataInputStream(platform::Bytes data) : data_(std::move(data)) {}

protected:
    long readSome(std::uint8_t* buffer, std::size_t max) override {
        // offset_ never passes the size, so the subtraction cannot wrap. With 10 bytes and offset
        // 8, a read of 1024 gives 2, and the next gives 0.
        std::size_t n = std::min(max, data_.size() - offset_);
        if (n) std::memcpy(buffer, data_.data() + offset_, n);
        offset_ += n;
        return static_cast<long>(n);
    }

private:
    platform::Bytes data_;
    std::size_t offset_ = 0;
};

class FileInputStream final : public FileBacked<InputStream> {
public:
    explicit FileInputStream(std::filesystem::path path) : FileBacked(std::move(path), "rb") {}

protected:
    long readSome(std::uint8_t* buffer, std::size_t max) override {
        std::size_t n = std::fread(buffer, 1, max, file_.get());
        // Bytes read before an error are still handed over; -1 is returned only when there are
        // none.
        if (n == 0 && std::ferror(file_.get())) return -1;
        return static_cast<long>(n);
    }
};

}  // namespace

std::shared_ptr<InputStream> InputStream::withData(platform::Bytes data) {
    return std::make_shared<DataInputStream>(std::move(data));
}

std::shared_ptr<InputStream> InputStream::withFile(const std::filesystem::path& path) {
    return std::make_shared<FileInputStream>(path);
}

long InputStream::read(std::uint8_t* buffer, std::size_t max) {
    if (int usable = checkUsable(); usable < 1) return usable;
    long n = readSome(buffer, max);
    if (n < 0) {
        if (!error_) fail({kDomain, EIO, "read failed"});
        status_ = StreamStatus::Error;
        return -1;
    }
    // Asking for zero bytes also gives 0, but that does not mean the end.
    if (n == 0 && max > 0) status_ = StreamStatus::AtEnd;
    return n;
}

// The stream must be open already, and it is left unclosed. Bytes gathered before a failure are
// dropped, so a result is never partial.
std::optional<platform::Bytes> readAll(InputStream& stream) {
    platform::Bytes all;
    std::uint8_t buffer[4096];
    for (;;) {
        long n = stream.read(buffer, sizeof buffer);
        if (n < 0) return std::nullopt;
        if (n == 0) return all;
        all.insert(all.end(), buffer, buffer + n);
    }
}

}  // namespace sekvo

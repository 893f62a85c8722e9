#pragma once
// Byte streams in the manner of the phone's: handed over unopened, opened and
// closed by whoever reads them, read in pieces. A read returns the count read,
// 0 at the end and -1 on failure (the reason is in streamError()).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Bytes.h"

namespace sekvo {

enum class StreamStatus { NotOpen, Open, AtEnd, Closed, Error };

// What input and output streams share: their status and the error that ended them.
class Stream {
public:
    virtual ~Stream() = default;
    virtual void open();
    virtual void close();
    StreamStatus streamStatus() const { return status_; }
    const std::optional<platform::Error>& streamError() const { return error_; }

protected:
    void fail(platform::Error error);
    // -1 with an error noted when the stream is not open; 0 when it has ended; 1 to go on.
    int checkUsable();
    static constexpr const char* kDomain = "SekvoStreamErrorDomain";

    StreamStatus status_ = StreamStatus::NotOpen;
    std::optional<platform::Error> error_;
};

// Opens and closes a file for a file stream.
class StreamFile {
public:
    StreamFile(std::filesystem::path path, const char* mode) : path_(std::move(path)), mode_(mode) {}
    ~StreamFile() { close(); }
    // The error to fail with when the file does not open.
    std::optional<platform::Error> open();
    void close();
    std::FILE* get() const { return file_; }

private:
    std::filesystem::path path_;
    const char* mode_;
    std::FILE* file_ = nullptr;
};

class InputStream : public Stream {
public:

    static std::shared_ptr<InputStream> withData(platform::Bytes data);
    static std::shared_ptr<InputStream> withFile(const std::filesystem::path& path);

    // Up to `max` bytes into `buffer`.
    long read(std::uint8_t* buffer, std::size_t max);

protected:
    // The source's own read, called only while open: count, 0 at end, -1 on error.
    virtual long readSome(std::uint8_t* buffer, std::size_t max) = 0;
};

// A stream over a file: opening opens the file, closing closes it.
template <typename Base>
class FileBacked : public Base {
public:
    FileBacked(std::filesystem::path path, const char* mode) : file_(std::move(path), mode) {}
    void open() override {
        if (this->status_ != StreamStatus::NotOpen) return;
        if (auto error = file_.open()) return this->fail(*error);
        this->status_ = StreamStatus::Open;
    }
    void close() override {
        file_.close();
        Base::close();
    }

protected:
    StreamFile file_;
};

// Reads everything that is left; nothing when the stream failed.
std::optional<platform::Bytes> readAll(InputStream& stream);

}  // namespace sekvo

/*
 * Writes bytes to memory or a file behind one interface. write tests the stream's state, passes
 * the bytes to the sink's writeSome and turns the answer into a count and a status. writeSome
 * gives the number of bytes taken, or -1 on failure; writeFully repeats write until everything is
 * taken or progress stops.
 */
#include "SekvoSDK/OutputStream.h"

#include <cerrno>

namespace sekvo {
namespace {

class MemoryOutputStream final : public OutputStream {
public:
    explicit MemoryOutputStream(std::optional<std::size_t> capacity) : capacity_(capacity) {}
    platform::Bytes data() const override { return data_; }

protected:
    long writeSome(const std::uint8_t* bytes, std::size_t length) override {
        std::size_t n = length;
        // With capacity 10 and 8 bytes held, a write of 5 takes 2 and the next takes 0. Stored
        // data never exceeds the capacity, so the subtraction cannot wrap.
        if (capacity_) n = std::min(length, *capacity_ - data_.size());
        data_.insert(data_.end(), bytes, bytes + n);
        return static_cast<long>(n);
    }

private:
    std::optional<std::size_t> capacity_;
    platform::Bytes data_;
};

class FileOutputStream final : public FileBacked<OutputStream> {
public:
    FileOutputStream(std::filesystem::path path, bool append) : FileBacked(std::move(path), append ? "ab" : "wb") {}

protected:
    long writeSome(const std::uint8_t* bytes, std::size_t length) override {
        std::size_t n = std::fwrite(bytes, 1, length, file_.get());
        // A partial write is reported as its count; only no progress at all is a failure.
        if (n == 0 && length > 0) return -1;
        return static_cast<long>(n);
    }
};

}  // namespace

std::shared_ptr<OutputStream> OutputStream::toMemory() { return std::make_shared<MemoryOutputStream>(std::nullopt); }

std::shared_ptr<OutputStream> OutputStream::toBuffer(std::size_t capacity) {
    return std::make_shared<MemoryOutputStream>(capacity);
}

std::shared_ptr<OutputStream> OutputStream::toFile(const std::filesystem::path& path, bool append) {
    return std::make_shared<FileOutputStream>(path, append);
}

long OutputStream::write(const std::uint8_t* bytes, std::size_t length) {
    if (int usable = checkUsable(); usable < 1) return usable;
    long n = writeSome(bytes, length);
    if (n < 0) {
        // An error already recorded is kept; the general one only fills a gap.
        if (!error_) fail({kDomain, EIO, "write failed"});
        status_ = StreamStatus::Error;
        return -1;
    }
    if (n == 0 && length > 0) status_ = StreamStatus::AtEnd;  // a fixed buffer is full
    return n;
}

bool OutputStream::writeFully(const std::uint8_t* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        long n = write(bytes + done, length - done);
        // Bytes accepted before a failure stay written.
        if (n < 1) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace sekvo

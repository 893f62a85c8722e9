#include "shell/SingleDownload.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"

using namespace platform;

namespace {
std::atomic<int>& responses() {
    static std::atomic<int> n{0};
    return n;
}
}  // namespace

int SingleDownload::responseCount() { return responses(); }

// The range's writing handle on destPath, used where the transfer runs. It is
// opened on the first piece of the body (there is none when the file does not
// exist, and the piece still counts) and closed when its last owner lets go.
class SingleDownload::Writer {
public:
    Writer(std::string path, std::int64_t offset, std::int64_t room) : path_(std::move(path)), offset_(offset), room_(room) {}
    ~Writer() {
        if (writeHandle_ >= 0) ::close(writeHandle_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Writes what of the piece fits in the range at its place in the file.
    void take(const std::uint8_t* data, std::size_t size) {
        const std::int64_t done = written_.load(std::memory_order_relaxed);
        const std::int64_t n = std::min<std::int64_t>(std::max<std::int64_t>(0, room_ - done), std::int64_t(size));
        if (n == 0) return;
        if (!opened_) {
            opened_ = true;
            writeHandle_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        }
        if (writeHandle_ >= 0 && !writeAt(data, std::size_t(n), offset_ + done) && !warned_) {
            warned_ = true;
            Log::system().warn("cannot write {}: {}", path_, std::strerror(errno));
        }
        written_.store(done + n, std::memory_order_release);
    }
    // Bytes of the range taken so far.
    std::int64_t written() const { return written_.load(std::memory_order_acquire); }

private:
    bool writeAt(const std::uint8_t* data, std::size_t size, std::int64_t offset) {
        while (size > 0) {
            const ssize_t n = ::pwrite(writeHandle_, data, size, off_t(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= std::size_t(n);
            offset += n;
        }
        return true;
    }

    const std::string path_;
    const std::int64_t offset_, room_;
    int writeHandle_ = -1;
    bool opened_ = false, warned_ = false;
    std::atomic<std::int64_t> written_{0};
};

SingleDownload::~SingleDownload() {
    if (conn_) conn_->clearHandlersAndCancel();
}

bool SingleDownload::takesResponse(const HttpResponse& head, std::int64_t first, std::int64_t end) {
    if (head.status != 206) return false;
    // "bytes a-b/total": from the asked start to the asked end, or to the file's last byte before it.
    const std::string range = head.headers.value("Content-Range").value_or("");
    long long a = -1, b = -1;
    char total[32] = {0};
    if (std::sscanf(range.c_str(), "bytes %lld-%lld/%31s", &a, &b, total) != 3) return false;
    if (a != first || b < a || b > end) return false;
    if (b == end) return true;
    char* stop = nullptr;
    const long long size = std::strtoll(total, &stop, 10);
    return stop && *stop == '\0' && b == size - 1;
}

void SingleDownload::start() {
    HttpRequest request;
    request.url = url();
    request.idleTimeout = std::chrono::seconds(20);
    request.deadline = HttpRequest::kNoDeadline;  // a part of a large file takes what it takes
    // "Range: bytes=<begin + currentLength>-<end>"
    request.range = HttpRange{std::uint64_t(begin_ + currentLength_), std::uint64_t(end_)};
    request.acceptCompressed = false;
    std::weak_ptr<SingleDownload> weak = shared_from_this();
    const auto index = threadIndex_;
    const std::int64_t base = currentLength_, first = begin_ + currentLength_, last = end_;
    auto writer = std::make_shared<Writer>(destPath(), first, last - first + 1);
    writer_ = writer;
    request.onResponse = [index](const HttpResponse&) {
        Log::system().info("thread index {} didReceiveResponse!!!", index);
        Log::system().info("{}", ++responses());
    };
    // A server that ignores the range would have every part write the whole
    // file from its own offset: only the asked range is taken.
    request.acceptBody = [first, last](const HttpResponse& head) { return takesResponse(head, first, last); };
    // Written as it is read, without a copy or a hop to the main thread for each piece.
    request.bodySink = [writer](const std::uint8_t* data, std::size_t size) {
        writer->take(data, size);
        return true;
    };
    request.onProgress = [weak, writer, base](const HttpProgress&) {
        if (auto self = weak.lock()) self->didWrite(*writer, base);
    };
    request.onCompletion = [weak, writer, base, index, first, last](const HttpResponse& response) {
        if (!takesResponse(response, first, last))
            Log::system().warn("thread index {} refused {} with Content-Range \"{}\" for bytes={}-{}", index,
                               response.status, response.headers.value("Content-Range").value_or(""), first, last);
        Log::system().info("thread index {} connectionDidFinishLoading", index);
        auto self = weak.lock();
        if (!self) return;
        self->didWrite(*writer, base);
        self->currentLength_ = 0;
        self->writer_.reset();
        self->conn_.reset();
    };
    request.onFailure = [weak, writer, base](const Error& error) {
        Log::system().info("{}", error.message);
        Log::system().info("thread index didFailWithError");
        auto self = weak.lock();
        if (!self) return;
        self->didWrite(*writer, base);
        self->writer_.reset();
        self->conn_.reset();
    };
    conn_ = HttpClient::shared().start(std::move(request));
    setDownloading(true);
}

void SingleDownload::pause() {
    if (conn_) conn_->clearHandlersAndCancel();
    conn_.reset();
    writer_.reset();
    setDownloading(false);
}

void SingleDownload::didWrite(const Writer& writer, std::int64_t base) {
    const std::int64_t n = base + writer.written() - currentLength_;
    if (n <= 0) return;
    Log::system().debug("thread index {} receivedata!!!", threadIndex_);
    currentLength_ += n;
    if (progressHandler()) progressHandler()(double(n), end_);
}

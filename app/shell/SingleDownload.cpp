/*
 * Downloads one byte range of a file into an existing destination file, at the same offset it has
 * in the source. start() asks for what is still missing, the head of the answer decides whether
 * the body is taken, and each chunk is cut to the range, written and reported. currentLength_
 * counts the bytes taken so far and survives a pause, so the next start() goes on from there.
 */
#include "app/shell/SingleDownload.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"

using namespace platform;

namespace {
// One counter for the whole process, atomic so that responses arriving on different threads are
// all counted.
std::atomic<int>& responses() {
    static std::atomic<int> n{0};
    return n;
}
}  // namespace

int SingleDownload::responseCount() { return responses(); }

SingleDownload::~SingleDownload() {
    if (conn_) conn_->clearHandlersAndCancel();
}

std::fstream* SingleDownload::writeHandle() {
    if (!writeHandle_) {
        std::error_code ec;
        // Opening for both reading and writing neither creates a file nor empties one. The
        // destination must therefore exist already, and bytes written to other offsets stay.
        if (!std::filesystem::exists(destPath(), ec)) return nullptr;
        auto handle = std::make_unique<std::fstream>(destPath(), std::ios::in | std::ios::out | std::ios::binary);
        if (!*handle) return nullptr;
        writeHandle_ = std::move(handle);
    }
    return writeHandle_.get();
}

// For an asked range of 0 to 99, "bytes 0-99/500" and "bytes 0-49/50" are taken, while "bytes
// 0-49/500" is refused because it stops short of both the asked end and the file's end.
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
    // An unknown size, written as *, leaves stop on that character, so a shortened range without a
    // known total is refused.
    const long long size = std::strtoll(total, &stop, 10);
    return stop && *stop == '\0' && b == size - 1;
}

void SingleDownload::start() {
    HttpRequest request;
    request.url = url();
    request.idleTimeout = std::chrono::seconds(20);
    // "Range: bytes=<begin + currentLength>-<end>"
    request.range = HttpRange{std::uint64_t(begin_ + currentLength_), std::uint64_t(end_)};
    // File offsets are counted from the bytes that arrive, so these must be the file's own bytes
    // and not a compressed form.
    request.acceptCompressed = false;
    // The part must be owned by a shared_ptr, or shared_from_this() throws. The handlers hold it
    // weakly, so a running request doesn't keep it alive.
    std::weak_ptr<SingleDownload> weak = shared_from_this();
    const auto index = threadIndex_;
    const std::int64_t first = begin_ + currentLength_, last = end_;
    request.onResponse = [index](const HttpResponse&) {
        Log::system().info("thread index {} didReceiveResponse!!!", index);
        Log::system().info("{}", ++responses());
    };
    // A server that ignores the range would have every part write the whole
    // file from its own offset: only the asked range is taken.
    request.acceptBody = [first, last](const HttpResponse& head) { return takesResponse(head, first, last); };
    request.onData = [weak](const Bytes& chunk) {
        if (auto self = weak.lock()) self->didReceiveData(chunk);
    };
    request.onCompletion = [weak, index, first, last](const HttpResponse& response) {
        if (!takesResponse(response, first, last))
            Log::system().warn("thread index {} refused {} with Content-Range \"{}\" for bytes={}-{}", index,
                               response.status, response.headers.value("Content-Range").value_or(""), first, last);
        Log::system().info("thread index {} connectionDidFinishLoading", index);
        auto self = weak.lock();
        if (!self) return;
        self->currentLength_ = 0;
        self->writeHandle_.reset();
        self->conn_.reset();
    };
    request.onFailure = [weak](const Error& error) {
        Log::system().info("{}", error.message);
        Log::system().info("thread index didFailWithError");
        // currentLength_ stays as it is after a failure, so another start() asks only for the
        // rest.
        if (auto self = weak.lock()) self->conn_.reset();
    };
    conn_ = HttpClient::shared().start(std::move(request));
    setDownloading(true);
}

void SingleDownload::pause() {
    if (conn_) conn_->clearHandlersAndCancel();
    conn_.reset();
    setDownloading(false);
}

void SingleDownload::didReceiveData(const Bytes& chunk) {
    Log::system().debug("thread index {} receivedata!!!", threadIndex_);
    // Never past the range's end, whatever the server sends.
    const std::int64_t room = std::max<std::int64_t>(0, end_ - begin_ - currentLength_ + 1);
    // In a range from 100 to 199 with 90 bytes taken, room is 10, and a chunk of 64 bytes is cut
    // to 10.
    const std::int64_t n = std::min<std::int64_t>(room, std::int64_t(chunk.size()));
    if (n == 0) return;
    if (auto* handle = writeHandle()) {
        handle->seekp(begin_ + currentLength_);
        handle->write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(n));
    }
    currentLength_ += n;
    // The handler gets the size of this chunk, not a running total.
    if (progressHandler()) progressHandler()(double(n), end_);
}

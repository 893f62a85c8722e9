#include "app/shell/SingleDownload.h"

#include <atomic>
#include <filesystem>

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

SingleDownload::~SingleDownload() {
    if (conn_) conn_->clearHandlersAndCancel();
}

std::fstream* SingleDownload::writeHandle() {
    if (!writeHandle_) {
        std::error_code ec;
        if (!std::filesystem::exists(destPath(), ec)) return nullptr;
        auto handle = std::make_unique<std::fstream>(destPath(), std::ios::in | std::ios::out | std::ios::binary);
        if (!*handle) return nullptr;
        writeHandle_ = std::move(handle);
    }
    return writeHandle_.get();
}

void SingleDownload::start() {
    HttpRequest request;
    request.url = url();
    request.idleTimeout = std::chrono::seconds(20);
    // "Range: bytes=<begin + currentLength>-<end>"
    request.range = HttpRange{std::uint64_t(begin_ + currentLength_), std::uint64_t(end_)};
    request.acceptCompressed = false;
    std::weak_ptr<SingleDownload> weak = shared_from_this();
    const auto index = threadIndex_;
    request.onResponse = [index](const HttpResponse&) {
        Log::system().info("thread index {} didReceiveResponse!!!", index);
        Log::system().info("{}", ++responses());
    };
    request.onData = [weak](const Bytes& chunk) {
        if (auto self = weak.lock()) self->didReceiveData(chunk);
    };
    request.onCompletion = [weak, index](const HttpResponse&) {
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
    Log::system().info("thread index {} receivedata!!!", threadIndex_);
    if (auto* handle = writeHandle()) {
        handle->seekp(begin_ + currentLength_);
        handle->write(reinterpret_cast<const char*>(chunk.data()), std::streamsize(chunk.size()));
        handle->flush();
    }
    currentLength_ += std::int64_t(chunk.size());
    if (progressHandler()) progressHandler()(double(chunk.size()), end_);
}

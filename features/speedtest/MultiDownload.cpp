/*
 * Fetches one file in several byte ranges at once, all aimed at the same destination path. start()
 * first asks for the size with a HEAD request; didGetFilesize() then makes the file, creates one
 * downloader per range and starts them. Each part reports to partReceived(), which adds to a
 * shared total and passes it on. Callbacks hold weak pointers from shared_from_this(), so a
 * shared_ptr must own the object before start() is called.
 */
#include "features/speedtest/MultiDownload.h"

#include <filesystem>
#include <fstream>

#include "shell/SingleDownload.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"

using namespace platform;

MultiDownload::~MultiDownload() {
    if (sizeQuery_) sizeQuery_->clearHandlersAndCancel();
    for (auto& part : singleDownloaders_) part->pause();
}

// Both ends of a range are inclusive, and the part size is rounded up so that no remainder is
// lost. If kParts were 4, a total of 10 would give s = 3 and the ranges 0-2, 3-5, 6-8 and 9-11,
// the last reaching past the final byte, 9.
std::vector<std::pair<std::int64_t, std::int64_t>> MultiDownload::ranges(std::int64_t total) {
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    if (total <= 0) return out;
    const std::int64_t s = total / kParts + (total % kParts ? 1 : 0);
    for (int i = 0; i < kParts; ++i) out.emplace_back(i * s, i * s + s - 1);
    return out;
}

void MultiDownload::start() {
    stopped_ = false;
    setDownloading(true);
    if (!singleDownloaders_.empty()) {
        for (auto& part : singleDownloaders_) part->start();
        return;
    }
    if (sizeQuery_) return;  // asked already
    HttpRequest head;
    head.method = "HEAD";
    head.url = url();
    // The ranges are cut from Content-Length, which for a compressed answer would be the length of
    // the encoded body.
    head.acceptCompressed = false;
    std::weak_ptr<MultiDownload> weak = shared_from_this();
    head.onCompletion = [weak](const HttpResponse& response) {
        auto self = weak.lock();
        if (!self) return;
        // Stays -1 on a status outside 2xx or a missing length; onFailure passes 0 instead.
        // Neither is above zero, so didGetFilesize() fetches nothing.
        std::int64_t total = -1;
        if (response.status >= 200 && response.status < 300)
            if (auto length = response.headers.value("Content-Length")) total = std::strtoll(length->c_str(), nullptr, 10);
        self->didGetFilesize(total);
    };
    head.onFailure = [weak](const Error& error) {
        Log::system().warn("the size of the test file is unknown: {}", error.message);
        if (auto self = weak.lock()) self->didGetFilesize(0);
    };
    sizeQuery_ = HttpClient::shared().start(std::move(head));
}

void MultiDownload::didGetFilesize(std::int64_t total) {
    if (stopped_) return;
    totalLength_ = total;
    if (total > 0) {
        {
            // Creates or empties the file; the inner block closes the stream before resize_file(),
            // which needs an existing file.
            std::ofstream file(destPath(), std::ios::binary | std::ios::trunc);
        }
        std::error_code ec;
        std::filesystem::resize_file(destPath(), std::uintmax_t(total), ec);
        if (ec) Log::system().warn("the test file cannot be made: {}", ec.message());
        std::weak_ptr<MultiDownload> weak = shared_from_this();
        int index = 0;
        for (auto [begin, end] : ranges(total)) {
            auto part = SingleDownload::create();
            part->setUrl(url());
            part->setDestPath(destPath());
            part->setBegin(begin);
            part->setEnd(end);
            part->setThreadIndex(index);
            part->setProgressHandler([weak, index](double length, std::int64_t) {
                if (auto self = weak.lock()) self->partReceived(index, length);
            });
            singleDownloaders_.push_back(std::move(part));
            ++index;
        }
        for (auto& part : singleDownloaders_) part->start();
    } else {
        Log::system().warn("the test file has no size ({}): nothing is fetched", total);
    }
    // Runs when the size is unknown too, so this callback does not mean that data is on its way.
    if (auto started = std::move(startedHandler_)) started();
}

// The length is added to the total, so a part must report what is new since its last call, not its
// own running sum.
void MultiDownload::partReceived(int index, double length) {
    setCurrentRead(currentRead() + std::int64_t(length));
    Log::system().debug("线程{} --- {}", index, currentRead());
    if (progressHandler()) progressHandler()(double(currentRead()), totalLength_);
}

void MultiDownload::pause() {
    stopped_ = true;
    if (sizeQuery_) sizeQuery_->clearHandlersAndCancel();
    for (auto& part : singleDownloaders_) part->pause();
    setDownloading(false);
}

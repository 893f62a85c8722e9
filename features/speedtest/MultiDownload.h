#pragma once
// One file fetched as ten byte ranges at once, each written straight into
// its place in a destination file of the file's size. The size is asked for
// with a HEAD request that does not block; the parts start when it answers.
// The handler hears (bytes so far, file size) after every chunk, on the
// main thread. Without a positive size there are no parts and no file.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "shell/FileDownload.h"

class SingleDownload;
namespace platform {
class HttpTask;
}

class MultiDownload : public FileDownload, public std::enable_shared_from_this<MultiDownload> {
public:
    static constexpr int kParts = 10;

    static std::shared_ptr<MultiDownload> create() { return std::shared_ptr<MultiDownload>(new MultiDownload()); }
    ~MultiDownload() override;

    // Asks for the size, then starts the parts (once; later calls start them again).
    void start();
    // Stops the size query and every part for good.
    void pause();

    std::int64_t totalLength() const { return totalLength_; }
    const std::vector<std::shared_ptr<SingleDownload>>& singleDownloaders() const { return singleDownloaders_; }
    // Runs once when the size query has answered (or failed) and the parts, if any, run.
    void setStartedHandler(std::function<void()> handler) { startedHandler_ = std::move(handler); }

    // The ten inclusive ranges of a file of `total` bytes.
    static std::vector<std::pair<std::int64_t, std::int64_t>> ranges(std::int64_t total);

private:
    MultiDownload() = default;
    void didGetFilesize(std::int64_t total);
    void partReceived(int index, double length);

    std::int64_t totalLength_ = 0;
    std::vector<std::shared_ptr<SingleDownload>> singleDownloaders_;
    std::shared_ptr<platform::HttpTask> sizeQuery_;
    std::function<void()> startedHandler_;
    bool stopped_ = false;
};

#pragma once
// One byte range of a file, fetched with an HTTP "Range" request and written
// in place into a file that already has its full size. Paused, it keeps how
// far it got; started again, it continues from there; finished, it starts
// from its beginning. Only a 206 of exactly the asked range is written, and
// never past the range's end. The bytes are written where the transfer runs,
// as they are read; the progress handler hears of them on the main thread,
// in reports that add up what was written since the one before.
#include <cstdint>
#include <memory>

#include "shell/FileDownload.h"

namespace platform {
class HttpTask;
struct HttpResponse;
}

class SingleDownload : public FileDownload, public std::enable_shared_from_this<SingleDownload> {
public:
    static std::shared_ptr<SingleDownload> create() { return std::shared_ptr<SingleDownload>(new SingleDownload()); }
    ~SingleDownload() override;

    void start();
    void pause();

    std::int64_t begin() const { return begin_; }
    void setBegin(std::int64_t b) { begin_ = b; }
    std::int64_t end() const { return end_; }
    void setEnd(std::int64_t e) { end_ = e; }
    std::int64_t threadIndex() const { return threadIndex_; }
    void setThreadIndex(std::int64_t i) { threadIndex_ = i; }
    std::int64_t currentLength() const { return currentLength_; }
    const std::shared_ptr<platform::HttpTask>& conn() const { return conn_; }
    // Responses received by every range of the process.
    static int responseCount();
    // Whether a response head is the range first..end: a 206 whose
    // Content-Range starts at `first` and ends at `end`, or at the file's last
    // byte before it. Anything else is counted as nothing.
    static bool takesResponse(const platform::HttpResponse& head, std::int64_t first, std::int64_t end);

private:
    class Writer;
    SingleDownload() = default;
    // Counts and reports what the writer of the transfer that started at
    // `base` bytes of the range has written since the last report.
    void didWrite(const Writer& writer, std::int64_t base);

    std::int64_t begin_ = 0, end_ = 0, threadIndex_ = 0, currentLength_ = 0;
    std::shared_ptr<platform::HttpTask> conn_;
    std::shared_ptr<Writer> writer_;  // the running transfer's; dropped when it ends
};

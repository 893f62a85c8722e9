#pragma once
// The decoding of one player item, off the main thread: segments go in, in
// the order they play, and a worker thread decodes them into a short queue
// of pictures (a few seconds at most; it waits while the queue is full). The
// main thread takes the picture of the current time, which frees the ones
// before it, and hears on the main queue of what the worker learns: the
// picture's size and the stream's name, and a segment that does not decode.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/device/media/detail/SegmentDecoder.h"
#include "platform/foundation/Bytes.h"

namespace platform::media_detail {

struct PipelineSegment {
    long long sequence = 0;
    double start = 0, duration = 0;  // on the item's timeline
    std::shared_ptr<const Bytes> bytes;
};

class VideoPipeline {
public:
    struct Events {
        // The first picture of a run (after a start or a restart) and each change of size or name.
        std::function<void(int width, int height, const std::string& name)> format;
        // A segment that does not decode: the item fails.
        std::function<void(long long sequence, const std::string& why)> failure;
    };

    // At most `maxAheadSeconds` of pictures wait (and at most `maxFrames`).
    VideoPipeline(Events events, double maxAheadSeconds = 1.5, std::size_t maxFrames = 30);
    ~VideoPipeline();  // stops the worker and frees the decoder and every picture it holds
    VideoPipeline(const VideoPipeline&) = delete;
    VideoPipeline& operator=(const VideoPipeline&) = delete;

    void enqueue(PipelineSegment segment);
    // Drops what waits and what is decoded: the segments enqueued next are
    // decoded from the key frame at or before `from`.
    void restart(double from);
    // The picture of time `t` (the last one that starts at or before it),
    // freeing those before it; nothing while none has been decoded for it.
    FramePtr frameAt(double t);
    // The picture last taken, whatever the time now.
    FramePtr currentFrame() const;
    // Where the decoded pictures reach (the end of the last one), and the
    // sequence number of the next segment the worker expects.
    double decodedEnd() const;
    std::size_t queuedFrames() const;
    std::size_t framesMade() const { return pool_->made(); }

private:
    void run();

    Events events_;
    double maxAhead_;
    std::size_t maxFrames_;
    std::shared_ptr<FramePool> pool_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PipelineSegment> segments_;
    std::deque<FramePtr> frames_;
    FramePtr current_;
    double wanted_ = -1e300;  // the time last asked for
    double from_ = 0;         // where a restart decodes from
    double decodedEnd_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    bool restarted_ = false;  // the picture shown belongs to the run before
    int width_ = 0, height_ = 0;
    std::string name_;
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace platform::media_detail

/*
 * Decodes queued segments on a worker thread and hands their pictures to whoever asks by time. One
 * mutex guards the queues and times, and one condition variable wakes the worker for new segments,
 * freed room, restarts and shutdown. restart() raises a generation number; work begun under an
 * older one notices the change and throws its results away.
 */
#include "platform/device/media/detail/VideoPipeline.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"

namespace platform::media_detail {

namespace {
constexpr double kEpsilon = 1e-6;
}

// The worker starts in this list and uses the other members, so it must be initialised after them.
// With fewer than two frames, a picture could join only an empty queue.
VideoPipeline::VideoPipeline(Events events, double maxAheadSeconds, std::size_t maxFrames)
    : events_(std::move(events)), maxAhead_(maxAheadSeconds), maxFrames_(std::max<std::size_t>(2, maxFrames)),
      pool_(std::make_shared<FramePool>(8)), worker_([this] { run(); }) {}

VideoPipeline::~VideoPipeline() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++generation_;
    }
    // The worker may be waiting for segments or for room in the queue; both waits test stopping_,
    // so the join can finish.
    wake_.notify_all();
    worker_.join();
}

void VideoPipeline::enqueue(PipelineSegment segment) {
    {
        std::lock_guard lock(mutex_);
        segments_.push_back(std::move(segment));
    }
    wake_.notify_all();
}

void VideoPipeline::restart(double from) {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        segments_.clear();
        frames_.clear();
        from_ = from;
        wanted_ = from;
        decodedEnd_ = from;
        restarted_ = true;
        width_ = 0;  // the first picture after it is told again
    }
    wake_.notify_all();
}

FramePtr VideoPipeline::frameAt(double t) {
    std::deque<FramePtr> passed;  // let go of outside the lock
    {
        std::lock_guard lock(mutex_);
        wanted_ = t;
        // After a restart the picture shown stays until the first one of the new run comes.
        if (restarted_ && !frames_.empty()) {
            // The first new picture is taken even if it lies after t, say 10.02 for 10.
            restarted_ = false;
            if (current_) passed.push_back(std::move(current_));
            current_ = std::move(frames_.front());
            frames_.pop_front();
        }
        while (!frames_.empty() && frames_.front()->time <= t + kEpsilon) {
            if (current_) passed.push_back(std::move(current_));
            current_ = std::move(frames_.front());
            frames_.pop_front();
        }
    }
    // Passed pictures free room, for which the worker may be waiting.
    if (!passed.empty()) wake_.notify_all();
    std::lock_guard lock(mutex_);
    return current_;
}

FramePtr VideoPipeline::currentFrame() const {
    std::lock_guard lock(mutex_);
    return current_;
}

double VideoPipeline::decodedEnd() const {
    std::lock_guard lock(mutex_);
    return decodedEnd_;
}

std::size_t VideoPipeline::queuedFrames() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
}

void VideoPipeline::run() {
    SegmentDecoder decoder(pool_);
    decoder.setServiceNamed([this](const std::string& name) {
        std::lock_guard l(mutex_);
        if (name == name_) return;
        name_ = name;
        // Told with the next picture's size, or now when the size is known.
        if (events_.format && width_ > 0)
            Dispatch::main().async([f = events_.format, w = width_, h = height_, n = name_] { f(w, h, n); });
    });
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !segments_.empty(); });
        if (stopping_) break;
        PipelineSegment segment = std::move(segments_.front());
        segments_.pop_front();
        const std::uint64_t generation = generation_;
        // With from_ at 13, a segment starting at 12 is decoded from 13 and the next, at 18, from
        // 18.
        const double from = std::max(from_, segment.start);
        // The decoder's callbacks take this mutex, and pictures must stay available during a long
        // decode.
        lock.unlock();

        const auto skipBefore = [this] {
            std::lock_guard l(mutex_);
            return wanted_;
        };
        const auto picture = [this, generation](std::shared_ptr<DecodedFrame> frame) {
            std::unique_lock l(mutex_);
            // Waits while the queue holds enough: the main thread frees room as it takes pictures.
            wake_.wait(l, [&] {
                if (stopping_ || generation_ != generation) return true;
                if (frames_.empty()) return true;
                // Wanted 10.5 and a last picture ending at 12.0 make 1.5 s ahead. If the front
                // picture is later than wanted, counting starts there. An empty queue takes a
                // picture of any length.
                const double ahead = frames_.back()->time + frames_.back()->duration - std::max(wanted_, frames_.front()->time);
                return frames_.size() < maxFrames_ && ahead < maxAhead_;
            });
            // Returning false makes the decoder abandon the rest of the old run's segment.
            if (stopping_ || generation_ != generation) return false;
            decodedEnd_ = frame->time + frame->duration;
            const bool told = width_ == frame->width && height_ == frame->height;
            frames_.push_back(std::move(frame));
            if (!told) {
                width_ = frames_.back()->width;
                height_ = frames_.back()->height;
                // The task carries copies, not this, so it may run after the pipeline is gone.
                if (events_.format)
                    Dispatch::main().async([f = events_.format, w = width_, h = height_, n = name_] { f(w, h, n); });
            }
            return true;
        };
        SegmentOutcome outcome =
            decoder.decode(segment.bytes->data(), segment.bytes->size(), segment.start, from, skipBefore, picture);

        lock.lock();
        // An outdated segment must not report a failure or move the decodedEnd_ that restart() has
        // set.
        if (generation_ != generation || stopping_) continue;
        if (!outcome.decoded && events_.failure)
            Dispatch::main().async([f = events_.failure, s = segment.sequence, why = outcome.why] { f(s, why); });
        // Raised to the segment's stated end even when its pictures fall short or fail: start 12
        // and duration 6 give 18, though the last picture ended at 17.96.
        decodedEnd_ = std::max(decodedEnd_, segment.start + segment.duration);
    }
    // The pictures go before the decoder and its pool.
    frames_.clear();
    current_.reset();
}

}  // namespace platform::media_detail

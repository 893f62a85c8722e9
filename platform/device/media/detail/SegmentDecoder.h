#pragma once
// Decodes MPEG-TS segments (H.264 or any video and audio codec the system's
// decoders take) into pictures of 4-byte pixels (blue, green, red, alpha in
// memory: Cairo's RGB24) at the stream's own size, from a pool, in the
// picture's own colour matrix and range. Audio is decoded and resampled to
// 16-bit samples only for a sound device (there is none here, so the players
// leave it undecoded). The FFmpeg libraries are used only behind this header.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::media_detail {

struct DecodedFrame {
    double time = 0;      // media time on the item's timeline, seconds
    double duration = 0;  // until the next picture
    int width = 0, height = 0, stride = 0;
    std::vector<unsigned char> pixels;
};
using FramePtr = std::shared_ptr<const DecodedFrame>;

// Pictures go back to their pool when the last holder lets go, and the pool
// keeps a few of them for the next ones.
class FramePool : public std::enable_shared_from_this<FramePool> {
public:
    explicit FramePool(std::size_t keep) : keep_(keep) {}
    std::shared_ptr<DecodedFrame> acquire(int width, int height);
    std::size_t kept() const;
    std::size_t made() const;

private:
    void give(DecodedFrame* frame);
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<DecodedFrame>> free_;
    std::size_t keep_, made_ = 0;
};

struct SegmentOutcome {
    bool decoded = false;     // it held a picture that decoded
    std::string why;          // when not
    int width = 0, height = 0;
    std::string serviceName;  // the MPEG-TS service's name, when it has one
    double audioSeconds = 0;  // sound decoded for the sound device
    int pictures = 0;         // pictures decoded (converted or not)
    bool stopped = false;     // the caller stopped it
};

class SegmentDecoder {
public:
    explicit SegmentDecoder(std::shared_ptr<FramePool> pool);
    ~SegmentDecoder();
    SegmentDecoder(const SegmentDecoder&) = delete;
    SegmentDecoder& operator=(const SegmentDecoder&) = delete;

    // Decodes one segment that starts at `timelineStart` on the item's
    // timeline (its first timestamp is taken as that time). Decoding starts
    // at the last key frame at or before `from` and goes forward; each
    // picture that ends after `skipBefore()` is converted and handed to
    // `picture` (false stops the decoding), earlier ones are only decoded.
    SegmentOutcome decode(const std::uint8_t* data, std::size_t size, double timelineStart, double from,
                          const std::function<double()>& skipBefore,
                          const std::function<bool(std::shared_ptr<DecodedFrame>)>& picture);

    // Whether a sound device takes the sound; without one (the default: the
    // players have none) the sound is not decoded at all.
    void setSoundDevice(bool there) { soundDevice_ = there; }

    // Told of each segment's service name (when it has one) as the segment opens, before its pictures.
    void setServiceNamed(std::function<void(const std::string&)> named) { named_ = std::move(named); }

    // The pictures of a whole segment from its start, each converted (the benchmark's and the fuzz target's way in).
    SegmentOutcome decodeAll(const std::uint8_t* data, std::size_t size,
                             const std::function<bool(std::shared_ptr<DecodedFrame>)>& picture) {
        return decode(data, size, 0, 0, [] { return -1e300; }, picture);
    }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::shared_ptr<FramePool> pool_;
    std::function<void(const std::string&)> named_;
    bool soundDevice_ = false;
};

}  // namespace platform::media_detail

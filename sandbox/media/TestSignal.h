#pragma once
// The video the TV stand-in serves, made on demand: MPEG-TS segments of H.264
// video and AAC audio showing a moving test picture with a name (a channel's,
// a film's) and the media time, over a tone. Each segment is made when first
// asked for and kept in a bounded cache shared by every stand-in of the
// process; nothing is made ahead.
//
// The picture also carries its frame number as a strip of blocks along its
// bottom edge (white is a one, the most significant bit first), so that a
// test can read which frame a player drew from the pixels alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sandbox::media {

struct SignalFormat {
    int width = 320, height = 180;
    int framesPerSecond = 10;
    int sampleRate = 22050;
    int channels = 1;  // the tone on each
    double segmentSeconds = 4;
    bool operator==(const SignalFormat&) const = default;
};

inline constexpr int kFrameNumberBits = 20;

// The segment of `title`'s signal that covers [start, start + duration)
// seconds of media time (each begins with a key frame; one key frame a
// second). Its timestamps are those media times, and its service is named
// `title`.
std::string makeSegment(const std::string& title, double start, double duration, const SignalFormat& format = {});

// makeSegment through the shared cache (the last few dozen segments made).
std::shared_ptr<const std::string> cachedSegment(const std::string& title, double start, double duration,
                                                 const SignalFormat& format = {});

// The frame number of a picture of the signal, read from its strip: rows of
// 4-byte pixels (blue, green, red, alpha in memory), `stride` bytes apart,
// of the signal's full picture. Nothing when the strip is not there.
std::optional<std::int64_t> readFrameNumber(const unsigned char* pixels, int width, int height, int stride);

}  // namespace sandbox::media

// What the players read from a video server: the bytes as an HLS playlist,
// and the same bytes as an MPEG-TS segment decoded into pictures.
#include <memory>

#include "FuzzSupport.h"
#include "platform/device/media/HlsPlaylist.h"
#include "platform/device/media/detail/SegmentDecoder.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto list = platform::parseHlsPlaylist(text, "http://media.example/a/list.m3u8")) {
        for (const auto& s : list->segments) pelix_fuzz::require(s.duration >= 0 && !s.url.empty());
        pelix_fuzz::require(list->totalDuration() >= 0);
    }

    using namespace platform::media_detail;
    static auto pool = std::make_shared<FramePool>(4);
    static SegmentDecoder decoder(pool);
    int pictures = 0;
    const SegmentOutcome outcome = decoder.decodeAll(data, size, [&](std::shared_ptr<DecodedFrame> frame) {
        pelix_fuzz::require(frame->width > 0 && frame->height > 0 &&
                            frame->pixels.size() == static_cast<std::size_t>(frame->stride) * frame->height);
        // Every pixel is there to be drawn.
        volatile unsigned char last = frame->pixels.back();
        (void)last;
        return ++pictures < 64;
    });
    pelix_fuzz::require(outcome.decoded == (outcome.width > 0));
    return 0;
}

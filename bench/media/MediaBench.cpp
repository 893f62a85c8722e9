// The players' decoding: 60 s of the TV stand-in's stream (640 x 360, H.264
// at 10 pictures a second and AAC) demuxed, decoded and converted into
// pictures of 4-byte pixels (the sound left undecoded: there is no sound
// device), beside a bare libavcodec loop doing the same. An iteration's CPU time over 60 s is the share of one
// core that playing the stream in real time takes for its decoding.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "bench/harness/Harness.h"
#include "platform/device/media/detail/SegmentDecoder.h"
#include "sandbox/media/TestSignal.h"

namespace {

constexpr double kSeconds = 60;

const std::vector<std::string>& stream() {
    static const std::vector<std::string> segments = [] {
        sandbox::media::SignalFormat format;
        format.width = 640;
        format.height = 360;
        std::vector<std::string> out;
        for (double at = 0; at < kSeconds; at += format.segmentSeconds)
            out.push_back(sandbox::media::makeSegment("Kestal卫视", at, format.segmentSeconds, format));
        return out;
    }();
    return segments;
}

void BM_PlayerDecodesSixtySeconds(benchmark::State& state) {
    const auto& segments = stream();
    using namespace platform::media_detail;
    auto pool = std::make_shared<FramePool>(8);
    SegmentDecoder decoder(pool);
    std::size_t pictures = 0;
    for (auto _ : state) {
        double start = 0;
        for (const auto& s : segments) {
            // As a player holds them: a picture goes back to the pool once the next one shows.
            std::shared_ptr<DecodedFrame> shown;
            decoder.decode(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(), start, start, [] { return -1.0; },
                           [&](std::shared_ptr<DecodedFrame> f) {
                               shown = std::move(f);
                               ++pictures;
                               return true;
                           });
            start += 4;
        }
    }
    state.counters["pictures"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
    state.counters["pool"] = static_cast<double>(pool->made());
}
BENCHMARK(BM_PlayerDecodesSixtySeconds)->Unit(benchmark::kMillisecond);

struct Memory {
    const std::string* bytes;
    std::size_t at = 0;
};

int readMemory(void* opaque, std::uint8_t* to, int size) {
    auto* m = static_cast<Memory*>(opaque);
    const std::size_t n = std::min<std::size_t>(size, m->bytes->size() - m->at);
    if (n == 0) return AVERROR_EOF;
    std::memcpy(to, m->bytes->data() + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

// The same work written straight on the libraries: one picture decoder kept
// across segments, each picture converted into one buffer, the sound packets
// passed over.
void BM_BareLibavcodecSixtySeconds(benchmark::State& state) {
    const auto& segments = stream();
    const AVCodec* h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* video = avcodec_alloc_context3(h264);
    video->thread_count = 1;
    avcodec_open2(video, h264, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* sws = nullptr;
    std::vector<std::uint8_t> pixels;
    std::size_t pictures = 0;
    const auto pictureOut = [&] {
        while (avcodec_receive_frame(video, frame) == 0) {
            sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            pixels.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
            std::uint8_t* dst[4] = {pixels.data(), nullptr, nullptr, nullptr};
            const int stride[4] = {frame->width * 4, 0, 0, 0};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
            ++pictures;
            av_frame_unref(frame);
        }
    };
    for (auto _ : state) {
        for (const auto& s : segments) {
            Memory memory{&s};
            AVFormatContext* format = avformat_alloc_context();
            auto* buffer = static_cast<unsigned char*>(av_malloc(1 << 15));
            format->pb = avio_alloc_context(buffer, 1 << 15, 0, &memory, readMemory, nullptr, nullptr);
            AVIOContext* io = format->pb;
            avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr);
            while (av_read_frame(format, packet) >= 0) {
                const AVMediaType type = format->streams[packet->stream_index]->codecpar->codec_type;
                if (type == AVMEDIA_TYPE_VIDEO && avcodec_send_packet(video, packet) >= 0) pictureOut();
                av_packet_unref(packet);
            }
            avformat_close_input(&format);
            av_freep(&io->buffer);
            avio_context_free(&io);
            avcodec_send_packet(video, nullptr);
            pictureOut();
            avcodec_flush_buffers(video);
        }
    }
    state.counters["pictures"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kAvgIterations);
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&video);
}
BENCHMARK(BM_BareLibavcodecSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_PlayerDecodesSixtySeconds, BM_BareLibavcodecSixtySeconds,
                 "60 s of the TV stand-in's stream (640 x 360) decoded and converted, its sound not decoded (no sound device)",
                 "a bare libavformat, libavcodec and libswscale loop");
PELIX_BENCH_MAIN();

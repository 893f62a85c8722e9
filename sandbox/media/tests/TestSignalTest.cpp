/*
 * Plays generated segments back and compares what comes out with what was asked for. The decode
 * helper demuxes a segment straight from memory, decodes its pictures, scales each to BGRA and has
 * readFrameNumber read the strip, while sound is judged by packet times alone. Its findings travel
 * to the tests in a Decoded. The cache test also compares pointers, and the last test feeds
 * readFrameNumber plain grey pixels, with no segment involved.
 */
#include "sandbox/media/TestSignal.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <vector>

namespace {

using namespace sandbox::media;

// The cursor that libavformat's read callback moves along a segment. It only points at the bytes,
// so the string has to outlive the format context reading from it.
struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};

int readFrom(void* opaque, std::uint8_t* to, int size) {
    auto* r = static_cast<Reading*>(opaque);
    // `at` never passes the size, so the unsigned subtraction cannot wrap. A segment of 10000
    // bytes asked for 4096 at a time gives 4096, 4096, 1808 and then the end.
    const std::size_t n = std::min<std::size_t>(size, r->bytes->size() - r->at);
    // A read callback tells the end of its data with AVERROR_EOF; 0 is not an end to libavformat.
    if (n == 0) return AVERROR_EOF;
    std::memcpy(to, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

// videoTimes, keys and drawnFrames grow together, one entry a decoded picture, so one index means
// the same picture in all three. audioTimes has an entry a packet instead.
struct Decoded {
    std::string service;
    std::vector<double> videoTimes, audioTimes;
    std::vector<bool> keys;
    std::vector<std::int64_t> drawnFrames;  // read from each picture's strip
};

// A plain decoding of a segment, as any player would do it.
Decoded decode(const std::string& bytes, int width, int height) {
    Decoded out;
    Reading reading{&bytes};
    AVFormatContext* format = avformat_alloc_context();
    auto* buffer = static_cast<unsigned char*>(av_malloc(4096));
    // Opened for reading and without a seek callback, so the segment is taken as a forward stream.
    format->pb = avio_alloc_context(buffer, 4096, 0, &reading, readFrom, nullptr, nullptr);
    EXPECT_EQ(avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr), 0);
    EXPECT_GE(avformat_find_stream_info(format, nullptr), 0);
    if (format->nb_programs > 0)
        if (auto* name = av_dict_get(format->programs[0]->metadata, "service_name", nullptr, 0)) out.service = name->value;
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    EXPECT_GE(video, 0);
    EXPECT_GE(audio, 0);
    const AVCodecParameters* par = format->streams[video]->codecpar;
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(par->codec_id));
    avcodec_parameters_to_context(codec, par);
    avcodec_open2(codec, codec->codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<unsigned char> bgra(static_cast<std::size_t>(width) * height * 4);
    SwsContext* sws = nullptr;
    const auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            const AVRational tb = format->streams[video]->time_base;
            out.videoTimes.push_back(frame->best_effort_timestamp * av_q2d(tb));
            out.keys.push_back(frame->key_frame);
            sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width,
                                       height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            std::uint8_t* dst[1] = {bgra.data()};
            const int stride[1] = {width * 4};
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
            // -1 marks a picture without a readable strip; it can equal no expected number, since
            // those start at 0.
            out.drawnFrames.push_back(readFrameNumber(bgra.data(), width, height, width * 4).value_or(-1));
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video) {
            avcodec_send_packet(codec, packet);
            drain();
        } else if (packet->stream_index == audio) {
            out.audioTimes.push_back(packet->pts * av_q2d(format->streams[audio]->time_base));
        }
        av_packet_unref(packet);
    }
    // A null packet starts the decoder's draining: pictures it still holds come out in the drain
    // that follows, and would be missing from the count without it.
    avcodec_send_packet(codec, nullptr);
    drain();
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    // A caller's own I/O context stays the caller's to free. The buffer is freed through pb
    // because libavformat may have replaced the one allocated above.
    av_freep(&format->pb->buffer);
    avio_context_free(&format->pb);
    avformat_close_input(&format);
    return out;
}

TEST(TestSignal, ASegmentIsH264AndAacAtItsMediaTimesWithItsFrameNumbersDrawn) {
    SignalFormat format;
    // The second start shows that numbers follow media time, not the place in the segment: at 44 s
    // and 10 frames a second the first picture is number 440.
    for (double start : {0.0, 44.0}) {
        const Decoded d = decode(makeSegment("远山", start, 4, format), format.width, format.height);
        EXPECT_EQ(d.service, "远山");
        ASSERT_EQ(d.videoTimes.size(), 40u);
        for (std::size_t i = 0; i < d.videoTimes.size(); ++i) {
            EXPECT_NEAR(d.videoTimes[i], start + i / 10.0, 1e-3);
            EXPECT_EQ(d.keys[i], i % 10 == 0) << i;
            EXPECT_EQ(d.drawnFrames[i], static_cast<std::int64_t>(start * 10 + i)) << i;
        }
        ASSERT_FALSE(d.audioTimes.empty());
        // An AAC frame of 1024 samples lasts about 46 ms at 22050 Hz, so the allowance is one
        // frame here and two at the end.
        EXPECT_NEAR(d.audioTimes.front(), start, 0.05);
        EXPECT_NEAR(d.audioTimes.back(), start + 4, 0.1);
    }
}

TEST(TestSignal, TheCacheKeepsWhatItMadeAndTellsNamesApart) {
    auto a = cachedSegment("Kestal卫视", 8, 4);
    // This compares the shared pointers, so it passes only for the very same object; the check on
    // *a and *b compares contents.
    EXPECT_EQ(cachedSegment("Kestal卫视", 8, 4), a);  // the same bytes, not made again
    auto b = cachedSegment("新闻频道", 8, 4);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(decode(*b, 320, 180).service, "新闻频道");
}

TEST(TestSignal, APictureWithoutTheStripHasNoFrameNumber) {
    // Each pixel's mean is 128, inside the band between black and white, so the first cell already
    // ends the reading.
    std::vector<unsigned char> grey(320 * 180 * 4, 128);
    EXPECT_FALSE(readFrameNumber(grey.data(), 320, 180, 320 * 4));
}

}  // namespace

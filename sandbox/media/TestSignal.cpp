#include "sandbox/media/TestSignal.h"

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include <cairo.h>
#include <pango/pangocairo.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace sandbox::media {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kCacheSegments = 48;

void check(int rc, const char* what) {
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

template <class T, void (*Free)(T**)>
struct Owned {
    T* p = nullptr;
    ~Owned() { if (p) Free(&p); }
    T* operator->() const { return p; }
    operator T*() const { return p; }
};

void freeFormat(AVFormatContext** c) {
    if (*c && (*c)->pb) {
        av_freep(&(*c)->pb->buffer);
        avio_context_free(&(*c)->pb);
    }
    avformat_free_context(*c);
    *c = nullptr;
}

#if LIBAVFORMAT_VERSION_MAJOR >= 61
int appendTo(void* opaque, const std::uint8_t* data, int size) {
#else
int appendTo(void* opaque, std::uint8_t* data, int size) {
#endif
    static_cast<std::string*>(opaque)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    return size;
}

unsigned nameHash(const std::string& title) {
    unsigned h = 2166136261u;
    for (unsigned char c : title) h = (h ^ c) * 16777619u;
    return h;
}

std::string clock(double t) {
    const long tenths = std::lround(t * 10);
    const long s = tenths / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%ld", s / 3600, s / 60 % 60, s % 60, tenths % 10);
    return text;
}

// One picture of the signal: a hue of the title's own over moving bars, a
// box that crosses the picture every four seconds, the title, the time, and
// the frame number's strip.
class Painter {
public:
    Painter(const std::string& title, const SignalFormat& f)
        : title_(title), format_(f),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f.width, f.height)),
          cr_(cairo_create(surface_)), layout_(pango_cairo_create_layout(cr_)) {
        const unsigned h = nameHash(title);
        hue_[0] = 0.25 + (h & 0xff) / 512.0;
        hue_[1] = 0.25 + ((h >> 8) & 0xff) / 512.0;
        hue_[2] = 0.25 + ((h >> 16) & 0xff) / 512.0;
    }
    ~Painter() {
        g_object_unref(layout_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    cairo_surface_t* paint(std::int64_t frame) {
        const double t = static_cast<double>(frame) / format_.framesPerSecond;
        const double w = format_.width, h = format_.height;
        cairo_set_source_rgb(cr_, hue_[0] * 0.5, hue_[1] * 0.5, hue_[2] * 0.5);
        cairo_paint(cr_);
        const double bar = w / 8, shift = std::fmod(t * w / 8, 2 * bar);
        for (double x = -2 * bar + shift; x < w; x += 2 * bar) {
            cairo_set_source_rgb(cr_, hue_[0], hue_[1], hue_[2]);
            cairo_rectangle(cr_, x, 0, bar, h * 0.9);
            cairo_fill(cr_);
        }
        const double phase = std::fmod(t, 4.0) / 4.0, box = h / 6;
        cairo_set_source_rgb(cr_, 1, 0.85, 0.2);
        cairo_rectangle(cr_, phase * (w - box), h * 0.62, box, box);
        cairo_fill(cr_);

        text(title_, h / 7, h * 0.12);
        text(clock(t), h / 9, h * 0.38);

        const int cells = kFrameNumberBits;
        const double cell = w / cells, strip = h * 0.08;
        for (int bit = 0; bit < cells; ++bit) {
            const bool one = (frame >> (cells - 1 - bit)) & 1;
            cairo_set_source_rgb(cr_, one, one, one);
            cairo_rectangle(cr_, bit * cell, h - strip, cell, strip);
            cairo_fill(cr_);
        }
        cairo_surface_flush(surface_);
        return surface_;
    }

private:
    void text(const std::string& s, double size, double top) {
        PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC Bold");
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout_, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout_, s.c_str(), -1);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(layout_, &tw, &th);
        cairo_move_to(cr_, (format_.width - tw) / 2.0, top);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        pango_cairo_show_layout(cr_, layout_);
    }

    std::string title_;
    SignalFormat format_;
    double hue_[3];
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoLayout* layout_;
};

struct Encoder {
    Owned<AVCodecContext, avcodec_free_context> context;
    AVStream* stream = nullptr;
};

void writePackets(AVFormatContext* out, Encoder& e, AVFrame* frame) {
    check(avcodec_send_frame(e.context, frame), "encoding");
    Owned<AVPacket, av_packet_free> packet;
    packet.p = av_packet_alloc();
    while (avcodec_receive_packet(e.context, packet) == 0) {
        av_packet_rescale_ts(packet, e.context->time_base, e.stream->time_base);
        packet->stream_index = e.stream->index;
        check(av_interleaved_write_frame(out, packet), "writing a packet");
    }
}

}  // namespace

std::string makeSegment(const std::string& title, double start, double duration, const SignalFormat& f) {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics
        return true;
    }();
    (void)quiet;
    std::string bytes;
    Owned<AVFormatContext, freeFormat> out;
    check(avformat_alloc_output_context2(&out.p, nullptr, "mpegts", nullptr), "the MPEG-TS muxer");
    auto* buffer = static_cast<unsigned char*>(av_malloc(1 << 16));
    out->pb = avio_alloc_context(buffer, 1 << 16, 1, &bytes, nullptr, appendTo, nullptr);
    av_dict_set(&out->metadata, "service_name", title.c_str(), 0);
    av_dict_set(&out->metadata, "service_provider", "Kestal", 0);

    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!h264 || !aac) throw std::runtime_error("no H.264 or AAC encoder");

    Encoder video;
    video.context.p = avcodec_alloc_context3(h264);
    video.context->width = f.width;
    video.context->height = f.height;
    video.context->pix_fmt = AV_PIX_FMT_YUV420P;
    video.context->time_base = AVRational{1, f.framesPerSecond};
    video.context->framerate = AVRational{f.framesPerSecond, 1};
    video.context->gop_size = f.framesPerSecond;
    video.context->max_b_frames = 0;
    video.context->thread_count = 1;
    av_opt_set(video.context->priv_data, "preset", "ultrafast", 0);
    av_opt_set(video.context->priv_data, "tune", "zerolatency", 0);
    av_opt_set(video.context->priv_data, "crf", "30", 0);
    check(avcodec_open2(video.context, h264, nullptr), "opening the H.264 encoder");
    video.stream = avformat_new_stream(out, nullptr);
    check(avcodec_parameters_from_context(video.stream->codecpar, video.context), "video parameters");
    video.stream->time_base = video.context->time_base;

    Encoder audio;
    audio.context.p = avcodec_alloc_context3(aac);
    audio.context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio.context->sample_rate = f.sampleRate;
    av_channel_layout_default(&audio.context->ch_layout, f.channels);
    audio.context->bit_rate = 32000;
    audio.context->time_base = AVRational{1, f.sampleRate};
    check(avcodec_open2(audio.context, aac, nullptr), "opening the AAC encoder");
    audio.stream = avformat_new_stream(out, nullptr);
    check(avcodec_parameters_from_context(audio.stream->codecpar, audio.context), "audio parameters");
    audio.stream->time_base = audio.context->time_base;

    check(avformat_write_header(out, nullptr), "the MPEG-TS header");

    Painter painter(title, f);
    SwsContext* toYuv = sws_getContext(f.width, f.height, AV_PIX_FMT_BGRA, f.width, f.height, AV_PIX_FMT_YUV420P,
                                       SWS_POINT, nullptr, nullptr, nullptr);
    Owned<AVFrame, av_frame_free> picture;
    picture.p = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = f.width;
    picture->height = f.height;
    check(av_frame_get_buffer(picture, 0), "a picture");

    Owned<AVFrame, av_frame_free> sound;
    sound.p = av_frame_alloc();
    sound->format = AV_SAMPLE_FMT_FLTP;
    sound->sample_rate = f.sampleRate;
    av_channel_layout_default(&sound->ch_layout, f.channels);
    sound->nb_samples = audio.context->frame_size;
    check(av_frame_get_buffer(sound, 0), "a sound frame");

    const std::int64_t firstFrame = std::llround(std::ceil(start * f.framesPerSecond - 1e-9));
    const std::int64_t endFrame = std::llround(std::ceil((start + duration) * f.framesPerSecond - 1e-9));
    const std::int64_t firstSample = std::llround(start * f.sampleRate);
    const std::int64_t endSample = std::llround((start + duration) * f.sampleRate);
    const double tone = 330 + nameHash(title) % 8 * 55;
    std::int64_t sample = firstSample;

    for (std::int64_t n = firstFrame; n < endFrame; ++n) {
        cairo_surface_t* drawn = painter.paint(n);
        const std::uint8_t* src[1] = {cairo_image_surface_get_data(drawn)};
        const int srcStride[1] = {cairo_image_surface_get_stride(drawn)};
        check(av_frame_make_writable(picture), "a writable picture");
        sws_scale(toYuv, src, srcStride, 0, f.height, picture->data, picture->linesize);
        picture->pts = n;
        writePackets(out, video, picture);
        // The sound up to this picture's end.
        const std::int64_t until = std::min(endSample, (n + 1) * f.sampleRate / f.framesPerSecond);
        while (sample + sound->nb_samples <= until || (n + 1 == endFrame && sample < endSample)) {
            check(av_frame_make_writable(sound), "a writable sound frame");
            for (int c = 0; c < f.channels; ++c) {
                auto* data = reinterpret_cast<float*>(sound->data[c]);
                for (int i = 0; i < sound->nb_samples; ++i)
                    data[i] = static_cast<float>(0.2 * std::sin(2 * kPi * tone * static_cast<double>(sample + i) / f.sampleRate));
            }
            // The encoder's priming delay is taken out, so that the sound starts with the picture.
            sound->pts = sample + audio.context->initial_padding;
            sample += sound->nb_samples;
            writePackets(out, audio, sound);
        }
    }
    sws_freeContext(toYuv);
    writePackets(out, video, nullptr);
    writePackets(out, audio, nullptr);
    check(av_write_trailer(out), "the MPEG-TS trailer");
    avio_flush(out->pb);
    return bytes;
}

std::shared_ptr<const std::string> cachedSegment(const std::string& title, double start, double duration,
                                                 const SignalFormat& format) {
    using Key = std::tuple<std::string, long long, long long, int, int, int>;
    static std::mutex mutex;
    static std::list<std::pair<Key, std::shared_ptr<const std::string>>> recent;  // the latest first
    const Key key{title, std::llround(start * 1000), std::llround(duration * 1000), format.width, format.height,
                  format.framesPerSecond};
    // One segment is made at a time: requests for the same one wait for it rather than make it twice.
    std::lock_guard lock(mutex);
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->first == key) {
            recent.splice(recent.begin(), recent, it);
            return it->second;
        }
    auto made = std::make_shared<const std::string>(makeSegment(title, start, duration, format));
    recent.emplace_front(key, made);
    if (recent.size() > kCacheSegments) recent.pop_back();
    return made;
}

std::optional<std::int64_t> readFrameNumber(const unsigned char* pixels, int width, int height, int stride) {
    if (!pixels || width < kFrameNumberBits || height < 20) return std::nullopt;
    const double cell = static_cast<double>(width) / kFrameNumberBits;
    const int row = height - static_cast<int>(height * 0.04) - 1;
    std::int64_t value = 0;
    for (int bit = 0; bit < kFrameNumberBits; ++bit) {
        const int x = static_cast<int>((bit + 0.5) * cell);
        const unsigned char* p = pixels + static_cast<std::ptrdiff_t>(row) * stride + x * 4;
        const int light = (p[0] + p[1] + p[2]) / 3;
        if (light > 80 && light < 176) return std::nullopt;  // neither black nor white: no strip here
        value = (value << 1) | (light >= 176 ? 1 : 0);
    }
    return value;
}

}  // namespace sandbox::media

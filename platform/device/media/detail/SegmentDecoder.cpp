/*
 * Turns one in-memory transport stream segment into timed BGRA pictures, and decodes its sound
 * when a device wants it. decode() reads the packets through a memory-backed demuxer, picks a key
 * frame to start from, then goes forward, holding one picture back until the next gives its
 * duration. The codec contexts live in State and can carry over to the next segment, so they are
 * flushed around each use. That state has no lock, so a decoder must run one decode at a time.
 * Pictures come from FramePool and go back through their deleter.
 */
#include "platform/device/media/detail/SegmentDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform::media_detail {

namespace {

// 8,294,400 pixels, about 33 MB at four bytes each; decode() passes over larger pictures without
// converting them.
constexpr long long kMaxPixels = 3840LL * 2160;
constexpr int kIoBuffer = 1 << 15;

struct Memory {
    const std::uint8_t* data;
    std::size_t size, at = 0;
};

int readMemory(void* opaque, std::uint8_t* to, int size) {
    auto* m = static_cast<Memory*>(opaque);
    // at never exceeds size, so the subtraction cannot wrap below zero.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), m->size - m->at);
    if (n == 0) return AVERROR_EOF;
    std::memcpy(to, m->data + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

std::int64_t seekMemory(void* opaque, std::int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(opaque);
    // AVSEEK_SIZE asks for the total length and must leave the position alone.
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(m->size);
    std::int64_t to = offset;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: break;
    case SEEK_CUR: to += static_cast<std::int64_t>(m->at); break;
    case SEEK_END: to += static_cast<std::int64_t>(m->size); break;
    default: return -1;
    }
    // Seeking exactly to the end is allowed; the next read then reports the end of the data.
    if (to < 0 || to > static_cast<std::int64_t>(m->size)) return -1;
    m->at = static_cast<std::size_t>(to);
    return to;
}

// A demuxer over bytes in memory, closed with its context.
struct Input {
    // The I/O context keeps the address of this member, so an Input must not move once opened, and
    // the bytes must outlive it.
    Memory memory;
    AVFormatContext* format = nullptr;
    Input(const std::uint8_t* data, std::size_t size) : memory{data, size} {}
    ~Input() {
        if (!format) return;
        // Taken before the close, which clears format. With custom I/O, closing the input leaves
        // this context for us to free.
        AVIOContext* io = format->pb;
        avformat_close_input(&format);
        if (io) {
            // Freed through the context, since libavformat may have replaced the buffer it was
            // first given.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
    bool open() {
        format = avformat_alloc_context();
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
        format->pb = avio_alloc_context(buffer, kIoBuffer, 0, &memory, readMemory, nullptr, seekMemory);
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Kept aside because a failed open frees the format context and with it the way to pb.
        AVIOContext* io = format->pb;
        if (avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr) < 0) {
            // The context is freed on failure; the I/O is ours.
            av_freep(&io->buffer);
            avio_context_free(&io);
            format = nullptr;
            return false;
        }
        return true;
    }
};

struct Packet {
    AVPacket* p;
    Packet() : p(av_packet_alloc()) {}
    ~Packet() { av_packet_free(&p); }
    // The moved-from packet is left null, so its destructor frees nothing and the vectors can grow
    // without copying packets.
    Packet(Packet&& o) noexcept : p(o.p) { o.p = nullptr; }
    Packet(const Packet&) = delete;
};

int quietLogs() {
    // The level is global to the process, so it affects other users of the FFmpeg libraries as
    // well.
    av_log_set_level(AV_LOG_FATAL);
    return 0;
}

}  // namespace

// ---- the pool ----

std::shared_ptr<DecodedFrame> FramePool::acquire(int width, int height) {
    // Held by unique_ptr until the shared_ptr takes over, so a resize that throws neither leaks
    // the frame nor loses it from the count of owners.
    std::unique_ptr<DecodedFrame> frame;
    {
        std::lock_guard lock(mutex_);
        if (!free_.empty()) {
            frame = std::move(free_.back());
            free_.pop_back();
        } else {
            // Counts new frames, not reuses; the allocation itself happens after the lock is
            // released.
            ++made_;
        }
    }
    if (!frame) frame = std::make_unique<DecodedFrame>();
    frame->width = width;
    frame->height = height;
    // Rows are packed without padding: 1920 by 1080 gives a stride of 7680 and 8,294,400 bytes.
    frame->stride = width * 4;
    // A reused frame still holds old pixels where the sizes overlap, so the caller has to write
    // the whole picture.
    frame->pixels.resize(static_cast<std::size_t>(frame->stride) * static_cast<std::size_t>(height));
    // Weak, since a picture may outlive the pool; it is then deleted. The pool must itself be
    // owned by a shared_ptr, or frames would never come back to it.
    std::weak_ptr<FramePool> weak = weak_from_this();
    return std::shared_ptr<DecodedFrame>(frame.release(), [weak](DecodedFrame* f) {
        if (auto pool = weak.lock()) pool->give(f);
        else delete f;
    });
}

// Runs in the deleter, on the thread that drops the last reference, which is why the list needs
// the lock. Beyond keep_ frames the surplus is deleted.
void FramePool::give(DecodedFrame* frame) {
    std::lock_guard lock(mutex_);
    if (free_.size() < keep_) free_.emplace_back(frame);
    else delete frame;
}

std::size_t FramePool::kept() const {
    std::lock_guard lock(mutex_);
    return free_.size();
}

std::size_t FramePool::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

// ---- the decoder ----

struct SegmentDecoder::State {
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVCodecID videoCodec = AV_CODEC_ID_NONE, audioCodec = AV_CODEC_ID_NONE;
    SwsContext* sws = nullptr;
    // The colour matrix and range the converter was last set for, and the
    // picture size and form it was made for (a change makes a new one).
    SwsContext* swsSetFor = nullptr;
    int swsSpace = -1, swsFullRange = -1, swsWidth = 0, swsHeight = 0, swsFormat = -1;
    SwrContext* swr = nullptr;
    // What the sound converter was made for.
    int swrFormat = -1, swrRate = 0;
    AVChannelLayout swrLayout{};
    AVFrame* frame = av_frame_alloc();
    std::vector<std::uint8_t> sound;  // resampled sound, dropped

    ~State() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        sws_freeContext(sws);
        swr_free(&swr);
        av_channel_layout_uninit(&swrLayout);
        av_frame_free(&frame);
    }

    // A decoder for the stream's codec, kept while the codec stays the same.
    static AVCodecContext* open(AVCodecContext*& context, AVCodecID& kept, const AVCodecParameters* par) {
        // The context comes back with whatever the last segment left in it, so decode() flushes it
        // before sending packets.
        if (context && kept == par->codec_id) return context;
        avcodec_free_context(&context);
        // Forgotten until the new decoder is open, so a failure on the way leaves no codec
        // recorded as ready.
        kept = AV_CODEC_ID_NONE;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        if (!codec) return nullptr;
        context = avcodec_alloc_context3(codec);
        if (avcodec_parameters_to_context(context, par) < 0) {
            avcodec_free_context(&context);
            return nullptr;
        }
        // One thread keeps the decoding on the caller's thread and avoids the extra picture delay
        // of frame threading.
        context->thread_count = 1;
        if (avcodec_open2(context, codec, nullptr) < 0) {
            avcodec_free_context(&context);
            return nullptr;
        }
        kept = par->codec_id;
        return context;
    }

    // The picture's own colour matrix and range (BT.709, full range, ...),
    // not the converter's default of BT.601 at limited range.
    void useColours(SwsContext* context, const AVFrame& picture) {
        const int space = swsSpaceOf(picture.colorspace);
        const AVPixelFormat f = static_cast<AVPixelFormat>(picture.format);
        // The YUVJ formats mean full range by themselves, even when the picture's range is not
        // tagged.
        const int full = picture.color_range == AVCOL_RANGE_JPEG || f == AV_PIX_FMT_YUVJ420P ||
                                 f == AV_PIX_FMT_YUVJ422P || f == AV_PIX_FMT_YUVJ444P || f == AV_PIX_FMT_YUVJ440P
                             ? 1
                             : 0;
        // Size and form are compared along with the pointer, because a new converter may be
        // allocated at the address of the one just freed.
        if (context == swsSetFor && space == swsSpace && full == swsFullRange && picture.width == swsWidth &&
            picture.height == swsHeight && picture.format == swsFormat)
            return;
        // Brightness 0, contrast and saturation 1 (16.16 fixed point); the BGRA side is full range.
        sws_setColorspaceDetails(context, sws_getCoefficients(space), full, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                                 1 << 16, 1 << 16);
        swsSetFor = context;
        swsSpace = space;
        swsFullRange = full;
        swsWidth = picture.width;
        swsHeight = picture.height;
        swsFormat = picture.format;
    }

    static int swsSpaceOf(AVColorSpace space) {
        switch (space) {
            case AVCOL_SPC_BT709: return SWS_CS_ITU709;
            case AVCOL_SPC_FCC: return SWS_CS_FCC;
            case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
            case AVCOL_SPC_BT2020_NCL:
            case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
            default: return SWS_CS_ITU601;  // BT.601 and untagged pictures
        }
    }
};

SegmentDecoder::SegmentDecoder(std::shared_ptr<FramePool> pool) : state_(std::make_unique<State>()), pool_(std::move(pool)) {
    // A static initialiser runs once for all decoders, and is thread-safe if two are made
    // together.
    static const int once = quietLogs();
    (void)once;
}

SegmentDecoder::~SegmentDecoder() = default;

SegmentOutcome SegmentDecoder::decode(const std::uint8_t* data, std::size_t size, double timelineStart, double from,
                                      const std::function<double()>& skipBefore,
                                      const std::function<bool(std::shared_ptr<DecodedFrame>)>& picture) {
    SegmentOutcome out;
    Input input(data, size);
    if (size == 0 || !input.open()) {
        out.why = "the segment is not an MPEG transport stream";
        return out;
    }
    AVFormatContext* format = input.format;
    if (format->nb_programs > 0)
        if (auto* name = av_dict_get(format->programs[0]->metadata, "service_name", nullptr, 0)) out.serviceName = name->value;
    if (named_ && !out.serviceName.empty()) named_(out.serviceName);

    // The whole segment's packets first: where decoding starts depends on its key frames.
    std::vector<Packet> videoPackets, audioPackets;
    int videoStream = -1, audioStream = -1;
    std::int64_t firstPts = AV_NOPTS_VALUE;
    for (;;) {
        Packet packet;
        // An error ends the reading just as the end of the data does; the packets read so far are
        // still decoded.
        if (av_read_frame(format, packet.p) < 0) break;
        const int index = packet.p->stream_index;
        if (index < 0 || static_cast<unsigned>(index) >= format->nb_streams) continue;
        const AVCodecParameters* par = format->streams[index]->codecpar;
        // The first video stream met is the one used; packets of any other are ignored. Audio
        // follows the same rule.
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && (videoStream < 0 || videoStream == index)) {
            videoStream = index;
            const std::int64_t t = packet.p->pts != AV_NOPTS_VALUE ? packet.p->pts : packet.p->dts;
            // The smallest time is sought, not the first, because packets come in decoding order:
            // times 12600, 5400, 9000 give 5400.
            if (t != AV_NOPTS_VALUE && (firstPts == AV_NOPTS_VALUE || t < firstPts)) firstPts = t;
            videoPackets.push_back(std::move(packet));
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && (audioStream < 0 || audioStream == index)) {
            audioStream = index;
            audioPackets.push_back(std::move(packet));
        }
    }
    if (videoStream < 0 || videoPackets.empty()) {
        out.why = "the segment holds no pictures";
        return out;
    }
    const AVStream* vs = format->streams[videoStream];
    const double tb = av_q2d(vs->time_base);
    // Maps stream time to the item's timeline. With a time base of 1/90000, a segment starting at
    // 10 s and a first time of 5400, a stamp of 185400 gives 10 + 180000/90000 = 12 s. Without a
    // stamp the segment's start is used.
    const auto timeOf = [&](std::int64_t ts) {
        return ts == AV_NOPTS_VALUE || firstPts == AV_NOPTS_VALUE ? timelineStart
                                                                   : timelineStart + static_cast<double>(ts - firstPts) * tb;
    };

    // Decoding starts at the last key frame at or before `from`.
    std::size_t start = 0;
    // The last match wins: with key frames at 10, 12 and 14 and from at 13, decoding starts at 12.
    // If none qualifies, it starts at the first packet. The small margin absorbs rounding in the
    // times.
    for (std::size_t i = 0; i < videoPackets.size(); ++i) {
        const AVPacket* p = videoPackets[i].p;
        if ((p->flags & AV_PKT_FLAG_KEY) && timeOf(p->pts != AV_NOPTS_VALUE ? p->pts : p->dts) <= from + 1e-6) start = i;
    }

    AVCodecContext* video = State::open(state_->video, state_->videoCodec, vs->codecpar);
    if (!video) {
        out.why = "no decoder takes the segment's pictures";
        return out;
    }
    // Clears pictures and references left from another segment, which must not mix with this
    // one's.
    avcodec_flush_buffers(video);

    // A picture is handed on once the next one tells how long it lasts; one
    // that ends before what is wanted is only decoded, never converted.
    AVFrame* pending = av_frame_alloc();
    bool hasPending = false;
    double pendingTime = 0, lastDuration = 0;
    bool keepGoing = true;
    const auto emit = [&](double duration) {
        hasPending = false;
        // Asked again for each picture, since the wanted time can move on while the segment is
        // being decoded.
        const double wanted = std::max(from, skipBefore());
        // With 5.0 wanted, a picture from 4.92 to 4.96 is dropped and one from 4.98 to 5.02 is
        // kept. The second test keeps a picture that starts at the wanted time, however short it
        // is.
        if (pendingTime + duration <= wanted + 1e-6 && pendingTime + 1e-6 < wanted) {
            av_frame_unref(pending);
            return;
        }
        auto frame = pool_->acquire(pending->width, pending->height);
        // Source and target sizes are equal, so only the pixel form changes; the converter is
        // reused while size and form stay the same.
        state_->sws = sws_getCachedContext(state_->sws, pending->width, pending->height,
                                           static_cast<AVPixelFormat>(pending->format), pending->width, pending->height,
                                           AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (state_->sws) {
            state_->useColours(state_->sws, *pending);
            std::uint8_t* dst[4] = {frame->pixels.data(), nullptr, nullptr, nullptr};
            const int dstStride[4] = {frame->stride, 0, 0, 0};
            sws_scale(state_->sws, pending->data, pending->linesize, 0, pending->height, dst, dstStride);
            frame->time = pendingTime;
            frame->duration = duration;
            // The callback stands first so that it is called for each converted picture; once
            // keepGoing is false it stays false.
            keepGoing = picture(std::move(frame)) && keepGoing;
        }
        av_frame_unref(pending);
    };
    const auto receive = [&] {
        AVFrame* f = state_->frame;
        while (keepGoing && avcodec_receive_frame(video, f) == 0) {
            ++out.pictures;
            // Widened before multiplying so a huge size cannot overflow. Skipped pictures add to
            // the count but leave width at 0, so a segment holding nothing else is reported as not
            // decoded.
            if (static_cast<long long>(f->width) * f->height > kMaxPixels || f->width <= 0 || f->height <= 0) {
                av_frame_unref(f);
                continue;
            }
            out.width = f->width;
            out.height = f->height;
            const double t = timeOf(f->best_effort_timestamp);
            if (hasPending) {
                // A time that repeats or goes back gives no usable duration, so the previous one
                // stands; before any is known, 0.04 s is used, or 25 pictures a second.
                if (t > pendingTime) lastDuration = t - pendingTime;
                emit(lastDuration > 0 ? lastDuration : 0.04);
            }
            // Moves the buffers without copying and leaves f empty for the next receive.
            av_frame_move_ref(pending, f);
            pendingTime = t;
            hasPending = true;
        }
    };
    for (std::size_t i = start; i < videoPackets.size() && keepGoing; ++i) {
        if (avcodec_send_packet(video, videoPackets[i].p) < 0) continue;  // a damaged packet: the next ones may still decode
        // Pictures are taken out after every packet, so the decoder has room for the next one.
        receive();
    }
    if (keepGoing) {
        // A null packet drains the decoder, which may still hold pictures back for reordering.
        avcodec_send_packet(video, nullptr);
        receive();
    }
    // The last picture has no successor, so it takes the duration of the one before it.
    if (hasPending && keepGoing) emit(lastDuration > 0 ? lastDuration : 0.04);
    av_frame_free(&pending);
    // Also ends the draining state; without this the kept context would refuse the next segment's
    // packets.
    avcodec_flush_buffers(video);
    out.stopped = !keepGoing;
    // A stop can come only from a picture that was handed on, so a stopped segment counts as
    // decoded too.
    out.decoded = out.width > 0;
    if (!out.decoded) {
        out.why = "the segment's pictures do not decode";
        return out;
    }

    // The sound, for a sound device only: decoded, resampled and timed.
    if (audioStream >= 0 && keepGoing && soundDevice_) {
        const AVCodecParameters* par = format->streams[audioStream]->codecpar;
        if (AVCodecContext* audio = State::open(state_->audio, state_->audioCodec, par)) {
            avcodec_flush_buffers(audio);
            AVFrame* f = state_->frame;
            const auto drain = [&] {
                while (avcodec_receive_frame(audio, f) == 0) {
                    // Frames without samples, rate or channels are passed over, which also keeps
                    // the division below from a zero rate.
                    if (f->sample_rate > 0 && f->nb_samples > 0 && f->ch_layout.nb_channels > 0 &&
                        f->ch_layout.nb_channels <= 8) {
                        // A stream may change its sound mid-segment: a converter made for
                        // other samples would read past what this frame holds.
                        if (state_->swr && (f->format != state_->swrFormat || f->sample_rate != state_->swrRate ||
                                            av_channel_layout_compare(&f->ch_layout, &state_->swrLayout) != 0))
                            swr_free(&state_->swr);
                        if (!state_->swr) {
                            av_channel_layout_uninit(&state_->swrLayout);
                            // The layout is copied because the frame is released while the
                            // converter lives on, and later frames are compared with it.
                            if (av_channel_layout_copy(&state_->swrLayout, &f->ch_layout) < 0) {
                                av_frame_unref(f);
                                continue;
                            }
                            state_->swrFormat = f->format;
                            state_->swrRate = f->sample_rate;
                            // Rate and layout are the same on both sides; only the sample format
                            // changes, to interleaved 16-bit.
                            swr_alloc_set_opts2(&state_->swr, &f->ch_layout, AV_SAMPLE_FMT_S16, f->sample_rate,
                                                &f->ch_layout, static_cast<AVSampleFormat>(f->format), f->sample_rate, 0,
                                                nullptr);
                            if (state_->swr && swr_init(state_->swr) < 0) swr_free(&state_->swr);
                        }
                        if (state_->swr) {
                            const int room = swr_get_out_samples(state_->swr, f->nb_samples);
                            // Two bytes per sample and channel, plus slack: room for 1024 stereo
                            // samples takes 1024 * 2 * 2 + 64 = 4160 bytes.
                            state_->sound.resize(static_cast<std::size_t>(std::max(room, 0)) * 2 * f->ch_layout.nb_channels + 64);
                            std::uint8_t* outData[1] = {state_->sound.data()};
                            if (room < 0 ||
                                swr_convert(state_->swr, outData, room, const_cast<const std::uint8_t**>(f->extended_data),
                                            f->nb_samples) < 0) {
                                // A failed converter is dropped, and the next frame makes a new
                                // one.
                                swr_free(&state_->swr);
                            }
                        }
                        // Measured from the decoded samples: 1024 at 48000 a second add about
                        // 0.021 s.
                        out.audioSeconds += static_cast<double>(f->nb_samples) / f->sample_rate;
                    }
                    av_frame_unref(f);
                }
            };
            for (auto& p : audioPackets) {
                if (avcodec_send_packet(audio, p.p) < 0) continue;
                drain();
            }
            // As with the pictures, a null packet brings out what the decoder still holds.
            avcodec_send_packet(audio, nullptr);
            drain();
            avcodec_flush_buffers(audio);
            // A later stream may bring another layout: the converter is made again for it.
            swr_free(&state_->swr);
        }
    }
    return out;
}

}  // namespace platform::media_detail

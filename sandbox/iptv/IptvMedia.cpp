// The TV stand-in's video: HLS playlists and their MPEG-TS segments, made by
// sandbox/media when first asked for.
//
//   /media/live.m3u8            a live channel: a sliding window of the last
//                               segments of the wall clock (its media time is
//                               the time of day in the phone's zone,
//                               device.time_zone), without an end
//   /media/vod-<seconds>.m3u8   a film of that length (60 s without a number)
//   /media/replay.m3u8          a replay ("seconds" in the query, else 30 min)
//   any other .m3u8             a live channel
//
// Each segment's address carries what it shows ("title"); a playlist takes
// its title from the query, else from what was chosen last: the channel of
// the last guide request for live and replay, the last detail's title for a
// film.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/iptv/IptvStandIn.h"
#include "sandbox/media/TestSignal.h"

using platform::Value;

namespace sandbox {

namespace {

constexpr int kLiveWindowSegments = 6;
constexpr long kDefaultFilmSeconds = 60, kDefaultReplaySeconds = 1800;

const media::SignalFormat& signalFormat() {
    static const media::SignalFormat format;
    return format;
}

struct Stream {
    enum class Kind { Live, Film, Replay } kind = Kind::Live;
    long seconds = 0;  // the length of a film or replay
};

// What a playlist's or segment's name says: "live", "vod-<seconds>", "replay".
Stream streamOf(const std::string& stem, const httplib::Request& request) {
    Stream s;
    if (stem.rfind("vod", 0) == 0) {
        s.kind = Stream::Kind::Film;
        s.seconds = kDefaultFilmSeconds;
        if (stem.size() > 4 && stem[3] == '-') s.seconds = std::max(1L, std::atol(stem.c_str() + 4));
    } else if (stem.rfind("replay", 0) == 0) {
        s.kind = Stream::Kind::Replay;
        s.seconds = kDefaultReplaySeconds;
        if (stem.size() > 7 && stem[6] == '-') s.seconds = std::max(1L, std::atol(stem.c_str() + 7));
        else if (request.has_param("seconds")) s.seconds = std::max(1L, std::atol(request.get_param_value("seconds").c_str()));
    }
    return s;
}

// The live segment that the wall clock is in now, and the media time (the
// time of day) a live segment starts at.
long long liveSegmentNow() {
    return static_cast<long long>(std::floor(static_cast<double>(std::time(nullptr)) / signalFormat().segmentSeconds));
}

// The channel shows the phone's time of day: the zone of its setting, not the machine's.
double liveStart(long long n) {
    const double at = static_cast<double>(n) * signalFormat().segmentSeconds;
    const int offset = platform::TimeZone::device().secondsFromGMT(platform::Date::fromTimeIntervalSince1970(at));
    return std::fmod(at + offset, 86400.0);
}

}  // namespace

void IptvStandIn::noteChosen(const std::string& path, const httplib::Request& request, const Value& reply) {
    std::lock_guard lock(mutex_);
    if (path == kDaysPath || path == kBoxDaysPath || path == kProgramPath) {
        if (request.has_param("uuid")) lastChannelUuid_ = request.get_param_value("uuid");
    } else if (path == kMovieDetailPath && reply.is_object()) {
        const Value data = reply.value("data", Value());
        if (data.is_object() && data.value("name", Value()).is_string()) lastFilmName_ = data["name"].get<std::string>();
    }
}

std::string IptvStandIn::chosenName(bool film) const {
    std::string uuid;
    {
        std::lock_guard lock(mutex_);
        if (film) return lastFilmName_.empty() ? "点播" : lastFilmName_;
        uuid = lastChannelUuid_;
    }
    Value channels = Value::array();
    if (auto body = readFixture(fixturesFolder("iptv") / "channels.json")) channels = Value::parse(*body, nullptr, false);
    std::string first;
    if (channels.is_array())
        for (const auto& c : channels) {
            if (!c.is_object() || !c.value("channelName", Value()).is_string()) continue;
            const std::string name = c["channelName"].get<std::string>();
            if (first.empty()) first = name;
            if (c.value("uuid", Value()) == uuid) return name;
        }
    return first.empty() ? "直播" : first;
}

std::string IptvStandIn::mediaPlaylist(const httplib::Request& request) const {
    const std::string name = request.path.substr(std::string("/media/").size());
    const Stream stream = streamOf(name.substr(0, name.find('.')), request);
    std::string title = request.get_param_value("title");
    if (title.empty()) title = chosenName(stream.kind == Stream::Kind::Film);
    const std::string query = "?title=" + httplib::detail::encode_query_param(title);
    const double step = signalFormat().segmentSeconds;
    std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(std::lround(std::ceil(step))) + "\n";
    if (stream.kind == Stream::Kind::Live) {
        // The segments that have ended, the newest last.
        const long long last = liveSegmentNow() - 1, first = last - kLiveWindowSegments + 1;
        text += "#EXT-X-MEDIA-SEQUENCE:" + std::to_string(first) + "\n";
        for (long long n = first; n <= last; ++n)
            text += "#EXTINF:" + std::to_string(step) + ",\n" + baseUrl() + "/media/live-" + std::to_string(n) + ".ts" + query + "\n";
        return text;
    }
    const std::string stem = stream.kind == Stream::Kind::Film ? "vod-" : "replay-";
    text += "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-MEDIA-SEQUENCE:0\n";
    long n = 0;
    for (double at = 0; at < stream.seconds - 1e-9; at += step, ++n)
        text += "#EXTINF:" + std::to_string(std::min(step, stream.seconds - at)) + ",\n" + baseUrl() + "/media/" + stem +
                std::to_string(stream.seconds) + "-" + std::to_string(n) + ".ts" + query + "\n";
    return text + "#EXT-X-ENDLIST\n";
}

void IptvStandIn::serveMedia(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.path.substr(std::string("/media/").size());
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(dot, std::string::npos, ".ts") != 0) {
        response.status = 200;
        response.set_content(mediaPlaylist(request), "application/vnd.apple.mpegurl");
        return;
    }
    // "<stem>-<n>.ts": the stream's name, then the segment's number.
    const std::string base = name.substr(0, dot);
    const auto dash = base.rfind('-');
    const std::string title = request.get_param_value("title");
    if (dash == std::string::npos || title.empty() || base.find_first_not_of("0123456789", dash + 1) != std::string::npos ||
        dash + 1 == base.size()) {
        response.status = 404;
        return;
    }
    const long long n = std::atoll(base.c_str() + dash + 1);
    const Stream stream = streamOf(base.substr(0, dash), request);
    const double step = signalFormat().segmentSeconds;
    double start = 0, duration = step;
    if (stream.kind == Stream::Kind::Live) {
        // Only the segments of the window, and one past it for a player that runs ahead.
        const long long now = liveSegmentNow();
        if (n > now || n < now - 4 * kLiveWindowSegments) {
            response.status = 404;
            return;
        }
        start = liveStart(n);
    } else {
        start = static_cast<double>(n) * step;
        if (n < 0 || start >= stream.seconds) {
            response.status = 404;
            return;
        }
        duration = std::min(step, stream.seconds - start);
    }
    auto segment = media::cachedSegment(title, start, duration, signalFormat());
    response.status = 200;
    response.set_content(*segment, "video/mp2t");
}

}  // namespace sandbox

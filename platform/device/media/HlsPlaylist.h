#pragma once
// An HLS playlist read from its text: a master playlist's variants, or a
// media playlist's segments with their durations, their media sequence
// numbers and whether the list has ended (on demand) or not (live).
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HlsSegment {
    std::string url;        // resolved against the playlist's address
    double duration = 0;    // seconds, from #EXTINF
    long long sequence = 0; // the media sequence number
};

struct HlsPlaylist {
    std::vector<std::string> variants;  // a master playlist's media playlists, resolved
    std::vector<HlsSegment> segments;
    double targetDuration = 0;
    bool ended = false;  // #EXT-X-ENDLIST: the whole list, no more to come

    bool isMaster() const { return !variants.empty(); }
    double totalDuration() const;
};

// Nothing when the text is not a playlist (no "#EXTM3U" first, a duration
// that is no number or not positive, too many entries).
std::optional<HlsPlaylist> parseHlsPlaylist(const std::string& text, const std::string& baseUrl);

// `reference` resolved against the address `base`.
std::string resolveMediaUrl(const std::string& base, const std::string& reference);

}  // namespace platform

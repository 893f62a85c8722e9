/*
 * Reads a playlist line by line, letting a tag set state that the next address line consumes. A
 * stream tag makes that address a variant, a duration tag makes it a segment, and an address with
 * neither before it is ignored. Addresses are resolved against the playlist's own as they are
 * stored.
 */
#include "platform/device/media/HlsPlaylist.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace platform {

namespace {

constexpr std::size_t kMaxEntries = 100'000;

std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Infinity and NaN parse successfully, so they are refused here. Text after the number is
    // ignored.
    if (ec != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double HlsPlaylist::totalDuration() const {
    double total = 0;
    for (const auto& s : segments) total += s.duration;
    return total;
}

std::string resolveMediaUrl(const std::string& base, const std::string& reference) {
    if (reference.find("://") != std::string::npos) return reference;
    const auto schemeEnd = base.find("://");
    if (!reference.empty() && reference[0] == '/') {
        const auto hostEnd = base.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
        return base.substr(0, hostEnd) + reference;
    }
    // The query goes first, because a slash inside it would be taken for the end of the directory.
    const auto path = base.substr(0, base.find_first_of("?#"));
    return path.substr(0, path.rfind('/') + 1) + reference;
}

std::optional<HlsPlaylist> parseHlsPlaylist(const std::string& text, const std::string& baseUrl) {
    if (text.rfind("#EXTM3U", 0) != 0) return std::nullopt;
    HlsPlaylist list;
    std::istringstream in(text);
    std::string line;
    long long sequence = 0;
    // The duration of the segment whose address comes next (a flag beside a
    // double: g++ 12 takes an optional's value moved into the segment as unset).
    double pendingDuration = 0;
    bool pending = false;
    bool variantNext = false;
    while (std::getline(in, line)) {
        // getline splits at the line feed only, so CRLF text leaves a carriage return that would
        // end up in the address.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (list.segments.size() + list.variants.size() > kMaxEntries) return std::nullopt;
        if (line[0] != '#') {
            if (variantNext) {
                list.variants.push_back(resolveMediaUrl(baseUrl, line));
                variantNext = false;
            } else if (pending) {
                list.segments.push_back(HlsSegment{resolveMediaUrl(baseUrl, line), pendingDuration, sequence++});
                pending = false;
            }
            continue;
        }
        if (line.rfind("#EXT-X-STREAM-INF", 0) == 0) {
            variantNext = true;
        } else if (line.rfind("#EXTINF:", 0) == 0) {
            const std::string_view rest = std::string_view(line).substr(8);
            // "#EXTINF:9.5,title" leaves "9.5" here; without a comma the whole rest is read. A
            // zero duration is accepted, a negative or unreadable one rejects the whole playlist.
            const auto duration = number(rest.substr(0, rest.find(',')));
            if (!duration || *duration < 0) return std::nullopt;
            pendingDuration = *duration;
            pending = true;
        } else if (line.rfind("#EXT-X-MEDIA-SEQUENCE:", 0) == 0) {
            auto n = number(std::string_view(line).substr(22));
            // Below 9e15 a double still holds each whole number exactly, so the conversion loses
            // nothing.
            if (!n || *n < 0 || *n > 9e15) return std::nullopt;
            // Numbers the segments that follow: after 7 they get 7, 8 and so on. Without the tag
            // they count from 0.
            sequence = static_cast<long long>(*n);
        } else if (line.rfind("#EXT-X-TARGETDURATION:", 0) == 0) {
            list.targetDuration = number(std::string_view(line).substr(22)).value_or(0);
        } else if (line.rfind("#EXT-X-ENDLIST", 0) == 0) {
            list.ended = true;
        }
    }
    return list;
}

}  // namespace platform

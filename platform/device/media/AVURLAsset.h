#pragma once
// A media resource at an address. Loading asks the server for it, with the
// headers of the option AVURLAssetHTTPHeaderFieldsKey (tried again a few
// times when it fails, see detail/RetriedFetch.h), and learns what a player
// needs: whether it can be had, its duration and its picture size.
//
// The duration comes from the server's answer: an HLS playlist's segments
// (indefinite for a live playlist without an end tag), or the header
// "X-Content-Duration" in seconds; otherwise the setting
// "media.default_duration". "X-Video-Size" ("1280x720") gives the picture size
// of media that is not a playlist. An HLS stream keeps its media playlist: a
// player item fetches and decodes its segments; other media only has a
// timeline (nothing here decodes it).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/media/CMTime.h"
#include "platform/device/media/HlsPlaylist.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

struct HttpRequest;
namespace media_detail {
class RetriedFetch;
}

inline constexpr const char* AVURLAssetHTTPHeaderFieldsKey = "AVURLAssetHTTPHeaderFieldsKey";
inline constexpr const char* AVFoundationErrorDomain = "AVFoundationErrorDomain";
inline constexpr long AVErrorUnknown = -11800;
inline constexpr long AVErrorContentIsUnavailable = -11863;
inline constexpr long AVErrorFileFormatNotRecognized = -11828;
inline constexpr long AVErrorDecodeFailed = -11821;

struct MediaSize {
    double width = 0, height = 0;
    bool operator==(const MediaSize&) const = default;
};

class AVURLAsset : public std::enable_shared_from_this<AVURLAsset> {
public:
    enum class LoadStatus { Unknown, Loading, Loaded, Failed };

    // No options: an empty dictionary.
    static std::shared_ptr<AVURLAsset> URLAssetWithURLOptions(std::string url);
    static std::shared_ptr<AVURLAsset> URLAssetWithURLOptions(std::string url, Value options);
    ~AVURLAsset();

    const std::string& URL() const { return url_; }
    const Value& options() const;

    // Loads once; every completion runs on the main thread when the outcome is known.
    void loadValuesAsynchronously(std::function<void()> completion);
    // Stops a load that is under way (its completions still run, with a failure).
    void cancelLoading();

    LoadStatus status() const { return status_; }
    const std::optional<Error>& error() const { return error_; }
    // Invalid until loaded; indefinite for a live stream.
    CMTime duration() const { return duration_; }
    MediaSize naturalSize() const { return naturalSize_; }
    // An HLS stream's media playlist as loaded, and its address (a live one is read again from there).
    const std::optional<HlsPlaylist>& playlist() const { return playlist_; }
    const std::string& playlistURL() const { return playlistUrl_; }

    // A GET of `url` as every request of this asset goes: its headers, the
    // time-out of the setting "media.request_timeout" (seconds).
    void prepareRequest(HttpRequest& request, const std::string& url) const;

private:
    AVURLAsset(std::string url, Value options);
    void finish(std::optional<Error> error);
    void readPlaylist(const std::string& text, const std::string& baseUrl, int depth);
    void fetch(const std::string& url, int depth);

    std::string url_;
    // Behind a pointer, so that the readers of an asset need not know a value.
    std::unique_ptr<const Value> options_;
    LoadStatus status_ = LoadStatus::Unknown;
    std::optional<Error> error_;
    CMTime duration_ = CMTime::invalid();
    MediaSize naturalSize_;
    std::optional<HlsPlaylist> playlist_;
    std::string playlistUrl_;
    std::vector<std::function<void()>> waiting_;
    std::shared_ptr<media_detail::RetriedFetch> task_;
};

}  // namespace platform

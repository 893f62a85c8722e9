/*
 * Takes an asset from Unknown through Loading to Loaded or Failed and tells the queued
 * completions. A file address is checked on disk from a block on the main queue; any other address
 * goes to fetch, whose answer either yields duration and size from its headers or goes on to
 * readPlaylist. A master playlist leads back to fetch, one level deeper. Each outcome passes
 * through finish, which runs the completions, so the results have to be stored before it is
 * called.
 */
#include "platform/device/media/AVURLAsset.h"

#include <algorithm>
#include <sstream>

#include "platform/device/media/detail/RetriedFetch.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

namespace platform {

namespace {

constexpr std::int32_t kDurationTimescale = 600;  // the usual timescale of video
constexpr std::size_t kMaxPlaylist = 1 << 20;

bool looksLikePlaylist(const std::string& url, const HttpResponse& head) {
    const std::string type = head.headers.value("Content-Type").value_or("");
    if (type.find("mpegurl") != std::string::npos || type.find("MPEGURL") != std::string::npos) return true;
    const auto path = url.substr(0, url.find_first_of("?#"));
    return path.size() > 5 && path.compare(path.size() - 5, 5, ".m3u8") == 0;
}

// Both sides must be above zero; a missing or malformed header gives nothing, and the caller then
// leaves naturalSize_ as it was.
std::optional<MediaSize> parseSize(const std::string& text) {
    double w = 0, h = 0;
    char x = 0;
    std::istringstream in(text);
    if (in >> w >> x >> h && (x == 'x' || x == 'X') && w > 0 && h > 0) return MediaSize{w, h};
    return std::nullopt;
}

// Play addresses may carry keys in their query: logs get the address without it.
std::string loggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

std::shared_ptr<AVURLAsset> AVURLAsset::URLAssetWithURLOptions(std::string url, Value options) {
    // The constructor is private, so make_shared cannot reach it; shared ownership is required
    // because loading calls shared_from_this.
    return std::shared_ptr<AVURLAsset>(new AVURLAsset(std::move(url), std::move(options)));
}

std::shared_ptr<AVURLAsset> AVURLAsset::URLAssetWithURLOptions(std::string url) {
    return URLAssetWithURLOptions(std::move(url), Value::object());
}

AVURLAsset::AVURLAsset(std::string url, Value options)
    : url_(std::move(url)), options_(std::make_unique<const Value>(std::move(options))) {}

// Defined here because destroying options_ needs the complete Value type, which the header only
// forward-declares.
AVURLAsset::~AVURLAsset() = default;

const Value& AVURLAsset::options() const { return *options_; }

void AVURLAsset::loadValuesAsynchronously(std::function<void()> completion) {
    if (status_ == LoadStatus::Loaded || status_ == LoadStatus::Failed) {
        // The outcome is already known, but the completion is still posted, so it does not run
        // inside the caller's own call.
        if (completion) Dispatch::main().async(std::move(completion));
        return;
    }
    // Queued before the Loading check, so a caller that arrives during a load joins it instead of
    // starting a second one.
    if (completion) waiting_.push_back(std::move(completion));
    if (status_ == LoadStatus::Loading) return;
    status_ = LoadStatus::Loading;

    if (url_.rfind("file://", 0) == 0) {
        const std::string path = url_.substr(7);
        // The strong reference keeps the asset alive until the block has run.
        Dispatch::main().async([self = shared_from_this(), path] {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec)) {
                self->finish(Error{AVFoundationErrorDomain, AVErrorContentIsUnavailable, "no media file at " + path});
                return;
            }
            self->duration_ = CMTime::makeWithSeconds(Settings::shared().real("media.default_duration"), kDurationTimescale);
            self->finish(std::nullopt);
        });
        return;
    }
    fetch(url_, 0);
}

void AVURLAsset::prepareRequest(HttpRequest& request, const std::string& url) const {
    request.url = url;
    // The floor of 0.05 keeps a zero or negative setting from giving no time at all: 0 becomes 50
    // ms, 1.5 becomes 1500 ms.
    request.idleTimeout = std::chrono::milliseconds(
        static_cast<long long>(std::max(0.05, Settings::shared().real("media.request_timeout")) * 1000));
    if (auto headers = options_->find(AVURLAssetHTTPHeaderFieldsKey); headers != options_->end() && headers->is_object())
        for (const auto& [name, value] : headers->items())
            if (value.is_string()) request.headers.set(name, value.get<std::string>());
}

void AVURLAsset::fetch(const std::string& url, int depth) {
    // The asset owns task_, so callbacks that held the asset strongly could form a cycle; they
    // lock this weak pointer instead and do nothing once the asset is gone.
    std::weak_ptr<AVURLAsset> weak = shared_from_this();
    const auto make = [weak, url](HttpRequest& request) {
        auto self = weak.lock();
        if (!self) return;
        self->prepareRequest(request, url);
        // Only a playlist's body is read: the media itself is not downloaded.
        request.acceptBody = [url](const HttpResponse& head) { return looksLikePlaylist(url, head); };
    };
    const auto loaded = [weak, url, depth](const HttpResponse& response) {
        auto self = weak.lock();
        // An answer that arrives after the load was cancelled must not overwrite the outcome
        // already reported.
        if (!self || self->status_ != LoadStatus::Loading) return;
        if (auto size = parseSize(response.headers.value("X-Video-Size").value_or(""))) self->naturalSize_ = *size;
        if (!response.bodySkipped && looksLikePlaylist(url, response)) {
            if (response.body.size() > kMaxPlaylist) {
                self->finish(Error{AVFoundationErrorDomain, AVErrorFileFormatNotRecognized, "playlist too large"});
                return;
            }
            // Relative addresses resolve against the address the response reports, and against the
            // requested one only when that is empty.
            self->readPlaylist(response.text(), response.url.empty() ? url : response.url, depth);
            return;
        }
        double seconds = Settings::shared().real("media.default_duration");
        if (auto d = response.headers.value("X-Content-Duration")) {
            try {
                // Text that does not start with a number, or is out of range, throws, and the
                // default duration stays in force.
                seconds = std::stod(*d);
            } catch (const std::exception&) {
                Log::system().warn("media: ignoring the duration header \"{}\"", *d);
            }
        }
        self->duration_ = CMTime::makeWithSeconds(seconds, kDurationTimescale);
        self->finish(std::nullopt);
    };
    const auto gaveUp = [weak](long code, const std::string& why) {
        auto self = weak.lock();
        if (self && self->status_ == LoadStatus::Loading)
            self->finish(Error{AVFoundationErrorDomain, code, why});
    };
    // For a variant this replaces the task that fetched its master playlist, so the asset holds
    // one task at a time.
    task_ = media_detail::RetriedFetch::start(make, loaded, gaveUp);
}

// Either ends the load through finish or starts the fetch of a variant. Masters at depth 0 and 1
// are followed; one at depth 2 fails, which also stops playlists that name each other in a loop.
void AVURLAsset::readPlaylist(const std::string& text, const std::string& baseUrl, int depth) {
    auto list = parseHlsPlaylist(text, baseUrl);
    if (!list) {
        finish(Error{AVFoundationErrorDomain, AVErrorFileFormatNotRecognized, "not an HLS playlist"});
        return;
    }
    if (list->isMaster()) {
        // A master playlist: its first variant is played.
        if (depth >= 2) {
            finish(Error{AVFoundationErrorDomain, AVErrorFileFormatNotRecognized, "playlists that only name playlists"});
            return;
        }
        fetch(list->variants.front(), depth + 1);
        return;
    }
    // Only an ended list fails for having no segments; a live one may still gain them.
    if (list->segments.empty() && list->ended) {
        finish(Error{AVFoundationErrorDomain, AVErrorFileFormatNotRecognized, "a playlist without segments"});
        return;
    }
    // Read before the list is moved away below. Ended segments of 9 and 3.5 seconds give 12.5 s,
    // stored as 7500/600.
    duration_ = list->ended ? CMTime::makeWithSeconds(list->totalDuration(), kDurationTimescale) : CMTime::indefinite();
    playlistUrl_ = baseUrl;
    playlist_ = std::move(*list);
    finish(std::nullopt);
}

// The completions run inside this call. The status becomes Failed, so a later load request reports
// that failure and does not start again.
void AVURLAsset::cancelLoading() {
    if (status_ != LoadStatus::Loading) return;
    task_.reset();
    finish(Error{AVFoundationErrorDomain, AVErrorUnknown, "loading was cancelled"});
}

void AVURLAsset::finish(std::optional<Error> error) {
    task_.reset();
    error_ = std::move(error);
    status_ = error_ ? LoadStatus::Failed : LoadStatus::Loaded;
    if (error_) Log::system().info("media: {} failed to load: {}", loggable(url_), error_->message);
    // The list is moved out after the status is set, so a completion may ask to load again: it
    // finds the settled status and does not alter the list being walked.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) w();
}

}  // namespace platform

#pragma once
// A player's GET of a playlist or a segment, tried again when it fails or is
// answered with anything but 2xx: a media server that loses one request, or a
// live edge a moment behind, is no reason to stop a picture. The tries
// ("media.fetch_tries") are spaced by a doubling wait that starts at
// "media.retry_delay" seconds (of the main loop's clock) and goes no further
// than eight times it. Only once every try is spent is the caller told.
// Dropping the last reference cancels it: no handler runs after that. Main
// thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform {
class HttpTask;
struct HttpRequest;
struct HttpResponse;
}  // namespace platform

namespace platform::media_detail {

class RetriedFetch : public std::enable_shared_from_this<RetriedFetch> {
public:
    // Builds the request afresh for each try (its handlers are the fetch's own).
    using MakeRequest = std::function<void(HttpRequest&)>;
    using Success = std::function<void(const HttpResponse&)>;
    // The error code of AVFoundationErrorDomain that fits, and why.
    using GiveUp = std::function<void(long code, const std::string& why)>;

    static std::shared_ptr<RetriedFetch> start(MakeRequest make, Success success, GiveUp giveUp);
    ~RetriedFetch();
    RetriedFetch(const RetriedFetch&) = delete;
    RetriedFetch& operator=(const RetriedFetch&) = delete;

    int triesMade() const { return tries_; }

private:
    RetriedFetch(MakeRequest make, Success success, GiveUp giveUp);
    void attempt();
    void failed(long code, const std::string& why);

    MakeRequest make_;
    Success success_;
    GiveUp giveUp_;
    int maxTries_;
    double firstWait_;
    int tries_ = 0;
    std::shared_ptr<HttpTask> task_;
    RunLoop::CallId wait_ = 0;
};

}  // namespace platform::media_detail

/*
 * Runs one HTTP request at a time until a try succeeds or the tries run out. Each failure either
 * schedules the next attempt on the main run loop or calls the give-up handler, so a fetch has a
 * request under way or a wait pending, not both.
 */
#include "platform/device/media/detail/RetriedFetch.h"

#include <algorithm>
#include <cmath>

#include "platform/device/media/AVURLAsset.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

namespace platform::media_detail {

namespace {
constexpr double kLongestWaitFactor = 8;
}

std::shared_ptr<RetriedFetch> RetriedFetch::start(MakeRequest make, Success success, GiveUp giveUp) {
    // The object must be owned by a shared_ptr before attempt() runs, because attempt() calls
    // shared_from_this().
    auto fetch = std::shared_ptr<RetriedFetch>(new RetriedFetch(std::move(make), std::move(success), std::move(giveUp)));
    fetch->attempt();
    return fetch;
}

RetriedFetch::RetriedFetch(MakeRequest make, Success success, GiveUp giveUp)
    : make_(std::move(make)), success_(std::move(success)), giveUp_(std::move(giveUp)),
      maxTries_(static_cast<int>(std::clamp<long long>(Settings::shared().integer("media.fetch_tries"), 1, 100))),
      firstWait_(std::max(0.0, Settings::shared().real("media.retry_delay"))) {}

RetriedFetch::~RetriedFetch() {
    // A cancelled task must not call back, so its handlers are cleared too.
    if (task_) task_->clearHandlersAndCancel();
    if (wait_) RunLoop::main().cancel(wait_);
}

void RetriedFetch::attempt() {
    wait_ = 0;
    ++tries_;
    HttpRequest request;
    make_(request);
    // The callbacks hold weak references: a strong one would keep the fetch alive after its caller
    // let go.
    std::weak_ptr<RetriedFetch> weak = shared_from_this();
    request.onCompletion = [weak](const HttpResponse& response) {
        auto self = weak.lock();  // held through the handler, which may drop the caller's reference
        if (!self) return;
        self->task_.reset();
        if (response.status >= 200 && response.status < 300) {
            self->success_(response);
            return;
        }
        self->failed(AVErrorContentIsUnavailable, "the server answered " + std::to_string(response.status));
    };
    request.onFailure = [weak](const Error& error) {
        auto self = weak.lock();
        if (!self) return;
        self->task_.reset();
        self->failed(AVErrorUnknown, "the request failed: " + error.message);
    };
    task_ = HttpClient::shared().start(std::move(request));
}

void RetriedFetch::failed(long code, const std::string& why) {
    if (tries_ >= maxTries_) {
        giveUp_(code, why + (tries_ > 1 ? " (" + std::to_string(tries_) + " tries)" : std::string()));
        return;
    }
    // With a first wait of 1 s the waits run 1, 2, 4, 8, 8 and so on; tries_ is already 1 at the
    // first failure, hence the minus one.
    const double wait = firstWait_ * std::min(kLongestWaitFactor, std::pow(2.0, tries_ - 1));
    Log::system().info("media: {}; trying again in {} s", why, wait);
    std::weak_ptr<RetriedFetch> weak = shared_from_this();
    wait_ = RunLoop::main().schedule(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(wait)),
                                     [weak] {
                                         if (auto self = weak.lock()) self->attempt();
                                     });
}

}  // namespace platform::media_detail

#include "platform/device/sharing/SharingClient.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

SharingClient& SharingClient::shared() {
    static SharingClient client;
    return client;
}

void SharingClient::registerApp(const std::string& appKey) {
    std::lock_guard lock(mutex_);
    appKey_ = appKey;
}

void SharingClient::connectPlatform(int platformType, const Value& config) {
    std::lock_guard lock(mutex_);
    platforms_[platformType] = config.is_object() ? config : Value::object();
    Log::system().info("sharing: platform {} connected", platformType);
}

bool SharingClient::isPlatformConnected(int platformType) const {
    std::lock_guard lock(mutex_);
    return platforms_.count(platformType) > 0;
}

ShareContent SharingClient::content(std::string text, std::string defaultText, std::optional<ShareImage> image,
                                    std::string title, std::string url, std::string description, int mediaType) {
    ShareContent c;
    c.content = std::move(text);
    c.defaultContent = std::move(defaultText);
    c.image = std::move(image);
    c.title = std::move(title);
    c.url = std::move(url);
    c.description = std::move(description);
    c.mediaType = mediaType;
    return c;
}

void SharingClient::showShareViewWithType(int platformType, const ShareContent& content, ResultHandler handler) {
    ShareResponseState state;
    std::optional<Error> error;
    {
        std::lock_guard lock(mutex_);
        if (appKey_.empty() || platformType == 0 || !platforms_.count(platformType)) {
            state = ShareResponseStateFail;
            error = Error{kSharingErrorDomain, 208, "the platform is not connected or its application is not installed"};
        } else {
            const std::string configured = Settings::shared().string("device.share_result");
            state = next_.value_or(configured == "fail"     ? ShareResponseStateFail
                                   : configured == "cancel" ? ShareResponseStateCancel
                                                            : ShareResponseStateSuccess);
            next_.reset();
            if (state == ShareResponseStateFail) error = Error{kSharingErrorDomain, 200, "sharing failed"};
        }
        shares_.push_back(ShareRecord{platformType, content, state});
    }
    if (!handler) return;
    Dispatch::main().async([handler] { handler(ShareResponseStateBegan, std::nullopt); });
    Dispatch::main().async([handler, state, error] { handler(state, error); });
}

bool SharingClient::handleOpenURL(const std::string& url, const std::string&) const {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    const std::string scheme = url.substr(0, colon);
    std::lock_guard lock(mutex_);
    for (const auto& [type, config] : platforms_)
        if (config.value("urlScheme", "") == scheme) return true;
    return false;
}

std::vector<ShareRecord> SharingClient::shares() const {
    std::lock_guard lock(mutex_);
    return shares_;
}

void SharingClient::setNextResult(std::optional<ShareResponseState> state) {
    std::lock_guard lock(mutex_);
    next_ = state;
}

void SharingClient::reset() {
    std::lock_guard lock(mutex_);
    appKey_.clear();
    platforms_.clear();
    shares_.clear();
    next_.reset();
}

}  // namespace platform

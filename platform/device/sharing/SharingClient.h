#pragma once
// The social-sharing client: the application registers its key and connects
// the platforms it shares to (by the client's type numbers), makes content and
// opens the share view for one platform. Nothing is posted anywhere: every
// share is recorded and ends as the setting "device.share_result" says
// ("success", "fail" or "cancel") or as tests set, after a "began" report.
// Results come on the main queue. Keys and secrets are kept, never logged.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

inline constexpr const char* kSharingErrorDomain = "platform.sharing";

enum ShareResponseState { ShareResponseStateBegan = 0, ShareResponseStateSuccess = 1, ShareResponseStateFail = 2, ShareResponseStateCancel = 3 };

struct ShareImage {
    std::string url;   // an image from an address
    std::string path;  // or from a file
};

struct ShareContent {
    std::string content, defaultContent, title, url, description;
    std::optional<ShareImage> image;
    int mediaType = 0;
};

struct ShareRecord {
    int platformType = 0;
    ShareContent content;
    ShareResponseState result = ShareResponseStateBegan;
};

class SharingClient {
public:
    using ResultHandler = std::function<void(ShareResponseState, const std::optional<Error>&)>;

    static SharingClient& shared();

    void registerApp(const std::string& appKey);
    // `config` holds the platform's keys and, under "urlScheme", the scheme its replies come back with.
    void connectPlatform(int platformType, const Value& config);
    bool isPlatformConnected(int platformType) const;

    static ShareImage imageWithUrl(std::string url) { return ShareImage{std::move(url), {}}; }
    static ShareImage imageWithPath(std::string path) { return ShareImage{{}, std::move(path)}; }
    static ShareContent content(std::string text, std::string defaultText, std::optional<ShareImage> image,
                                std::string title, std::string url, std::string description, int mediaType);

    // A platform that is not connected, or type 0, fails.
    void showShareViewWithType(int platformType, const ShareContent& content, ResultHandler handler);
    // A reply of a platform's application: true when it belongs to a connected platform.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication = {}) const;

    std::vector<ShareRecord> shares() const;
    void setNextResult(std::optional<ShareResponseState> state);
    void reset();

private:
    SharingClient() = default;
    mutable std::mutex mutex_;
    std::string appKey_;
    std::map<int, Value> platforms_;
    std::vector<ShareRecord> shares_;
    std::optional<ShareResponseState> next_;
};

}  // namespace platform

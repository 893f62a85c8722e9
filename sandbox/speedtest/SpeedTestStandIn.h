#pragma once
// The speed-test server on loopback: "POST /qyxxfb/<action>" for its six
// actions. It reads each body as the test server does: plain UTF-8 JSON for
// every action but the upload, whose body is the Base64 text of the JSON,
// percent-escaped over GB18030 and enciphered (Triple DES, ECB, PKCS#7) with
// the key both sides share (setting "app.speedtest_key"). It checks the
// members each action needs and answers from
// sandbox/fixtures/speedtest/<action>.json or from what a test set.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct SpeedTestRequest {
    std::string action;
    platform::Value content;
    std::string cellphone;
    std::string citycode;
};

class SpeedTestStandIn : public StandInServer {
public:
    static constexpr const char* kPathPrefix = "/qyxxfb/";
    static constexpr const char* kUploadAction = "myinfoAllOpenTestUpload.action";

    SpeedTestStandIn();
    explicit SpeedTestStandIn(Options options);

    void setReply(const std::string& action, const platform::Value& reply);
    void setRawReply(const std::string& action, Reply reply);
    std::vector<SpeedTestRequest> decoded() const;

    static platform::Value fixtureReply(const std::string& action);
    // The JSON an upload body carries, or why it is refused.
    static std::optional<platform::Value> openUpload(const std::string& body, std::string* why = nullptr);

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::map<std::string, platform::Value> replies_;
    std::map<std::string, Reply> rawReplies_;
    std::vector<SpeedTestRequest> decoded_;
};

}  // namespace sandbox

#pragma once
// The speed-test server on loopback: "POST /qyxxfb/<action>" for its six
// actions. It reads each body as the test server does: plain UTF-8 JSON for
// every action but the upload, whose body is the Base64 text of the JSON,
// percent-escaped over GB18030 and enciphered (Triple DES, ECB, PKCS#7) with
// the key both sides share (setting "app.speedtest_key"). It checks the
// members each action needs and answers from
// sandbox/fixtures/speedtest/<action>.json or from what a test set.
//
// It is also the download server the test server names: HEAD and GET
// "/test/download/download.rar" serve a file of a set size with its
// Content-Length, a single "Range: bytes=a-b" gets 206 with Content-Range
// (cut at the end of the file), each connection is held to a byte rate; and
// the public page "/portal/index.html" answers after a set delay.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/RequestFields.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct SpeedTestRequest {
    std::string action;
    RequestFields content;
    std::string cellphone;
    std::string citycode;
};

class SpeedTestStandIn : public StandInServer {
public:
    ~SpeedTestStandIn() override { stop(); }
    static constexpr const char* kPathPrefix = "/qyxxfb/";
    static constexpr const char* kUploadAction = "myinfoAllOpenTestUpload.action";
    static constexpr const char* kDownloadPath = "/test/download/download.rar";
    static constexpr const char* kPublicPagePath = "/portal/index.html";

    SpeedTestStandIn();
    explicit SpeedTestStandIn(Options options);

    void setReply(const std::string& action, const platform::Value& reply);
    void setRawReply(const std::string& action, Reply reply);
    std::vector<SpeedTestRequest> decoded() const;

    // The test file: its size, the bytes per second of each connection (0:
    // no cap), and whether ranges are ignored (200 and the whole body).
    void setDownloadSize(std::size_t size);
    void setByteRate(std::size_t bytesPerSecond);
    void setIgnoreRange(bool ignore);
    // Download requests get no answer until the server stops.
    void setHoldDownloads(bool hold);
    // The bytes of the test file of `size`.
    static std::string downloadPayload(std::size_t size);
    void setPublicPageDelay(std::chrono::milliseconds delay);

    // The fixture's answer to an action, chosen by the request's content
    // where it answers each subscriber apart.
    static platform::Value fixtureReply(const std::string& action, const platform::Value& content);
    // The JSON an upload body carries, or why it is refused.
    static std::optional<platform::Value> openUpload(const std::string& body, std::string* why = nullptr);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void serveDownload(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const platform::Value>> replies_;
    std::map<std::string, Reply> rawReplies_;
    std::vector<SpeedTestRequest> decoded_;
    std::size_t downloadSize_ = 0, byteRate_ = 0;
    bool ignoreRange_ = false, holdDownloads_ = false;
    std::chrono::milliseconds publicPageDelay_{0};
};

}  // namespace sandbox

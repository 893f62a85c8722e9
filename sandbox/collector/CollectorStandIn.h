#pragma once
// The usage-statistics collector on loopback (plain HTTP, as shipped). It
// takes "POST /TRACEProbeService/accept" with a form body "content=<Base64 of
// the upload document>" and checks it as the collector does: the form content
// type, a Content-Length that matches, the Base64 text, and a JSON document
// with its device header ("19") and its record lists ("21": "8", "11", "15").
// Good documents get 200 and are kept; anything else gets 400.
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

class CollectorStandIn : public StandInServer {
public:
    // Out of line: the members it destroys hold values, which this header only declares.
    ~CollectorStandIn() override;
    static constexpr const char* kPath = "/TRACEProbeService/accept";

    CollectorStandIn();
    explicit CollectorStandIn(Options options);

    // The documents accepted so far, in the order they came.
    std::vector<platform::Value> documents() const;
    // Lets a test answer a good document otherwise (a status, a drop).
    void setReplyFor(std::function<std::optional<Reply>(const platform::Value& document)> choose);

    // The document a body carries, or why it is refused.
    static std::optional<platform::Value> parseUpload(const std::string& body, std::string* why = nullptr);

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::vector<platform::Value> documents_;
    std::function<std::optional<Reply>(const platform::Value&)> choose_;
};

}  // namespace sandbox

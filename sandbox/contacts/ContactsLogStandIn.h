#pragma once
// The contacts-sync log-upload service on loopback: "/logupload/api/
// logSetting/getLogSetting" and "/logupload/api/log/errorUpload". A body is
// "jsonStr=" and the JSON {"requestId", "params"}; the header "timestamp"
// carries the time that was signed, and params["signature"] must be the SHA-1
// of the sorted text pairs of params and the timestamp followed by the shared
// key (setting "sync.log_signing_key"). Replies {"result": 1, "data": ...}
// come from sandbox/fixtures/contacts/logupload_<name>.json.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct ContactsLogCall {
    std::string path;
    std::string timestamp;
    platform::Value body;  // {"requestId", "params"}
};

class ContactsLogStandIn : public StandInServer {
public:
    ~ContactsLogStandIn() override { stop(); }
    static constexpr const char* kSettingPath = "/logupload/api/logSetting/getLogSetting";
    static constexpr const char* kUploadPath = "/logupload/api/log/errorUpload";

    ContactsLogStandIn();
    explicit ContactsLogStandIn(Options options);

    // The reply a path gets instead of its fixture.
    void setReply(const std::string& path, const platform::Value& reply);
    std::vector<ContactsLogCall> calls() const;

    // SHA-1 (lower-case hex) of the sorted "key=value" pairs of the text
    // values (timestamp included, signature left out) and the key.
    static std::string signature(const platform::Value& params, const std::string& timestamp);

private:
    void handle(const httplib::Request& request, httplib::Response& response, const std::string& path,
                const std::vector<std::string>& required);

    mutable std::mutex mutex_;
    std::map<std::string, platform::Value> replies_;
    std::vector<ContactsLogCall> calls_;
};

}  // namespace sandbox

#pragma once
// The log server that takes the usage trace records, on loopback. It reads
// "POST /client/client.evts" as the log server does: the "cellphone" and
// "citycode" headers, a body of one UTF-8 record of "|"-separated fields, a
// click record ("ClickEvent", 19 fields) or a network-environment record
// ("userNetEnviron", 33 fields). Good records get 200 and are kept; anything
// else gets 400.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"

namespace sandbox {

struct TraceRecord {
    std::string text;
    std::vector<std::string> fields;
    std::string cellphone;
    std::string citycode;
};

class TraceLogStandIn : public StandInServer {
public:
    ~TraceLogStandIn() override { stop(); }
    static constexpr const char* kPath = "/client/client.evts";

    TraceLogStandIn();
    explicit TraceLogStandIn(Options options);

    std::vector<TraceRecord> records() const;  // the accepted ones, in order
    // What every good record is answered with instead of 200 "ok".
    void setRawReply(std::optional<Reply> reply);

    // The fields of a record, or why it is refused.
    static std::optional<std::vector<std::string>> parseRecord(const std::string& body, std::string* why = nullptr);

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::vector<TraceRecord> records_;
    std::optional<Reply> rawReply_;
};

}  // namespace sandbox

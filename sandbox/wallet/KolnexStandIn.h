#pragma once
// The partner life-service platform on loopback ("/didadi"): checks each
// request as the platform does (the envelope, CHANNAL_NO "APP", the channel
// of the function, SERIAL_NO made of TIME_STAMP, CHANNAL_ID and at least six
// digits, VERSION "1.0.0" on the train channel, the BODY against the
// function's forms and the MAC recipe of the function, with the channel
// passwords of the settings) and answers from sandbox/fixtures/kolnex/.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/StandInServer.h"
#include "sandbox/wallet/WalletStandInSupport.h"

namespace sandbox {

struct KolnexRequest {
    std::string funId;
    wallet::Fields head;  // in order
    wallet::Fields body;  // in order; transInfo children as "transInfo.<name>"
    std::string text;
    std::string refusal;  // why it was refused, or empty

    std::string headValue(const std::string& name) const;
    std::string bodyValue(const std::string& name) const;
};

class KolnexStandIn : public StandInServer {
public:
    ~KolnexStandIn() override { stop(); }
    static constexpr const char* kRefused = "9999";

    KolnexStandIn();
    explicit KolnexStandIn(Options options);

    std::vector<KolnexRequest> kolnexRequests() const;
    // The whole reply text the next request of `funId` gets.
    void script(const std::string& funId, std::string reply);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    std::string answer(KolnexRequest& request);

    mutable std::mutex mutex_;
    std::vector<KolnexRequest> requests_;
    std::map<std::string, std::string> scripted_;
};

}  // namespace sandbox

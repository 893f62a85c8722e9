#pragma once
// The sandbox's sample subscribers, read from sandbox/fixtures/subscribers.json:
// who signs in with what, who is of another network, who is set aside, each
// one's pay passwords and contacts user, and what each is there to show. The
// stand-ins, scripts/soak and the tests take them from there.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace sandbox {

struct SampleSubscriber {
    std::string number;
    bool signsIn = false;
    bool setAside = false;
    std::string password;
    std::string smsCode;
    bool otherNetwork = false;
    std::optional<std::string> payPassword;
    std::optional<std::string> walletPayPassword;
    // {"password", "user_id", "session"}, or null when it has no contacts user.
    platform::Value contacts;
    std::string roles;
};

class SampleSubscribers {
public:
    // In the order of their numbers; the table is read once. A table that
    // cannot be read, or a bad row, throws std::runtime_error, each time it is
    // asked for: every stand-in that reads it would answer wrongly.
    static const std::vector<SampleSubscriber>& all();
    static std::optional<SampleSubscriber> find(const std::string& number);
    // The table as text, one subscriber a line, for pelix-sandbox --subscribers.
    static std::string listing();
};

}  // namespace sandbox

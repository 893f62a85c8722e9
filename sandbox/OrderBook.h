#pragma once
// The payment orders the application's server has made, as it registers
// them with the payment server: the message-port stand-in notes each order it
// answers with a session id (the message type and the request's fields), and
// the payment stand-in answers that order's amount and goods under its number.
// One book for every stand-in of the process.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace sandbox {

struct MadeOrder {
    std::string msgType;     // the message that made it
    platform::Value fields;  // that message's decoded fields
};

class OrderBook {
public:
    static OrderBook& shared();

    // A later order of the same number replaces the earlier.
    void orderMade(const std::string& orderNo, MadeOrder order);
    std::optional<MadeOrder> find(const std::string& orderNo) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, MadeOrder> orders_;
};

}  // namespace sandbox

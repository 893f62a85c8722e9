#pragma once
// The notice that tells the application server an order was paid. The
// order id is kept in the user store from the payment until a "0" reply, so
// that a notice lost on the way is sent again when the vehicle services next
// open; the server takes a repeated notice for an order it knows.
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class WeizhangFinishNotice {
public:
    // User-data key of the unconfirmed order ids (a JSON array text).
    static constexpr const char* kPendingKey = "weizhangUnconfirmedOrders";
    // The reply, or nothing after a failed exchange; `confirmed` for result code "0".
    using Done = std::function<void(const platform::Value* reply, bool confirmed)>;

    static void send(const std::string& orderId, Done done);
    static std::vector<std::string> pending();
    // Sends the notice again for every unconfirmed order.
    static void resendPending();

private:
    static void store(const std::vector<std::string>& ids);
    static void add(const std::string& id);
    static void remove(const std::string& id);
};

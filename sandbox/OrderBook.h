#pragma once
// The payment orders the application's server has made, as it registers
// them with the payment server: the message-port stand-in notes each order it
// answers with a session id (the message type and the request's fields), and
// the payment stand-in answers that order's amount and goods under its number.
// One book for every stand-in of the process. The application's server keeps
// an order for a day, across its restarts: so does the book, in
// sandbox-orders.json under the sandbox root (without the request's number
// and token), with whether the payment server has had it paid: an order is
// paid once, and made again it is a new order to pay.
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace sandbox {

struct MadeOrder {
    std::string msgType;     // the message that made it
    platform::Value fields;  // that message's decoded fields
    std::int64_t madeAt = 0;  // seconds since the epoch, as found
    bool paid = false;        // as found
};

class OrderBook {
public:
    static constexpr std::chrono::hours kKept{24};

    static OrderBook& shared();

    // A later order of the same number replaces the earlier.
    void orderMade(const std::string& orderNo, MadeOrder order);
    // The order, unless it is unknown or older than kKept.
    std::optional<MadeOrder> find(const std::string& orderNo) const;
    // Notes the order paid, unless it is unknown, paid already, or has been
    // made again since `madeAt` (whose payment is another's); whether it did.
    bool markPaid(const std::string& orderNo, std::int64_t madeAt);
    void clear();
    // Forgets what it holds in memory, as a restarted server has nothing but
    // its file: the next look reads the file again.
    void reload();
    static std::filesystem::path file();

private:
    struct Kept {
        MadeOrder order;
        std::int64_t madeAt = 0;  // seconds since the epoch
        bool paid = false;
    };
    // Under the lock: the file's orders once, then writing them back.
    void load() const;
    void save() const;

    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, Kept> orders_;
};

}  // namespace sandbox

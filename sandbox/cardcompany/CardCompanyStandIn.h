#pragma once
// The transit-card company's top-up server on loopback. GET
// /LUMBOCZ/RechargeServlet makes orders; GET /LUMBOCZ/api runs the operation
// named by "optype": 01 MAC2 for a load, 02 revoke, 03 confirm with the
// TAC, 04 the card's paid orders that were never loaded. Each request is
// checked as the company does: channel "vqk", platform "iOS", a 14-digit
// time, exactly the operation's keys in order and the signature of the
// percent-decoded values. It keeps the orders (created, paid, loaded,
// revoked): an order counts as paid as soon as it is made, since the payment
// stand-in does not tell it (tests mark one unpaid). MAC1 is checked and
// MAC2 given under the test key the simulated transit application shares.
// Tests make an operation refuse, answer a body that is not JSON, or stay silent.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

class CardCompanyStandIn : public StandInServer {
public:
    // Out of line: the members it destroys hold values, which this header only declares.
    ~CardCompanyStandIn() override;
    static constexpr const char* kOrderPath = "/LUMBOCZ/RechargeServlet";
    static constexpr const char* kApiPath = "/LUMBOCZ/api";
    // The operation names the tests use: "order", "01" to "04".
    static constexpr const char* kOrder = "order";

    enum class State { Created, Paid, Loaded, Revoked };
    enum class Mode { Normal, Refuse, NotJson, Silence };

    struct Order {
        std::string orderId;
        std::string cardId;
        std::string phone;
        long long fen = 0;
        State state = State::Created;
        // The MAC2 that was given, with what it bound.
        std::string posseq, reqtime, cardseq, balance, random;
        std::vector<std::string> confirms, revokes;  // the posseq of each
    };

    // One request as received: its operation, its pairs decoded in order,
    // and whether it passed the checks (with the reason when not).
    struct Request {
        std::string operation;
        std::vector<std::pair<std::string, std::string>> params;
        std::string rawQuery;
        bool accepted = false;
        std::string refusal;
        std::string value(const std::string& key) const;
    };

    CardCompanyStandIn();
    explicit CardCompanyStandIn(Options options);

    // The signature of a request's values as the company computes it.
    static std::string sign(const std::vector<std::pair<std::string, std::string>>& params);

    std::string addOrder(const std::string& cardId, long long fen, State state = State::Paid);
    std::optional<Order> order(const std::string& orderId) const;
    std::vector<Order> orders() const;
    void clearOrders();
    void markUnpaid(const std::string& orderId);
    // The id the next order gets (once).
    void setNextOrderId(std::string id);
    void setMode(const std::string& operation, Mode mode);
    // The JSON an accepted request of the operation gets instead (the order
    // state does not change).
    void setReply(const std::string& operation, platform::Value reply);
    std::vector<Request> received() const;
    std::vector<Request> received(const std::string& operation) const;

private:
    void handle(const httplib::Request& request, httplib::Response& response, bool api);
    platform::Value answer(const std::string& operation, const Request& request);
    std::string newOrderIdLocked();

    mutable std::mutex mutex_;
    std::map<std::string, Order> orders_;
    std::vector<std::string> orderIds_;  // in creation order
    std::optional<std::string> nextOrderId_;
    long long counter_ = 0;
    std::map<std::string, Mode> modes_;
    std::map<std::string, platform::Value> replies_;
    std::vector<Request> received_;
};

}  // namespace sandbox

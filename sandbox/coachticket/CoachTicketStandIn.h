#pragma once
// The coach-ticket service's message servlet on loopback. It takes the
// client's body {"key", "content"} apart as the service does: the key text
// percent-unescaped, the request key derived from it with the affixes and
// pick positions both sides share (settings "transport.coach_ticket_*"), the
// content unescaped, Base64-decoded and deciphered (Triple DES, ECB, PKCS#7),
// and the inner {"msgType", "content"} checked for a known operation and its
// content keys. It answers as the service does: a fresh random key text of its
// own, percent-escaped, and the reply JSON percent-escaped, enciphered with the
// response key derived from that text, in Base64. Replies come from
// sandbox/fixtures/coachticket/<operation>.json or from what a test set.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct CoachTicketRequest {
    std::string keyText;      // unescaped
    std::string msgType;
    platform::Value content;  // the inner content object
    std::string cellphone;
    std::string citycode;
};

class CoachTicketStandIn : public StandInServer {
public:
    ~CoachTicketStandIn() override { stop(); }
    static constexpr const char* kPath = "/bus/servlet/MsgPortServlet";
    static constexpr const char* kPayPagePath = "/bus/pay";

    CoachTicketStandIn();
    explicit CoachTicketStandIn(Options options);

    // The decoded reply an operation gets instead of its fixture (it is still
    // enciphered); the later of the two setters holds.
    void setReply(const std::string& msgType, const platform::Value& reply);
    // The HTTP answer itself, as it stands.
    void setRawReply(const std::string& msgType, Reply reply);
    std::vector<CoachTicketRequest> decoded() const;

    static platform::Value fixtureReply(const std::string& msgType);
    // The 24-character key text: prefix + the characters of `text` at the
    // positions + suffix, from the settings of one direction ("request" or
    // "response"); nothing when the settings or the text do not fit.
    static std::optional<std::string> deriveKey(const std::string& direction, const std::string& text);
    // The body the service answers with for a decoded reply.
    static std::string encipherReply(const platform::Value& reply);

private:
    // The fixture's answer to what was asked: stations whose name holds the
    // typed text, the asked page of the subscriber's own orders (the detail
    // of one of them for the subscriber the "cellphone" header names), a pay
    // page on this stand-in.
    platform::Value answerFromFixtures(const std::string& msgType, const platform::Value& content,
                                       const std::string& cellphone) const;
    // The fixture's answer to one message type made the answer to what was asked.
    using Answering = void (CoachTicketStandIn::*)(platform::Value& reply, const platform::Value& content,
                                                   const std::string& cellphone) const;
    void stationsNamed(platform::Value& reply, const platform::Value& content, const std::string& cellphone) const;
    void ordersPage(platform::Value& reply, const platform::Value& content, const std::string& cellphone) const;
    void orderOfList(platform::Value& reply, const platform::Value& content, const std::string& cellphone) const;
    void payPage(platform::Value& reply, const platform::Value& content, const std::string& cellphone) const;
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::map<std::string, platform::Value> replies_;
    std::map<std::string, Reply> rawReplies_;
    std::vector<CoachTicketRequest> decoded_;
};

}  // namespace sandbox

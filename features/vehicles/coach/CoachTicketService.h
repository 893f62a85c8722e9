#pragma once
// What the coach-ticket screens share: sending an operation over the
// coach-ticket channel, the one way every screen treats a failed or refused
// reply, reading record fields as text, the two percent encodings, and the
// screens' texts by key.
#include <memory>
#include <string>

#include "messages/core/PlainJson.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "platform/foundation/ValueForward.h"

#include "platform/ui/Geometry.h"

class PostCallBackDelegate;
namespace platform {
class Label;
class View;
}

class CoachTicketService {
public:
    // "userid" and "source" of the operations that carry them.
    static constexpr const char* kSource = "pelix";

    static void send(const std::string& msgType, const platform::Value& content,
                     const std::shared_ptr<PostCallBackDelegate>& delegate, int status);
    // The reply when it is an accepted one (its head's code "0"). Otherwise the
    // toast the screens show: `failureKey`'s text for a failed exchange (code
    // 0), the head's words for a refusal; and nothing comes back.
    static const platform::Value* accepted(const platform::Value* reply, long code, const std::string& failureKey,
                                           const std::shared_ptr<platform::View>& view);
    // An accepted reply through its operation's schema, every value a text
    // unchanged or a number as written.
    template <class Reply>
    static Reply read(const platform::Value& reply) {
        return messages::readPlainJson<Reply>(reply, messages::TextRule::AsSent);
    }
    // Every character a URL may not carry as %XX of its UTF-8 bytes.
    static std::string urlEncoded(const std::string& text);
    // The same, and ":/?#[]@!$()*+,;" and the typographic apostrophe too.
    static std::string componentEncoded(const std::string& text);
    // "+" stood for a space in the service's date texts.
    static std::string plusAsSpace(std::string text);
    // The price line's format of three amounts (all, seat, fee); a text that
    // is not one is shown as it stands.
    static std::string formatAmounts(const std::string& format, double a, double b, double c);
    static void toast(const std::string& text, const std::shared_ptr<platform::View>& view);
    // A one-line label of the order screens in the system font.
    static std::shared_ptr<platform::Label> row(const platform::Rect& frame, const std::string& text, double size = 13);
    // The bold grey heading of an order's details and the dotted rule under
    // it: one-point dots every two points across the view.
    static void addHeading(platform::View& into, const platform::Rect& frame, const std::string& text, double fontSize,
                           double ruleY);
};

/*
 * Serves the coach ticket operations on one enciphered JSON endpoint, next to a few plain web
 * pages for paying. A request brings a key text and content enciphered with a key derived from it;
 * handle() opens it, checks the operation and its keys, records it, and picks a raw reply, a set
 * reply or a fixture, in that order. Set replies and fixtures go back through encipherReply()
 * under a fresh key text. The replies and the recorded requests are shared between the request
 * handlers and the callers of the setters, so mutex_ guards them. The reply to querypayurl leads
 * to the pay page, whose form is posted to the same path.
 */
#include "sandbox/coachticket/CoachTicketStandIn.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "messages/reply/CoachTicketEnvelope.pb.h"
#include "messages/reply/PortReply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "sandbox/Markup.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/WebPages.h"

using platform::Value;

namespace sandbox {
namespace {

// The content keys each operation of the service needs.
const std::map<std::string, std::vector<std::string>>& operations() {
    // handle() refuses an operation that is not listed here, and one that lacks a listed key or
    // holds something other than a string under it. Names are matched letter by letter, so the
    // spellings, "shedule" included, have to stay as the client sends them. fixtureReply() also
    // consults the table before it makes a file name out of an operation.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"queryalldepartcitys", {}},
        {"queryterminalstations", {"stationname"}},
        {"querybuslines", {"tyid", "ecode", "ename", "date", "scode"}},
        {"queryseatinfo", {"tyid", "ecode", "scode", "regularno", "date", "time"}},
        {"addorderinfo", {"userid", "source", "passengers", "user", "shedule"}},
        {"queryallpaytypes", {"type"}},
        {"querypayurl", {"paytype", "source", "orderid", "userid"}},
        {"queryorderinfolist", {"userid", "source", "pageindex", "pagesize"}},
        {"queryorderandticketinfo", {"orderid"}},
    };
    return table;
}

std::filesystem::path fixturesDir() { return fixturesFolder("coachticket"); }

// Draws 50 characters, the length handle() demands of a client's key text as well. The alphabet is
// single-byte, so a position in the text is also a character; it includes characters such as % and
// & that must be escaped before they are sent.
std::string randomKeyText() {
    static const std::string alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~-!@#$%^&*()_+[];,./{}:<>?";
    std::string text;
    for (int i = 0; i < 50; ++i) text.push_back(alphabet[platform::Random::uniform(static_cast<std::uint32_t>(alphabet.size()))]);
    return text;
}

// The key text must suit a 24-byte key, which is what deriveKey() builds: 6 + 12 + 6 characters. A
// key or an encryption that fails gives nullopt, which the caller turns into empty content.
std::optional<std::string> cipherText(const std::string& keyText, const std::string& plain) {
    auto key = platform::Cipher::keyFromText(keyText, 24);
    if (!key) return std::nullopt;
    auto cipher = platform::Cipher::encrypt({}, *key, platform::bytesOf(plain));
    if (!cipher) return std::nullopt;
    return platform::Base64::encode(*cipher);
}

// Undoes cipherText(): Base64 first, then the cipher. Bad Base64, an unusable key and a failed
// decryption all end in nullopt, so the caller need not tell them apart.
std::optional<std::string> plainText(const std::string& keyText, const std::string& base64) {
    auto key = platform::Cipher::keyFromText(keyText, 24);
    auto cipher = platform::Base64::decode(base64);
    if (!key || !cipher) return std::nullopt;
    auto plain = platform::Cipher::decrypt({}, *key, *cipher);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    // A wrong key can still yield bytes. Text that is not valid UTF-8 is taken as a sign of that
    // and is kept away from the JSON parser.
    if (!platform::Text::isValidUtf8(text)) return std::nullopt;
    return text;
}

// An order number as the service writes it: letters, digits, '-' and '_'.
std::string plainOrderId(const std::string& text) {
    // Other characters are dropped, not refused: "A1 <b>-2" becomes "A1b-2". A caller that wants
    // to refuse compares the result with its input, as payPageAnswer() does.
    std::string order;
    // The cast matters for bytes above 127: where char is signed they are negative, and isalnum is
    // undefined for such values.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') order.push_back(c);
    return order;
}

// The pay page's form, checked again as the service does: the order, the pay
// type and the fields of that type. A refusal names what is wrong and leads
// back to the form.
void payPageAnswer(const httplib::Request& request, httplib::Response& response) {
    auto form = postedForm(request);
    // A field that was not posted reads as empty text and so fails the check made on it.
    auto field = [&](const char* key) { return form[key]; };
    // The length is tested as well as the characters, because all_of holds for empty text. With
    // the same least and most it asks for an exact length, as for the 11 digits of a mobile
    // number.
    auto digits = [](const std::string& text, std::size_t least, std::size_t most) {
        return text.size() >= least && text.size() <= most &&
               std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    const std::string order = field("orderid"), type = field("paytype");
    std::string why;
    // The first check that fails decides the message. An order number passes only if filtering
    // leaves it unchanged, so "A 1" is refused because it would become "A1". In the mobile number
    // checks the length comes first, so that the first character exists when it is compared with
    // '1'.
    if (order.empty() || plainOrderId(order) != order) why = "订单号有误，请返回重新选择订单。";
    else if (type != "01" && type != "02") why = "不支持的支付方式。";
    else if (type == "01" && !digits(field("cardno"), 16, 19)) why = "请输入16至19位银行卡号";
    else if (type == "01" && field("holder").find_first_not_of(" ") == std::string::npos) why = "请输入持卡人姓名";
    else if (type == "01" && (!digits(field("cardmobile"), 11, 11) || field("cardmobile")[0] != '1'))
        why = "请输入11位手机号码";
    else if (type == "02" && (!digits(field("mobile"), 11, 11) || field("mobile")[0] != '1')) why = "请输入11位手机号码";
    else if (type == "02" && !digits(field("servicepwd"), 6, 6)) why = "请输入6位服务密码";
    if (!why.empty()) {
        response.status = 400;
        // Built from the filtered order number and one of the two known types, not from the posted
        // text as it came. An unknown type leads back to the form for "01".
        const std::string again = "/bus/pay?orderid=" + httplib::detail::encode_query_param(plainOrderId(order)) +
                                  "&paytype=" + (type == "02" ? "02" : "01");
        response.set_content(operatorPage("支付失败", {why}, "<div class=\"links\"><a href=\"" + escapedMarkup(again) +
                                                                 "\">重新支付</a></div>\n"),
                             "text/html; charset=utf-8");
        return;
    }
    // Nothing is recorded: paying changes no order, and a later order query answers as before. The
    // order number consists of letters, digits, '-' and '_' by now.
    response.set_content(operatorPage("支付成功", {"订单号：" + order, type == "01" ? "已从银行卡扣款。" : "已从话费中扣除。",
                                                   "请凭订单号和身份证到车站售票窗口取票。"},
                                      "<div class=\"links\"><a href=\"/bus/notice.html\">取票须知</a></div>\n"),
                         "text/html; charset=utf-8");
}

// Constructing this object at program start is what enters the service under its name, together
// with its port setting, the base URL setting and the function that builds it for a given port.
const StandInRegistration registeredCoachTicketStandIn{"coachticket", "sandbox.coachticket_port", {
    {"transport.coach_ticket_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<CoachTicketStandIn>(options);
}};

}  // namespace

CoachTicketStandIn::CoachTicketStandIn() : CoachTicketStandIn(Options{}) {}

CoachTicketStandIn::CoachTicketStandIn(Options options) : StandInServer(std::move(options)) {
    // handle() asks sessionExpired() for each request that passes its checks, so this server takes
    // part in the session handling of its base class.
    keepsSessions();
    route("POST", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    // The pay page a "querypayurl" reply points at, its form, and what the
    // pages share (style sheet, pictures).
    route("GET", kPayPagePath, [](const httplib::Request& request, httplib::Response& response) {
        // The same filter as in the posted form, applied before the value goes into the page. An
        // order number with nothing left after it is answered below like an unknown order.
        const std::string order = plainOrderId(request.get_param_value("orderid"));
        // Any type other than "02", a missing one included, shows the form for "01".
        const std::string type = request.get_param_value("paytype") == "02" ? "02" : "01";
        auto page = filledWebPage("coach-pay.html", {{"order", order}, {"paytype", type}});
        // A page template that cannot be filled ends here too, so page is known to hold a value
        // when it is sent.
        if (order.empty() || !page) {
            response.status = 404;
            response.set_content(operatorPage("订单不存在", {"请返回重新选择订单。"}), "text/html; charset=utf-8");
            return;
        }
        response.set_content(*page, "text/html; charset=utf-8");
    });
    route("POST", kPayPagePath, [](const httplib::Request& request, httplib::Response& response) {
        payPageAnswer(request, response);
    });
    for (const char* shared : {"/static/*", "/bus/notice.html"})
        route("GET", shared, [](const httplib::Request& request, httplib::Response& response) {
            serveWebPage("coachticket", request, response);
        });
}

// Builds a 24-character key: a 6-character prefix, 12 characters picked from the key text by
// position, and a 6-character suffix. The direction selects the settings, so "request" reads
// transport.coach_ticket_request_key_prefix and its siblings, and the two directions can have
// different keys for the same text.
std::optional<std::string> CoachTicketStandIn::deriveKey(const std::string& direction, const std::string& text) {
    auto& settings = platform::Settings::shared();
    const std::string base = "transport.coach_ticket_" + direction + "_key_";
    std::string prefix = settings.string(base + "prefix");
    std::string suffix = settings.string(base + "suffix");
    Value positions = settings.value(base + "positions");
    // Checks the lengths up front because they must add up to the 24 characters that cipherText()
    // and plainText() ask for. Settings that are absent fail here and give no key.
    if (prefix.size() != 6 || suffix.size() != 6 || !positions.is_array() || positions.size() != 12) return std::nullopt;
    std::string key = prefix;
    for (const auto& p : positions) {
        // Negative numbers and fractions are not unsigned and are turned down, and the position
        // must lie inside the text: with 50 characters 49 picks the last one, 50 gives no key. The
        // characters are taken in the order of the list, which is therefore part of the key.
        if (!p.is_number_unsigned() || p.get<std::size_t>() >= text.size()) return std::nullopt;
        key.push_back(text[p.get<std::size_t>()]);
    }
    return key + suffix;
}

// The JSON is percent-escaped first, then enciphered and put into Base64; the receiver has to undo
// the steps in the reverse order.
std::string CoachTicketStandIn::encipherReply(const Value& reply) {
    // A fresh key text per reply; the response key is derived from it again on the client.
    std::string keyText = randomKeyText();
    auto key = deriveKey("response", keyText);
    std::string escaped = httplib::detail::encode_query_param(reply.dump());
    // Without a usable key the reply still goes out, with the key text and empty content, rather
    // than failing the request.
    auto cipher = key ? cipherText(*key, escaped) : std::nullopt;
    return messages::plainJsonContent(*CoachTicketEnvelope::builder()
                                           .setKey(httplib::detail::encode_query_param(keyText))
                                           .setContent(cipher.value_or(""))
                                           .build())
        .dump();
}

// Reads the file named after the operation and fills in its years. A missing file, or one that
// does not parse, falls through to a bare success head, so the caller gets an object in either
// case.
Value CoachTicketStandIn::fixtureReply(const std::string& msgType) {
    if (operations().count(msgType)) {
        if (auto text = sandbox::readFixture(fixturesDir() / (msgType + ".json"))) {
            if (auto dated = sandbox::filledYears(*text)) text = std::move(*dated);
            // The last argument turns exceptions off: bad JSON comes back as a discarded value,
            // which the next line tests for.
            Value parsed = Value::parse(*text, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
    }
    return messages::plainJsonContent(messages::replyHead(messages::kReplySucceeded, "成功"));
}

namespace {

// A key that is missing or holds something else reads as empty text, so the callers need no check
// of their own.
std::string askedText(const Value& content, const char* key) {
    auto it = content.find(key);
    return it != content.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Value CoachTicketStandIn::answerFromFixtures(const std::string& msgType, const Value& content,
                                             const std::string& cellphone) const {
    // The operations whose fixture has to be fitted to the request. The others, such as
    // queryseatinfo, return their fixture unchanged.
    static const std::map<std::string, Answering, std::less<>> answering{
        {"queryterminalstations", &CoachTicketStandIn::stationsNamed},
        {"queryorderinfolist", &CoachTicketStandIn::ordersPage},
        {"queryorderandticketinfo", &CoachTicketStandIn::orderOfList},
        {"querypayurl", &CoachTicketStandIn::payPage},
    };
    Value reply = fixtureReply(msgType);
    // The parentheses around this->*it->second are required: the call would otherwise bind to the
    // pointer before it is joined to the object.
    if (auto it = answering.find(msgType); it != answering.end()) (this->*it->second)(reply, content, cellphone);
    return reply;
}

void CoachTicketStandIn::stationsNamed(Value& reply, const Value& content, const std::string&) const {
    // The service's head stands at the top of its reply; a refusal lists nothing.
    if (messages::readReplyHead(reply, messages::TextRule::TextOnly).resultCode() != messages::kReplySucceeded) return;
    // The stations whose name holds the typed text.
    const std::string typed = httplib::detail::decode_url(askedText(content, "stationname"), false);
    const auto listed = messages::readPlainJson<QueryTerminalStationsRsp>(reply, messages::TextRule::TextOnly);
    QueryTerminalStationsRsp kept;
    // Empty typed text is found in any name, so it keeps each station that has one; a station
    // without a name is left out.
    for (const auto& station : listed.resultListList())
        if (station.hasEname() && station.ename().find(typed) != std::string::npos) *kept.add_resultlist() = station;
    // update() works on the top-level keys: what the new content carries replaces the reply's
    // value, and the rest, the head for instance, stays.
    reply.update(messages::plainJsonContent(kept));
}

void CoachTicketStandIn::ordersPage(Value& reply, const Value& content, const std::string&) const {
    // The orders are the asking subscriber's own, by userid.
    reply = chosenCase(reply, content);
    const auto all = messages::readPlainJson<QueryOrderInfoListRsp>(reply, messages::TextRule::AsSent);
    if (all.resultListList().empty()) return;
    // strtol gives 0 for empty or non-numeric text, and the check below turns that into an empty
    // page.
    const long index = std::strtol(askedText(content, "pageindex").c_str(), nullptr, 10);
    const long size = std::strtol(askedText(content, "pagesize").c_str(), nullptr, 10);
    QueryOrderInfoListRsp page;
    // Pages count from 1: index 2 with size 10 takes items 10 to 19. A page that runs past the
    // list stops at its end, and one that starts beyond it stays empty.
    if (index >= 1 && size >= 1)
        for (long i = (index - 1) * size; i < index * size && i < all.resultListList().size(); ++i)
            *page.add_resultlist() = all.resultListAtIndex(static_cast<std::int32_t>(i));
    reply.update(messages::plainJsonContent(page));
}

// The request names just the order, so the subscriber comes from the cellphone header and stands
// in for the userid when the list is chosen.
void CoachTicketStandIn::orderOfList(Value& reply, const Value& content, const std::string& cellphone) const {
    auto detail = messages::readPlainJson<QueryOrderAndTicketInfoRsp>(reply, messages::TextRule::AsSent);
    if (!detail.hasOrder()) return;
    // An order of the asking subscriber's list reads as itself: its
    // stations, date, price, state and tickets.
    const auto list = messages::readPlainJson<QueryOrderInfoListRsp>(
        chosenCase(fixtureReply("queryorderinfolist"), Value{{"userid", cellphone}}), messages::TextRule::AsSent);
    // MergeFrom lays the list's entry over the fixture: single fields set in the entry win, unset
    // ones keep the fixture's value, and repeated fields are appended. When no entry matches, the
    // fixture's order goes out as it is.
    for (const auto& item : list.resultListList())
        if (item.order().orderid() == askedText(content, "orderid")) detail.mutable_order()->MergeFrom(item.order());
    reply.update(messages::plainJsonContent(detail));
}

// The address starts with this server's own baseUrl(), so the link leads back to the GET route set
// up in the constructor. Both values are escaped because they come straight from the request.
void CoachTicketStandIn::payPage(Value& reply, const Value& content, const std::string&) const {
    QueryPayUrlRsp page;
    page.set_payurl(baseUrl() + kPayPagePath + "?orderid=" + httplib::detail::encode_query_param(askedText(content, "orderid")) +
                    "&paytype=" + httplib::detail::encode_query_param(askedText(content, "paytype")));
    reply.update(messages::plainJsonContent(page));
}

// An operation has at most one override: setting a reply here drops a raw one, and setRawReply()
// does the reverse, so the latest call wins.
void CoachTicketStandIn::setReply(const std::string& msgType, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[msgType] = reply;
    rawReplies_.erase(msgType);
}

// A raw reply is sent through applyReply() without being enciphered, for answers that are not to
// look like normal ones.
void CoachTicketStandIn::setRawReply(const std::string& msgType, Reply reply) {
    std::lock_guard lock(mutex_);
    rawReplies_[msgType] = std::move(reply);
    replies_.erase(msgType);
}

// Returns a copy made under the lock, so the caller can walk through it while further requests are
// being recorded.
std::vector<CoachTicketRequest> CoachTicketStandIn::decoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

void CoachTicketStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    // A request that does not open gets a plain error; one that opens but is
    // wrong gets a refusal, enciphered like every reply.
    auto fail = [&](const std::string& why) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
    };
    // Uses status 200 with a result code of -1 in the head, so the client must open the reply to
    // learn of the refusal.
    auto refuse = [&](const std::string& why) {
        response.status = 200;
        response.set_content(encipherReply(messages::plainJsonContent(messages::replyHead("-1", why))),
                             "application/json; charset=utf-8");
    };
    // A body that is not JSON becomes a discarded value instead of an exception, and is then
    // caught as lacking key and content.
    const auto body =
        messages::readPlainJson<CoachTicketEnvelope>(Value::parse(request.body, nullptr, false),
                                                      messages::TextRule::TextOnly);
    if (!body.hasKey() || !body.hasContent()) return fail("the body is not {\"key\", \"content\"}");
    const std::string& escapedKey = body.key();
    const std::string& escapedContent = body.content();
    // A bare "+" or "/" of the Base64 text was not escaped by the client.
    if (escapedContent.find_first_of("+/") != std::string::npos) return fail("the content is not percent-escaped");
    // false keeps a "+" as it is instead of reading it as a space. That matters because "+" is a
    // legal character of a key text, and a changed character could alter the derived key.
    const std::string keyText = httplib::detail::decode_url(escapedKey, false);
    // Counted after unescaping, since an escaped character takes three places in the body.
    if (keyText.size() != 50) return fail("the key text is not 50 characters");
    auto key = deriveKey("request", keyText);
    if (!key) return fail("no request key from this key text");
    auto inner = plainText(*key, httplib::detail::decode_url(escapedContent, false));
    if (!inner) return fail("the content does not decipher with the request key");
    // From here on the content has been opened, so errors are told through refuse() and not as a
    // plain 400.
    const auto message = messages::readPortMessage(Value::parse(*inner, nullptr, false));
    if (!message) return refuse("the request is not {\"msgType\", \"content\"}");
    const std::string& msgType = message->msgType;
    const Value& asked = message->content;
    auto operation = operations().find(msgType);
    if (operation == operations().end()) return refuse("unknown operation " + msgType);
    // Checks the type as well as the presence; a number under "pageindex" is refused just like a
    // missing one.
    for (const auto& name : operation->second) {
        auto it = asked.find(name);
        if (it == asked.end() || !it->is_string()) return refuse(msgType + " lacks the text " + name);
    }

    // The service shares the application's session: an expired one is told in the clear.
    if (sessionExpired()) {
        response.set_content(expiredReply("").dump(), "application/json; charset=utf-8");
        return;
    }
    std::optional<Reply> raw;
    Value reply;
    {
        // Held just long enough to record the request and copy the override, so that building and
        // enciphering the reply do not keep other requests waiting.
        std::lock_guard lock(mutex_);
        // Reached after the checks and the session test, so decoded() lists the requests that were
        // accepted and not those refused, failed or met by an expired session.
        decoded_.push_back(CoachTicketRequest{keyText, msgType, asked, request.get_header_value("cellphone"),
                                              request.get_header_value("citycode")});
        if (auto it = rawReplies_.find(msgType); it != rawReplies_.end()) raw = it->second;
        else if (auto r = replies_.find(msgType); r != replies_.end()) reply = r->second;
    }
    if (raw) return applyReply(*raw, request, response);
    // Null means that no override was found. A reply set to JSON null reads the same and is
    // answered from the fixtures too.
    if (reply.is_null()) reply = answerFromFixtures(msgType, asked, request.get_header_value("cellphone"));
    response.status = 200;
    response.set_content(encipherReply(reply), "application/json; charset=utf-8");
}

}  // namespace sandbox

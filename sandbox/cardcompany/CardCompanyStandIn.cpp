/*
 * Answers a card company's GET requests for buying and loading transit-card credit from an order
 * table held in memory. Each query is split in its sent order, checked for keys, signature and
 * card number, then answered by operation and recorded. An order starts out Paid, "01" checks the
 * card's MAC1 and stores the values that "03" later needs to check the TAC, and "03" or "02" ends
 * it as Loaded or Revoked. Modes and scripted replies can take the place of the normal answer. One
 * mutex guards this state; handle lets go of it before calling answer, which locks it for itself.
 */
#include "sandbox/cardcompany/CardCompanyStandIn.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/cardcompany/TransitMac.h"

using platform::Value;

namespace sandbox {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each operation's keys after "channel", "platform" and "time", up to "sign".
const std::map<std::string, std::vector<std::string>>& operationKeys() {
    // The order here is the order on the wire: handle compares the whole key list, so a missing,
    // extra, repeated or swapped key is refused. A full "04" query runs channel, platform, time,
    // optype, cardid, mobile, sign.
    static const std::map<std::string, std::vector<std::string>> keys = {
        {CardCompanyStandIn::kOrder, {"cost", "phone", "cardid"}},
        {"04", {"optype", "cardid", "mobile"}},
        {"01", {"optype", "cardid", "cardseq", "amt", "ka", "rand", "mac1", "cardvaldate", "orderid"}},
        {"03", {"optype", "orderid", "posseq", "cardid", "cardseq", "tac"}},
        {"02", {"optype", "cardid", "cardseq", "amt", "ka", "rand", "mac1", "cardvaldate", "orderid", "posseq"}},
    };
    return keys;
}

std::filesystem::path fixturesDir() { return fixturesFolder("cardcompany"); }

// Exactly n ASCII digits, with no sign or space; callers rely on this before std::stoul and
// substr, which throw on bad input.
bool digits(const std::string& s, std::size_t n) {
    return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

bool hexDigits(const std::string& s, std::size_t n) {
    return s.size() == n && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

// The card number the band's card gives: eight hexadecimal digits of the card
// file as they stand, then eight decimal ones.
bool cardNumber(const std::string& s) {
    // The length test comes first so that both substr calls stay in range. "1A2B3C4D00000012"
    // passes; "1A2B3C4D0000001A" fails on its last digit.
    return s.size() == 16 && hexDigits(s.substr(0, 8), 8) && digits(s.substr(8), 8);
}

// Local time as 14 digits, the same form the "time" check asks for; with the closing null it takes
// 15 of the 16 bytes.
std::string now14() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

const StandInRegistration registeredCardCompanyStandIn{"cardcompany", "sandbox.cardcompany_port", {
    {"life.card_company_origin", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<CardCompanyStandIn>(options);
}};

}  // namespace

// The first match wins, and a missing key reads as "", just like an empty value.
std::string CardCompanyStandIn::Request::value(const std::string& key) const {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return "";
}

// Stops the server while the members still exist, because the route handlers capture this and use
// them.
CardCompanyStandIn::~CardCompanyStandIn() { stop(); }

CardCompanyStandIn::CardCompanyStandIn() : CardCompanyStandIn(Options{}) {}

CardCompanyStandIn::CardCompanyStandIn(Options options) : StandInServer(std::move(options)) {
    // The flag tells the paths apart: here the operation is fixed as kOrder, on the other path
    // "optype" names it.
    route("GET", kOrderPath, [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, false); });
    route("GET", kApiPath, [this](const httplib::Request& q, httplib::Response& r) { handle(q, r, true); });
    // Orders the company already holds (for a demonstration band's card).
    if (auto text = platform::Files::readText(fixturesDir() / "orders.json")) {
        // With exceptions off, malformed text parses to a discarded value, which is no array, so
        // the table just starts empty.
        const Value list = Value::parse(*text, nullptr, false);
        if (list.is_array())
            for (const auto& o : list)
                if (o.is_object()) addOrder(o.value("cardid", ""), o.value("fen", 0LL), State::Paid);
    }
}

// Hashes the values alone, ordered by key, leaving out "sign" and blank ones: b=2, a=1 and c=" "
// give "1=;2". The result is the MD5 of that text as 32 uppercase hexadecimal digits.
std::string CardCompanyStandIn::sign(const Pairs& params) {
    std::map<std::string, std::string> sorted;  // plain ascending byte order of the keys
    // A repeated key would keep its last value here but its first in Request::value; handle
    // refuses such a query before it compares signatures.
    for (const auto& [k, v] : params) sorted[k] = v;
    std::string text;
    for (const auto& [k, v] : sorted) {
        // Trimming only decides whether a value is blank; the text takes the value untrimmed.
        if (k == "sign" || trim(v).empty()) continue;
        if (!text.empty()) text += "=;";
        text += v;
    }
    const auto digest = platform::Digest::md5(platform::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return platform::Hex::encode(platform::ByteView(digest.data(), digest.size()), platform::Hex::Case::Upper);
}

std::string CardCompanyStandIn::addOrder(const std::string& cardId, long long fen, State state) {
    std::lock_guard lock(mutex_);
    Order o;
    o.orderId = newOrderIdLocked();
    o.cardId = cardId;
    o.fen = fen;
    o.state = state;
    orderIds_.push_back(o.orderId);
    orders_[o.orderId] = o;
    return o.orderId;
}

// The caller holds mutex_. The counter also numbers "posseq": from 0, an order gets LB20170000001
// and a "01" after it 880002. A preset id leaves the counter alone.
std::string CardCompanyStandIn::newOrderIdLocked() {
    if (!nextOrderId_) return "LB" + std::to_string(20170000000 + ++counter_);
    std::string id = std::move(*nextOrderId_);
    // A moved-from optional still counts as set, so without the reset the next order would take
    // the leftover string as its id.
    nextOrderId_.reset();
    return id;
}

// Returns a copy, so later requests do not change what the caller holds.
std::optional<CardCompanyStandIn::Order> CardCompanyStandIn::order(const std::string& orderId) const {
    std::lock_guard lock(mutex_);
    auto it = orders_.find(orderId);
    if (it == orders_.end()) return std::nullopt;
    return it->second;
}

std::vector<CardCompanyStandIn::Order> CardCompanyStandIn::orders() const {
    std::lock_guard lock(mutex_);
    std::vector<Order> out;
    // at() throws for an unknown id, so orders_ and orderIds_ must change together under the lock;
    // orderIds_ supplies the order of creation.
    for (const auto& id : orderIds_) out.push_back(orders_.at(id));
    return out;
}

// The counter is left as it is, so generated numbers go on from where they were; modes, scripted
// replies and recorded requests stay too.
void CardCompanyStandIn::clearOrders() {
    std::lock_guard lock(mutex_);
    orders_.clear();
    orderIds_.clear();
}

void CardCompanyStandIn::markUnpaid(const std::string& orderId) {
    std::lock_guard lock(mutex_);
    auto it = orders_.find(orderId);
    // A Created order is left out of the "04" list and refused by "01". An unknown id is ignored.
    if (it != orders_.end()) it->second.state = State::Created;
}

void CardCompanyStandIn::setNextOrderId(std::string id) {
    std::lock_guard lock(mutex_);
    nextOrderId_ = std::move(id);
}

void CardCompanyStandIn::setMode(const std::string& operation, Mode mode) {
    std::lock_guard lock(mutex_);
    modes_[operation] = mode;
}

void CardCompanyStandIn::setReply(const std::string& operation, Value reply) {
    std::lock_guard lock(mutex_);
    // Used only in Normal mode and in place of answer, so a scripted operation leaves the orders
    // untouched. It stays until replaced.
    replies_[operation] = std::move(reply);
}

std::vector<CardCompanyStandIn::Request> CardCompanyStandIn::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<CardCompanyStandIn::Request> CardCompanyStandIn::received(const std::string& operation) const {
    std::vector<Request> out;
    for (auto& r : received())
        if (r.operation == operation) out.push_back(r);
    return out;
}

void CardCompanyStandIn::handle(const httplib::Request& http, httplib::Response& response, bool api) {
    Request request;
    // The query is split by hand because the library's parameter map sorts the keys, and the order
    // check needs them as sent.
    const auto q = http.target.find('?');
    request.rawQuery = q == std::string::npos ? "" : http.target.substr(q + 1);
    std::size_t from = 0;
    // For "a=1&b=2" the pieces start at 0 and 4. A trailing "&" leaves from equal to the size,
    // which adds an empty key that the key check then refuses.
    while (from <= request.rawQuery.size() && !request.rawQuery.empty()) {
        const auto amp = request.rawQuery.find('&', from);
        const std::string piece = request.rawQuery.substr(from, amp == std::string::npos ? std::string::npos : amp - from);
        const auto eq = piece.find('=');
        // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value; false
        // keeps "+" as a plus sign.
        if (eq == std::string::npos) request.params.emplace_back(httplib::detail::decode_url(piece, false), "");
        else request.params.emplace_back(httplib::detail::decode_url(piece.substr(0, eq), false),
                                         httplib::detail::decode_url(piece.substr(eq + 1), false));
        if (amp == std::string::npos) break;
        from = amp + 1;
    }
    request.operation = api ? request.value("optype") : kOrder;

    // The checks the company makes before anything else.
    std::vector<std::string> expected{"channel", "platform", "time"};
    auto keys = operationKeys().find(request.operation);
    if (keys != operationKeys().end()) expected.insert(expected.end(), keys->second.begin(), keys->second.end());
    expected.push_back("sign");
    std::vector<std::string> got;
    for (const auto& p : request.params) got.push_back(p.first);
    // The HTTP library reads no body of a GET: its length says there was one.
    const bool body = !http.body.empty() || http.has_header("Transfer-Encoding") ||
                      std::strtoll(http.get_header_value("Content-Length").c_str(), nullptr, 10) > 0;
    // The first failing check gives the reason. The fields of a single operation, such as cost or
    // amt, are left to answer.
    if (body) request.refusal = "a GET carries no body";
    else if (keys == operationKeys().end()) request.refusal = "unknown operation";
    else if (got != expected) request.refusal = "keys out of order or missing";
    else if (request.value("channel") != "vqk") request.refusal = "unknown channel";
    else if (request.value("platform") != "iOS") request.refusal = "unknown platform";
    else if (!digits(request.value("time"), 14)) request.refusal = "bad time";
    else if (request.value("sign") != sign(request.params)) request.refusal = "bad sign";
    else if (!cardNumber(request.value("cardid"))) request.refusal = "malformed card number";
    request.accepted = request.refusal.empty();

    Mode mode = Mode::Normal;
    std::optional<Value> scripted;
    Value reply;
    {
        std::lock_guard lock(mutex_);
        if (auto m = modes_.find(request.operation); m != modes_.end()) mode = m->second;
        if (auto r = replies_.find(request.operation); r != replies_.end()) scripted = r->second;
    }
    // The two paths name their success field differently.
    const char* success = api ? "result" : "status";
    // A refusal comes before any mode. Silence and NotJson match no branch here, so answer is not
    // called and the orders stay as they were.
    if (!request.accepted) {
        platform::Log::system().warn("card company stand-in: refused {}: {}", request.operation, request.refusal);
        reply = Value{{success, "0"}, {"desc", request.refusal}};
    } else if (mode == Mode::Refuse) {
        reply = Value{{success, "0"}, {"desc", "拒绝"}};
    } else if (mode == Mode::Normal) {
        reply = scripted ? *scripted : answer(request.operation, request);
    }
    {
        // Recorded before any reply goes out, so a caller that has its reply, or waits in vain for
        // one, finds the request listed.
        std::lock_guard lock(mutex_);
        received_.push_back(request);
    }
    if (request.accepted && mode == Mode::Silence) {
        holdUntilStopped();
        return;
    }
    if (request.accepted && mode == Mode::NotJson) {
        response.set_content("<html>busy</html>", "text/html");
        return;
    }
    // The unread body of a GET must not be taken for the next request.
    if (body) response.set_header("Connection", "close");
    // 400 is for the checks above; a refusal from answer, such as an unknown order, still goes out
    // as 200 with "0" in the success field.
    response.status = request.accepted ? 200 : 400;
    response.set_content(reply.dump(), "application/json; charset=utf-8");
}

// Holds the lock throughout, which is why it takes ids from newOrderIdLocked and does not call
// addOrder.
Value CardCompanyStandIn::answer(const std::string& operation, const Request& r) {
    std::lock_guard lock(mutex_);
    if (operation == kOrder) {
        const std::string cost = r.value("cost");
        // At most four digits, tested before std::stol, so the conversion cannot throw; amounts
        // run from 1 to 9999.
        if (cost.empty() || cost.size() > 4 || cost.find_first_not_of("0123456789") != std::string::npos || std::stol(cost) < 1)
            return Value{{"status", "0"}, {"desc", "充值金额有误"}};
        const std::string id = newOrderIdLocked();
        Order o;
        o.orderId = id;
        o.cardId = r.value("cardid");
        o.phone = r.value("phone");
        // The request counts in hundreds of fen: a cost of "50" is stored as 5000, and "04" then
        // lists it as "5000".
        o.fen = std::stoll(cost) * 100;
        o.state = State::Paid;
        orders_[id] = o;
        orderIds_.push_back(id);
        return Value{{"status", "1"}, {"orderId", id}, {"sessionId", "LBS" + id}};
    }
    if (operation == "04") {
        Value list = Value::array();
        for (const auto& id : orderIds_) {
            const Order& o = orders_.at(id);
            if (o.cardId == r.value("cardid") && o.state == State::Paid)
                list.push_back(Value{{"orderid", o.orderId}, {"cost", std::to_string(o.fen)}});
        }
        return Value{{"result", "1"}, {"orders", list}};
    }
    auto it = orders_.find(r.value("orderid"));
    // An order of another card gets the same reply as one that does not exist.
    if (it == orders_.end() || it->second.cardId != r.value("cardid")) return Value{{"result", "0"}, {"desc", "订单不存在"}};
    Order& o = it->second;
    if (operation == "01") {
        if (o.state != State::Paid) return Value{{"result", "0"}, {"desc", "订单未支付或已完成"}};
        const std::string amt = r.value("amt"), rand = r.value("rand"), mac1 = r.value("mac1"), seq = r.value("cardseq");
        // These widths keep the substr, stoul and decode calls below from throwing.
        if (!digits(amt, 32) || !hexDigits(rand, 8) || !hexDigits(mac1, 8) || !digits(seq, 6))
            return Value{{"result", "0"}, {"desc", "参数有误"}};
        TransitLoad load;
        // amt is four groups of eight decimal digits: the first is not read, then come the amount,
        // the amount again and the balance. 5000 fen onto 1200 is 00000000 00005000 00005000
        // 00001200.
        load.amount = std::uint32_t(std::stoul(amt.substr(8, 8)));
        load.balance = std::uint32_t(std::stoul(amt.substr(24, 8)));
        load.serial = std::uint16_t(std::stoul(seq));
        load.random = platform::Hex::decode(rand).value();
        if (amt.substr(16, 8) != amt.substr(8, 8) || load.amount != o.fen) return Value{{"result", "0"}, {"desc", "金额不符"}};
        const auto given = platform::Hex::decode(mac1).value();
        const auto mac = TransitMac::mac1(load);
        // Compared as bytes, so the letter case of the sent mac1 does not matter.
        if (!platform::Hmac::equal(platform::ByteView(given.data(), given.size()), platform::ByteView(mac.data(), mac.size())))
            return Value{{"result", "0"}, {"desc", "MAC1校验失败"}};
        // Kept because both MAC2 and the later TAC are computed over this time. The order stays
        // Paid, so "01" may be repeated; "03" must then carry the newest posseq.
        o.reqtime = now14();
        o.posseq = std::to_string(880000 + ++counter_);
        o.cardseq = seq;
        o.balance = amt.substr(24, 8);
        o.random = rand;
        return Value{{"result", "1"}, {"mac2", TransitMac::hex(TransitMac::mac2(load, o.reqtime))}, {"reqtime", o.reqtime}, {"posseq", o.posseq}};
    }
    if (operation == "03") {
        // Noted before the checks, so a refused confirmation shows up in the order as well.
        o.confirms.push_back(r.value("posseq"));
        // An empty posseq means that "01" has not succeeded yet; stopping here also keeps
        // std::stoul from an empty balance.
        if (o.posseq.empty() || r.value("posseq") != o.posseq || r.value("cardseq") != o.cardseq)
            return Value{{"result", "0"}, {"desc", "流水不符"}};
        TransitLoad load;
        load.amount = std::uint32_t(o.fen);
        load.balance = std::uint32_t(std::stoul(o.balance));
        load.serial = std::uint16_t(std::stoul(o.cardseq));
        load.random = platform::Hex::decode(o.random).value();
        const std::string tac = r.value("tac");
        // Compared as text, so the tac must use the letter case that TransitMac::hex writes.
        if (tac != TransitMac::hex(TransitMac::tac(load, o.reqtime))) return Value{{"result", "0"}, {"desc", "TAC校验失败"}};
        // A repeated confirmation gets "1" again, and a Revoked order stays Revoked.
        if (o.state == State::Paid) o.state = State::Loaded;
        return Value{{"result", "1"}};
    }
    // "02": a failed credit gives the money back.
    o.revokes.push_back(r.value("posseq"));
    // Only "02" can get this far, since handle refuses unlisted operations. Repeating it changes
    // nothing more in the state.
    if (o.state == State::Paid) o.state = State::Revoked;
    return Value{{"result", "1"}};
}

}  // namespace sandbox

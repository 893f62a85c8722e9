#include "sandbox/payment/PaymentStandIn.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string_view>
#include <vector>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/MarkupEscaping.h"
#include "platform/foundation/Settings.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/KeptFile.h"
#include "sandbox/OrderBook.h"
#include "sandbox/StandInRegistry.h"

using platform::Bytes;
using platform::Value;

namespace sandbox {
namespace {

std::filesystem::path fixturesDir() { return fixturesFolder("payment"); }

Value readForms(const char* file) {
    auto text = sandbox::readFixture(fixturesDir() / file);
    if (!text) throw std::runtime_error(std::string("payment stand-in: ") + file + " is missing");
    return Value::parse(*text).at("bodies");
}

const Value& bodyForms() {
    static const Value forms = readForms("requests.json");
    return forms;
}

// The wallet mode's own request forms (its BODY has no leading serial).
const Value& walletBodyForms() {
    static const Value forms = readForms("wallet-requests.json");
    return forms;
}

// The wallet mode's device id, HEAD elements in order and path words.
constexpr const char* kWalletDevice = "QUORIN0007";
const std::vector<std::string> kWalletHead{"TXNCD", "MAC",       "MCID", "DEVICEID", "DEVID", "VERSION",
                                           "SESSIONID", "PLAT", "UA",   "MBLNO",    "SERLNO"};
std::string walletPathWord(const std::string& code) {
    if (code == "601002") return "CCLIIPS3";
    if (code.rfind("80", 0) == 0) return code == "801584" ? "CCLIIPS4" : "CCLIIPS1";
    return "CCLIIPS4";
}

std::string xmlText(const std::string& text) { return platform::escapedMarkup(text); }

std::string content(xmlNodePtr node) {
    xmlChar* text = xmlNodeGetContent(node);
    std::string out = text ? reinterpret_cast<const char*>(text) : "";
    if (text) xmlFree(text);
    return out;
}

xmlNodePtr child(xmlNodePtr node, const char* name) {
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, reinterpret_cast<const xmlChar*>(name)) == 0) return c;
    return nullptr;
}

// The signed part of a message as the plug-in signs it.
std::string signedText(const std::string& message) {
    std::string_view part = message;
    if (auto head = part.find("<HEAD>"); head != std::string_view::npos) part.remove_prefix(head);
    if (auto end = part.find("</BODY>"); end != std::string_view::npos) part = part.substr(0, end + 7);
    std::string out;
    for (char c : part)
        if (c != '\t' && c != '\n' && c != ' ') out += c;
    return out;
}

// The order an application message made: its amount in fen and its goods.
struct OrderTerms {
    std::uint64_t amount = 0;
    std::string goods;
};

const Value& orderMessages() {
    static const Value messages = [] {
        auto text = sandbox::readFixture(fixturesDir() / "orders.json");
        if (!text) throw std::runtime_error("payment stand-in: orders.json is missing");
        return Value::parse(*text).at("messages");
    }();
    return messages;
}

// The record of the message-port fixture `from` names whose field `match`
// holds the request's field `by` (a product, a violation, a booking slot),
// with the records around it, innermost first: an amount may stand on an
// outer one (a station's fees around its slots).
std::vector<Value> recordOf(const Value& from, const Value& fields) {
    const Value by = fields.value(from.value("by", ""), Value());
    if (!by.is_string() || by.get<std::string>().empty()) return {};
    auto text = sandbox::readFixture(fixturesDir().parent_path() / "msgport" / from.value("fixture", ""));
    if (!text) return {};
    const Value fixture = Value::parse(*text, nullptr, false);
    const std::string match = from.value("match", "");
    std::vector<const Value*> path, found;
    std::function<bool(const Value&)> walk = [&](const Value& node) {
        if (node.is_object()) {
            path.push_back(&node);
            if (node.value(match, Value()) == by) {
                found.assign(path.rbegin(), path.rend());
                return true;
            }
            for (auto& [key, child] : node.items())
                if (walk(child)) return true;
            path.pop_back();
        } else if (node.is_array()) {
            for (auto& child : node)
                if (walk(child)) return true;
        }
        return false;
    };
    if (!walk(fixture)) return {};
    std::vector<Value> out;
    for (auto* record : found) out.push_back(*record);
    return out;
}

std::optional<OrderTerms> termsOf(const MadeOrder& order) {
    const Value& messages = orderMessages();
    if (!messages.contains(order.msgType) || !order.fields.is_object()) return std::nullopt;
    const Value& rule = messages.at(order.msgType);
    // The amount is a field of the request, or the sum of fields of the
    // record the request names (its "from"), the field chosen by a request
    // field where the price depends on it (the holder's level).
    const std::vector<Value> records = rule.contains("from") ? recordOf(rule["from"], order.fields)
                                                             : std::vector<Value>{order.fields};
    if (records.empty()) return std::nullopt;
    Value names = rule.value("amount", Value());
    if (rule.contains("amountBy")) {
        const Value chooser = order.fields.value(rule["amountBy"].value("field", ""), Value());
        const Value& chosen = rule["amountBy"].value("amounts", Value::object());
        if (chooser.is_string() && chosen.contains(chooser.get<std::string>())) names = chosen[chooser.get<std::string>()];
    }
    if (names.is_string()) names = Value::array({names});
    if (!names.is_array() || names.empty()) return std::nullopt;
    OrderTerms terms;
    for (auto& name : names) {
        if (!name.is_string()) return std::nullopt;
        Value amount;
        for (auto& record : records)
            if (record.contains(name.get<std::string>())) {
                amount = record[name.get<std::string>()];
                break;
            }
        if (!amount.is_string()) return std::nullopt;
        if (rule.value("unit", "yuan") == "fen") {
            if (amount.get<std::string>().empty() ||
                amount.get<std::string>().find_first_not_of("0123456789") != std::string::npos)
                return std::nullopt;
            terms.amount += std::stoull(amount.get<std::string>());
        } else if (auto fen = fenOfYuan(amount.get<std::string>())) {
            terms.amount += *fen;
        } else {
            return std::nullopt;
        }
    }
    terms.goods = rule.value("defaultGoods", "");
    const Value by = order.fields.value(rule.value("goodsBy", ""), Value());
    if (by.is_string() && rule.contains("goods") && rule["goods"].contains(by.get<std::string>()))
        terms.goods = rule["goods"][by.get<std::string>()].get<std::string>();
    return terms;
}

// The body with the text of every element of that name replaced.
void setElements(std::string& body, const std::string& name, const std::string& value) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (auto at = body.find(open); at != std::string::npos; at = body.find(open, at)) {
        const auto from = at + open.size();
        const auto end = body.find(close, from);
        if (end == std::string::npos) return;
        body.replace(from, end - from, xmlText(value));
        at = from;
    }
}

using Refusal = std::optional<std::pair<std::string, std::string>>;

Refusal refuse(const char* code, std::string why) { return std::make_pair(std::string(code), std::move(why)); }

// RSA PKCS#1 blocks of hex text, decrypted and joined.
std::optional<std::string> decryptBlocks(const platform::RsaKey& key, const std::string& hex) {
    auto bytes = platform::Hex::decode(hex);
    const std::size_t block = key.blockSize();
    if (!bytes || bytes->empty() || bytes->size() % block != 0) return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < bytes->size(); at += block) {
        auto plain = key.decrypt(platform::RsaPadding::PKCS1, platform::ByteView(*bytes).subspan(at, block));
        if (!plain) return std::nullopt;
        out += platform::toString(*plain);
    }
    return out;
}

bool looksEncrypted(const std::string& value) {
    return !value.empty() && value.size() % 256 == 0 && platform::Hex::decode(value).ok();
}

// The codes whose pay password is checked: the check itself, the account's
// payments and unbinding, and the wallet mode's withdrawal, top-up and
// red-envelope payment.
const char* const kPasswordCodes[] = {"801202", "801240", "801500", "801504", "801506", "801508",
                                      "801514", "801572", "602002", "603002", "604002"};

const StandInRegistration registeredPaymentStandIn{"payment", "sandbox.payment_port", {
    {"quorin.server_host", "{host}"},
    {"quorin.server_port", "{port}"},
    {"quorin.portal_host", "{address}"},
    {"quorin.pay_web_host", "{address}"},
    {"quorin.merchant_notify_url", "{origin}/notify/payresult"}
}, [](int port) {
    // A new process of the sandbox is the same server: the phone holds its public key.
    PaymentStandIn::keepKeysIn(platform::Files::sandboxRootPath());
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<PaymentStandIn>(options);
}};

// The numbers of one list of sandbox/fixtures/payment/accounts.json.
std::set<std::string> accountNumbers(const char* list) {
    std::set<std::string> numbers;
    if (auto text = sandbox::readFixture(fixturesDir() / "accounts.json"))
        for (const auto& number : Value::parse(*text).value(list, Value::array()))
            if (number.is_string()) numbers.insert(number.get<std::string>());
    return numbers;
}

// The pay password of every account without its own ("payPassword"), and
// the accounts' own ("payPasswords": number -> password).
std::string defaultPayPassword() {
    auto text = sandbox::readFixture(fixturesDir() / "accounts.json");
    return text ? Value::parse(*text).value("payPassword", "123456") : "123456";
}
std::map<std::string, std::string> ownPayPasswords() {
    std::map<std::string, std::string> out;
    auto text = sandbox::readFixture(fixturesDir() / "accounts.json");
    const Value own = text ? Value::parse(*text).value("payPasswords", Value::object()) : Value::object();
    for (const auto& [number, password] : own.items())
        if (password.is_string()) out[number] = password.get<std::string>();
    return out;
}

// The codes of an account's own payments and cards: a signed-in session
// sends them only for the account it signed in.
const char* const kAccountCodes[] = {"801240", "801500", "801504", "801506", "801508",
                                     "801514", "801570", "801572", "801580", "801581", "801582"};
// The logins, whose replies carry the session id.
const char* const kLoginCodes[] = {"801100", "801200", "810000"};

// The numbers without an account at start.
std::set<std::string> unregisteredNumbers() { return accountNumbers("unregistered"); }

// A table of accounts.json naming what some codes answer for one key (a
// card number, an account's number): key -> code -> the fixture answered.
std::map<std::string, std::map<std::string, std::string>> answerTable(const char* name) {
    std::map<std::string, std::map<std::string, std::string>> answers;
    auto text = sandbox::readFixture(fixturesDir() / "accounts.json");
    const Value table = text ? Value::parse(*text).value(name, Value::object()) : Value::object();
    for (const auto& [key, codes] : table.items()) {
        if (!codes.is_object()) continue;
        for (const auto& [code, fixture] : codes.items())
            if (fixture.is_string()) answers[key][code] = fixture.get<std::string>();
    }
    return answers;
}

// The holders of accounts.json's "holders": number -> name, idNo, balance (fen), card (last four digits).
std::map<std::string, PaymentStandIn::Holder> fixtureHolders() {
    std::map<std::string, PaymentStandIn::Holder> out;
    auto text = sandbox::readFixture(fixturesDir() / "accounts.json");
    const Value table = text ? Value::parse(*text).value("holders", Value::object()) : Value::object();
    for (const auto& [number, row] : table.items())
        if (row.is_object())
            out[number] = {row.value("name", ""), row.value("idNo", ""), row.value("balance", "0"), row.value("card", ""),
                           row.value("networkCard", false)};
    return out;
}

// The codes whose replies name the account's holder, balance or cards.
const char* const kHolderCodes[] = {"810000", "801200", "801204", "801222", "801223", "801570", "8020014"};
// The codes whose replies list the account's bound cards: the logins'
// quick-pay records and the wallet mode's card list.
const char* const kCardListCodes[] = {"801200", "810000", "801214"};
// The keys a card is unbound by: its agreement code and its card number.
const char* const kCardKeys[] = {"BNKAGRCD", "CAPCRDNO"};

// The codes a number without an account is refused: the logins, the pay-password check and the reset's.
const char* const kAccountOnlyCodes[] = {"801200", "810000", "801202", "801204"};

template <std::size_t N>
bool among(const char* const (&codes)[N], const std::string& code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// The payments of an order: the account's and a bound card's, and the
// gateway's quick pay of a new card.
const char* const kPaymentCodes[] = {"801500", "801504", "801506", "801508", "801514", "801226"};
// The requests for a payment's SMS code, which the bank sends to the card's reserved number.
const char* const kPaymentSmsCodes[] = {"801224", "801225", "801580", "801581", "801582"};

// The wallet mode's money requests: a top-up from a card, a withdrawal to
// one and a red-envelope payment.
constexpr const char* kWalletTopUp = "602002";
constexpr const char* kWalletCash = "603002";
constexpr const char* kWalletRedEnvelope = "604002";

// The element that names a payment's share from the account's balance.
const char* balanceShare(const std::string& code) { return code == kWalletRedEnvelope ? "ORDAMT" : "AC_CNY_AMT"; }

// The order of the application's server a payment names, as the book has it.
std::optional<MadeOrder> bookedOrder(const PaymentRequest& record, std::string* number = nullptr) {
    for (const char* name : {"ORDNO", "ORDERSESSION"}) {
        auto orderNo = record.value(name);
        if (!orderNo || orderNo->empty()) continue;
        if (auto made = OrderBook::shared().find(*orderNo)) {
            if (number) *number = *orderNo;
            return made;
        }
    }
    return std::nullopt;
}

// The terms of that order: what it costs and what it buys.
std::optional<OrderTerms> bookedTerms(const PaymentRequest& record) {
    auto made = bookedOrder(record);
    return made ? termsOf(*made) : std::nullopt;
}

// A payment, or a red envelope, that takes a share from the account's balance.
bool paysFromBalance(const PaymentRequest& record) {
    const bool pays = among(kPaymentCodes, record.code) || record.code == kWalletRedEnvelope;
    return pays && record.value("USEBAL").value_or("") == "1";
}

// A payment answered as made: neither stopped nor sent on by the risk check,
// nor handed on to the card network, which pays it (or not) itself.
bool paysNow(const std::string& body) {
    const auto risk = body.find("<RRCAUTHFLG>");
    return body.find("<NCUFLG>Y</NCUFLG>") == std::string::npos &&
           (risk == std::string::npos || std::string_view(body).substr(risk).starts_with("<RRCAUTHFLG>0</RRCAUTHFLG>"));
}

// Where the bank sends a payment's SMS code: the card's reserved number, else the account's.
std::string smsRecipient(const PaymentRequest& record) {
    const std::string to = record.value("BNKMBLNO").value_or("");
    if (!to.empty()) return to;
    auto number = record.head.find("MBLNO");
    return number != record.head.end() ? number->second : std::string();
}

std::int64_t epochSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The text of the first element of that name replaced.
void setFirstElement(std::string& body, const std::string& name, const std::string& value) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const auto at = body.find(open);
    if (at == std::string::npos) return;
    const auto from = at + open.size();
    const auto end = body.find(close, from);
    if (end != std::string::npos) body.replace(from, end - from, xmlText(value));
}

// The records of that name for which `drop` holds, taken out of the body.
template <class Drop>
void dropRecords(std::string& body, const std::string& name, Drop drop) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (auto at = body.find(open); at != std::string::npos;) {
        const auto end = body.find(close, at);
        if (end == std::string::npos) return;
        const auto length = end + close.size() - at;
        if (drop(std::string_view(body).substr(at, length))) {
            body.erase(at, length);
            at = body.find(open, at);
        } else {
            at = body.find(open, at + length);
        }
    }
}

// The text of the element of that name in a record, or empty.
std::string elementIn(std::string_view record, const std::string& name) {
    const std::string open = "<" + name + ">";
    const auto at = record.find(open);
    if (at == std::string_view::npos) return {};
    const auto from = at + open.size();
    const auto end = record.find('<', from);
    return end == std::string_view::npos ? std::string() : std::string(record.substr(from, end - from));
}

// A sample reply made the holder's: the holder's name and identity number
// wherever one stands, the balance, and the bound card (the first a reply
// lists). The card network's sample card (the login's NCUREC, the card list
// "801223") is one holder's alone. A holder without a card has none: the
// bound card is left out, the banks offered for binding stay.
void fillHolder(const std::string& code, std::string& body, const PaymentStandIn::Holder& holder) {
    const auto all = [](std::string_view) { return true; };
    if (!holder.networkCard) dropRecords(body, code == "801223" ? "REC" : "NCUREC", all);
    for (const char* name : {"USRCNM", "USRNM", "USRNCKNM"}) setElements(body, name, holder.name);
    for (const char* id : {"IDNO", "USRID", "BNKIDNO"}) setElements(body, id, holder.idNo);
    for (const char* balance : {"DRWTOTBAL", "STLBAL"}) setElements(body, balance, holder.balance);
    if (holder.cardLast.empty()) {
        dropRecords(body, "QPREC", [](std::string_view record) { return record.find("<BNKNOLAST>") != std::string_view::npos; });
        return;
    }
    setFirstElement(body, "BNKNOLAST", holder.cardLast);
    setFirstElement(body, "CRDNO", holder.cardLast);
}

}  // namespace

std::optional<std::string> PaymentRequest::value(const std::string& name, std::size_t nth) const {
    for (const auto& element : body)
        if (element.first == name && nth-- == 0) return element.second;
    return std::nullopt;
}

namespace {
// The server keeps its keys across its restarts: a checkout that began before
// one still protects its passwords with the key it was given.
struct ProcessKeys {
    platform::RsaKey server = platform::RsaKey::generate(1024).value();
    platform::RsaKey bank = platform::RsaKey::generate(1024).value();
};
ProcessKeys& processKeys() {
    static ProcessKeys keys;
    return keys;
}
const platform::RsaKey& processKey(bool bank) { return bank ? processKeys().bank : processKeys().server; }
}  // namespace

void PaymentStandIn::keepKeysIn(const std::filesystem::path& folder) {
    KeptFile kept;
    if (!kept.open(folder, "sandbox-payment-keys")) return;
    ProcessKeys& keys = processKeys();
    const Value& was = kept.value();
    auto keyOf = [&](const char* name) -> std::optional<platform::RsaKey> {
        if (!was.is_object() || !was.contains(name) || !was[name].is_string()) return std::nullopt;
        const auto pem = kept.unseal(was[name].get<std::string>(), name);
        if (!pem) return std::nullopt;
        auto key = platform::RsaKey::privateKeyFromPem(*pem);
        if (!key) return std::nullopt;
        return std::move(key).value();
    };
    auto server = keyOf("server");
    auto bank = keyOf("bank");
    if (server && bank) {
        keys.server = std::move(*server);
        keys.bank = std::move(*bank);
        return;
    }
    Value keep = Value::object();
    keep["server"] = kept.seal(keys.server.privateKeyPem(platform::RsaPrivateKeyFormat::PKCS8).value(), "server");
    keep["bank"] = kept.seal(keys.bank.privateKeyPem(platform::RsaPrivateKeyFormat::PKCS8).value(), "bank");
    kept.write(keep);
}

PaymentStandIn::PaymentStandIn(Options options)
    : StandInServer(std::move(options)),
      serverKey_(processKey(false)),
      bankKey_(processKey(true)),
      payPassword_(defaultPayPassword()),
      payPasswords_(ownPayPasswords()),
      unregistered_(unregisteredNumbers()),
      holders_(fixtureHolders()),
      resetByWays_(accountNumbers("resetByWays")),
      mustReset_(accountNumbers("mustReset")),
      cardNetwork_(accountNumbers("cardNetwork")),
      cardAnswers_(answerTable("cards")),
      accountAnswers_(answerTable("accounts")),
      bankMobileAnswers_(answerTable("bankMobiles")),
      refusedCards_(accountNumbers("refusedCards")) {
    // A server started anew holds its accounts' balances as they began.
    AccountBalances::shared().reset();
    auto text = sandbox::readFixture(fixturesDir() / "accounts.json");
    const Value accounts = text ? Value::parse(*text) : Value::object();
    // Named: a range over items() of a temporary would outlive it.
    const Value limits = accounts.value("cardLimits", Value::object());
    for (const auto& [card, limit] : limits.items())
        if (auto fen = limit.is_string() ? fenOfYuan(limit.get<std::string>()) : std::nullopt) cardLimits_[card] = *fen;
    const Value holders = accounts.value("cardHolders", Value::object());
    for (const auto& [card, idNo] : holders.items())
        if (idNo.is_string()) cardHolders_[card] = idNo.get<std::string>();
    route("POST", "/didadi/*", [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    route("GET", "/didadi/images/bankicon/*",
          [this](const httplib::Request& request, httplib::Response& response) { handleBankIcon(request, response); });
    for (const auto& [path, file] : std::vector<std::pair<std::string, std::string>>{
             {"/touchpad/common/touchpad_zfxy.html", "touchpad_zfxy.html"},
             {"/info/wap/client/menhu/payhelp_faq.html", "payhelp_faq.html"},
             {"/info/wap/client/fvnxy/fvnfwxy.html", "fvnfwxy.html"},
             {"/info/wap/xy/bankPayAgree.html", "bankPayAgree.html"}}) {
        const std::string page = file;
        route("GET", path, [this, page](const httplib::Request&, httplib::Response& response) { servePage(page, response); });
    }
    route("POST", "/upload/v0", [this](const httplib::Request& request, httplib::Response& response) {
        handleUpload(request, response);
    });
    // The question picture of the upstream-SMS check.
    route("GET", "/captcha.png", [](const httplib::Request&, httplib::Response& response) {
        auto png = platform::Files::read(fixturesDir() / "captcha.png");
        if (!png) {
            response.status = 404;
            return;
        }
        response.status = 200;
        response.set_content(std::string(png->begin(), png->end()), "image/png");
    });
}

std::string PaymentStandIn::serverKeyHex() const {
    return platform::Hex::encode(serverKey_.publicKeyDer(platform::RsaPublicKeyFormat::PKCS1), platform::Hex::Case::Upper);
}

std::string PaymentStandIn::bankKeyHex() const {
    return platform::Hex::encode(bankKey_.publicKeyDer(platform::RsaPublicKeyFormat::PKCS1), platform::Hex::Case::Upper);
}

void PaymentStandIn::setSampleAccountForUnknownNumbers(bool sample) {
    std::lock_guard lock(mutex_);
    sampleForUnknown_ = sample;
}

bool PaymentStandIn::hasAccount(const std::string& number) const {
    if (unregistered_.count(number)) return false;
    return holders_.count(number) || sampleForUnknown_;
}

void PaymentStandIn::setPayPassword(std::string password) {
    std::lock_guard lock(mutex_);
    payPassword_ = std::move(password);
}

void PaymentStandIn::setPayPassword(const std::string& number, std::string password) {
    std::lock_guard lock(mutex_);
    payPasswords_[number] = std::move(password);
}

std::string PaymentStandIn::payPassword(const std::string& number) const {
    std::lock_guard lock(mutex_);
    auto own = payPasswords_.find(number);
    return own == payPasswords_.end() ? payPassword_ : own->second;
}

void PaymentStandIn::setReply(const std::string& code, std::string bodyXml, std::string resultCode, std::string errorInfo) {
    std::lock_guard lock(mutex_);
    replies_[code] = Answer{std::move(bodyXml), std::move(resultCode), std::move(errorInfo)};
}

void PaymentStandIn::queueReply(const std::string& code, std::string bodyXml, std::string resultCode,
                                std::string errorInfo) {
    std::lock_guard lock(mutex_);
    queued_[code].push_back(Answer{std::move(bodyXml), std::move(resultCode), std::move(errorInfo)});
}

void PaymentStandIn::setDelay(const std::string& code, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delays_[code] = delay;
}

std::shared_ptr<HeldReply> PaymentStandIn::hold(const std::string& code) {
    // The code is the path's last part: "/didadi/CCLIIPS1/801212.dor".
    return holdNext([suffix = "/" + code + ".dor"](const httplib::Request& request) {
        return request.path.starts_with("/didadi/") && request.path.ends_with(suffix);
    });
}

std::vector<PaymentRequest> PaymentStandIn::received(const std::string& code) const {
    std::lock_guard lock(mutex_);
    std::vector<PaymentRequest> out;
    for (const auto& r : received_)
        if (r.code == code) out.push_back(r);
    return out;
}

void PaymentStandIn::setStatus(const std::string& code, int status) {
    std::lock_guard lock(mutex_);
    statuses_[code] = status;
}

void PaymentStandIn::clearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
    queued_.clear();
    statuses_.clear();
    delays_.clear();
    uploadReply_.reset();
    unregistered_ = unregisteredNumbers();
    holders_ = fixtureHolders();
    AccountBalances::shared().reset();
    mustReset_ = accountNumbers("mustReset");
    payPasswordTries_.clear();
    payPassword_ = defaultPayPassword();
    payPasswords_ = ownPayPasswords();
    sessions_.clear();
    verifiedSmsJournals_.clear();
    unbound_.clear();
    smsSent_.clear();
}

std::vector<PaymentRequest> PaymentStandIn::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void PaymentStandIn::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
    uploads_.clear();
}

std::vector<PaymentUpload> PaymentStandIn::uploads() const {
    std::lock_guard lock(mutex_);
    return uploads_;
}

Refusal PaymentStandIn::check(const httplib::Request& request, PaymentRequest& record) const {
    record.text = request.body;
    if (request.get_header_value("Content-Type") != "application/xml")
        return refuse(kMalformed, "content type is not application/xml");
    static const std::regex path("/didadi/(CCLIIPS[134])/([0-9]+)\\.dor");
    std::smatch match;
    if (!std::regex_match(request.path, match, path)) return refuse(kMalformed, "unknown path " + request.path);
    record.pathWord = match[1];
    record.code = match[2];

    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(request.body.data(), static_cast<int>(request.body.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root || xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("ROOT")) != 0)
        return refuse(kMalformed, "not a ROOT document");
    xmlNodePtr head = child(root, "HEAD");
    xmlNodePtr body = child(root, "BODY");
    xmlNodePtr signature = child(root, "SIGNATURE");
    if (!head || !body || !signature) return refuse(kMalformed, "HEAD, BODY or SIGNATURE missing");
    std::vector<std::string> headNames;
    for (xmlNodePtr c = head->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        headNames.push_back(reinterpret_cast<const char*>(c->name));
        record.head[headNames.back()] = content(c);
    }
    for (xmlNodePtr c = body->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) record.body.emplace_back(reinterpret_cast<const char*>(c->name), content(c));
    record.signature = content(signature);
    const auto device = record.head.find("DEVID");
    record.wallet = device != record.head.end() && device->second == kWalletDevice;
    if (record.head["TXNCD"] != record.code) return refuse(kMalformed, "TXNCD does not match the path");

    if (auto refusal = record.wallet ? checkWalletEnvelope(record, headNames) : checkEnvelope(record)) return refusal;

    const Bytes expected = platform::Hmac::compute(platform::DigestAlgorithm::SHA1,
                                                   platform::bytesOf(platform::Settings::shared().string("quorin.signing_key")),
                                                   platform::bytesOf(signedText(request.body)));
    auto given = platform::Base64::decode(record.signature);
    if (record.signature.size() != 28 || !given || !platform::Hmac::equal(*given, expected))
        return refuse(kBadSignature, "signature does not verify");

    const Value& forms = record.wallet ? walletBodyForms() : bodyForms();
    if (!forms.contains(record.code)) return refuse(kMalformed, "unknown transaction code " + record.code);
    std::vector<std::string> names;
    for (const auto& element : record.body) names.push_back(element.first);
    bool known = false;
    for (const auto& form : forms.at(record.code)) known = known || form.get<std::vector<std::string>>() == names;
    if (!known) return refuse(kMalformed, "BODY elements of " + record.code + " are not in the expected order");
    return recover(record);
}

Refusal PaymentStandIn::checkEnvelope(PaymentRequest& record) const {
    const bool initialisation = record.code.rfind("70", 0) == 0;
    if (record.pathWord == "CCLIIPS4") return refuse(kMalformed, "CCLIIPS4 serves the wallet mode only");
    if ((record.pathWord == "CCLIIPS3") != initialisation) return refuse(kMalformed, "path word does not fit the code");
    if (record.body.empty() || record.body.front().first != "SERLNO")
        return refuse(kMalformed, "BODY does not begin with SERLNO");
    record.bodySerial = record.body.front().second;
    record.body.erase(record.body.begin());
    if (record.bodySerial.empty() || record.head["SERLNO"] != record.bodySerial)
        return refuse(kMalformed, "the two serial numbers differ");
    for (const char* fixed : {"PLAT", "ACCCNL", "DEVID", "MAC", "DEVICEID", "SESSIONID", "MBLNO", "VERSION"})
        if (!record.head.count(fixed)) return refuse(kMalformed, std::string("HEAD lacks ") + fixed);
    return std::nullopt;
}

Refusal PaymentStandIn::checkWalletEnvelope(PaymentRequest& record, const std::vector<std::string>& headNames) const {
    if (record.pathWord != walletPathWord(record.code)) return refuse(kMalformed, "path word does not fit the code");
    if (headNames != kWalletHead) return refuse(kMalformed, "the wallet HEAD elements are not in the expected order");
    if (record.head["PLAT"] != "4" || record.head["UA"] != "Iphone")
        return refuse(kMalformed, "the wallet HEAD does not name its platform");
    if (record.head["SERLNO"].empty()) return refuse(kMalformed, "the HEAD has no serial number");
    // Only the unbinding carries a serial of its own in the BODY, drawn apart
    // from the HEAD's.
    for (const auto& element : record.body) {
        if (element.first != "SERLNO") continue;
        if (record.code != "801572") {
            if (!element.second.empty()) return refuse(kMalformed, "the wallet BODY carries a serial number");
            continue;
        }
        if (element.second.empty() || element.second == record.head["SERLNO"])
            return refuse(kMalformed, "the unbinding's serial number is not its own");
        record.bodySerial = element.second;
    }
    if (record.code == "601002" && (record.value("TOKEN").value_or("").empty() ||
                                    record.value("FRONTSIGN").value_or("").empty() ||
                                    record.value("MBLNO").value_or("").empty()))
        return refuse(kTokenRefused, "令牌校验失败");
    return std::nullopt;
}

Refusal PaymentStandIn::recover(PaymentRequest& record) const {
    for (const auto& [keyName, pinName] : {std::pair{"PAYKEY", "PAYPSW"}, std::pair{"NEWPAYKEY", "NEWPAYPSWD"}}) {
        const std::string keyText = record.value(keyName).value_or("");
        const std::string pinText = record.value(pinName).value_or("");
        if (keyText.empty()) {
            if (!pinText.empty()) return refuse(kBadProtection, std::string(pinName) + " without its key block");
            continue;
        }
        auto cipher = platform::Hex::decode(keyText);
        if (!cipher || cipher->size() != 128) return refuse(kBadProtection, std::string(keyName) + " is not 256 hex digits");
        auto block = serverKey_.decrypt(platform::RsaPadding::None, *cipher);
        if (!block || block->size() != 128) return refuse(kBadProtection, std::string(keyName) + " does not decrypt");
        const Bytes& b = *block;
        bool ok = b[0] == 0x00 && b[1] == 0x02 && b[97] == 0x00 && b[98] == 0x30 && b[99] == 0x1C && b[100] == 0x04 &&
                  b[101] == 0x10 && b[118] == 0x04 && b[119] == 0x08;
        for (int i = 2; i <= 96; ++i) ok = ok && b[i] != 0;
        for (int i = 120; i < 128; ++i) ok = ok && b[i] == 0xFF;
        for (int i = 102; i < 118; ++i) ok = ok && std::popcount(b[i]) % 2 == 1;
        if (!ok) return refuse(kBadProtection, "the key block is not laid out as agreed");
        if (pinText.empty()) continue;
        auto pin = platform::Hex::decode(pinText);
        if (!pin || pin->size() != 8) return refuse(kBadProtection, std::string(pinName) + " is not 16 hex digits");
        platform::CipherOptions options;
        options.mode = platform::CipherMode::CBC;
        options.padding = platform::CipherPadding::None;
        auto plain = platform::Cipher::decrypt(options, platform::ByteView(b).subspan(102, 16), *pin);
        if (!plain) return refuse(kBadProtection, "the PIN block does not decrypt");
        std::string password;
        bool ended = false;
        for (std::size_t i = 0; i < 16; ++i) {
            const std::uint8_t nibble = i % 2 == 0 ? (*plain)[i / 2] >> 4 : (*plain)[i / 2] & 0x0F;
            if (nibble == 0x0F) ended = true;
            else if (ended || nibble > 9) return refuse(kBadProtection, "the PIN block is not a password");
            else password += static_cast<char>('0' + nibble);
        }
        record.payPassword = password;
    }
    if (auto login = record.value("SVRPSW"); login && !login->empty()) {
        record.loginPassword = decryptBlocks(serverKey_, *login);
        if (!record.loginPassword) return refuse(kBadProtection, "SVRPSW does not decrypt");
    }
    for (auto [name, out] : {std::pair{"CVV2", &record.cvv2}, std::pair{"CRDEXPDT", &record.validity}}) {
        auto value = record.value(name);
        if (!value) continue;
        if (!looksEncrypted(*value)) {
            *out = *value;
            continue;
        }
        *out = decryptBlocks(bankKey_, *value);
        if (!*out) return refuse(kBadProtection, std::string(name) + " does not decrypt under the bank key");
    }
    return std::nullopt;
}

std::string PaymentStandIn::fixture(const std::string& name) {
    // Names come from tests, but stay inside the fixture folder all the same.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    return sandbox::readFixture(fixturesDir() / (name + ".xml")).value_or("");
}

std::string PaymentStandIn::replyText(const PaymentRequest& record, const Answer& answer) const {
    std::string body = answer.body;
    auto replace = [&body](const std::string& slot, const std::string& value) {
        for (auto at = body.find(slot); at != std::string::npos; at = body.find(slot, at + value.size()))
            body.replace(at, slot.size(), value);
    };
    replace("{{PKVALUE}}", serverKeyHex());
    replace("{{QUICKPK}}", bankKeyHex());
    auto headSerial = record.head.find("SERLNO");
    const std::string serial =
        record.wallet ? (headSerial == record.head.end() ? "" : headSerial->second) : record.bodySerial;
    replace("{{SERLNO}}", serial);
    replace("{{ORIGIN}}", "https://127.0.0.1:" + std::to_string(port()));
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><HEAD><TXNCD>" + xmlText(record.code) +
                      "</TXNCD><SERLNO>" + xmlText(serial) + "</SERLNO><RSPCD>" + xmlText(answer.resultCode) +
                      "</RSPCD></HEAD><BODY>" + body;
    if (!answer.errorInfo.empty()) out += "<ERRORINFO>" + xmlText(answer.errorInfo) + "</ERRORINFO>";
    return out + "</BODY></ROOT>";
}

std::string PaymentStandIn::cardFixture(const PaymentRequest& record) const {
    for (const char* name : {"BNKCRDNO", "CAPCRDNO"}) {
        auto card = cardAnswers_.find(record.value(name).value_or(""));
        if (card == cardAnswers_.end()) continue;
        if (auto answer = card->second.find(record.code); answer != card->second.end()) return answer->second;
    }
    // The phone sends no text here: the bank hears the upstream SMS's answer
    // (or not) by the reserved number it is to come from.
    if (auto mobile = bankMobileAnswers_.find(record.value("BNK_MBL_NO").value_or("")); mobile != bankMobileAnswers_.end())
        if (auto answer = mobile->second.find(record.code); answer != mobile->second.end()) return answer->second;
    return "";
}

std::string PaymentStandIn::accountFixture(const PaymentRequest& record) const {
    auto number = record.head.find("MBLNO");
    if (number == record.head.end()) return "";
    auto account = accountAnswers_.find(number->second);
    if (account == accountAnswers_.end()) return "";
    auto answer = account->second.find(record.code);
    return answer == account->second.end() ? "" : answer->second;
}

std::optional<std::string> PaymentStandIn::sessionAccount(const PaymentRequest& record) const {
    auto id = record.head.find("SESSIONID");
    if (id == record.head.end() || id->second.empty()) return std::nullopt;
    auto session = sessions_.find(id->second);
    if (session == sessions_.end()) return std::nullopt;
    return session->second;
}

bool PaymentStandIn::namesAnotherAccount(const PaymentRequest& record) const {
    auto signedIn = sessionAccount(record);
    if (!signedIn || !among(kAccountCodes, record.code))
        return false;
    auto head = record.head.find("MBLNO");
    const std::string body = record.value("MBLNO").value_or("");
    return head == record.head.end() || head->second != *signedIn || (!body.empty() && body != *signedIn);
}

namespace {

bool digits(const std::string& text, std::size_t count) {
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string> PaymentStandIn::command(const std::vector<std::string>& words) {
    if (words.size() != 3 || words[0] != "unbind" || !digits(words[1], 11) || !digits(words[2], 4))
        return std::string("takes \"unbind NUMBER CARD-TAIL\" (an account's 11-digit number and the last four digits of its bound card)");
    const std::string& number = words[1];
    const std::string& tail = words[2];
    std::lock_guard lock(mutex_);
    auto holder = holders_.find(number);
    if (!hasAccount(number) || holder == holders_.end()) return number + " has no account";
    if (holder->second.cardLast != tail) return number + " has no bound card ending " + tail;
    // The card as each of the account's lists names it (the holder's is the
    // first a list gives): by those keys the lists leave it out and an
    // unbinding of it is refused.
    std::set<std::string> keys;
    for (const char* code : kCardListCodes) {
        std::string name = code;
        if (auto own = accountAnswers_.find(number); own != accountAnswers_.end())
            if (auto answer = own->second.find(code); answer != own->second.end()) name = answer->second;
        std::string body = fixture(name);
        if (among(kHolderCodes, code)) fillHolder(code, body, holder->second);
        bool found = false;
        for (const char* record : {"QPREC", "REC"})
            dropRecords(body, record, [&](std::string_view card) {
                if (found || elementIn(card, "BNKNOLAST") != tail) return false;
                found = true;
                for (const char* key : {"BNKAGRCD", "CAPCRDNO", "CAPCRDNOENC"})
                    if (auto value = elementIn(card, key); !value.empty()) keys.insert(value);
                return false;
            });
    }
    auto& gone = unbound_[number];
    if (keys.empty()) return number + " has no bound card ending " + tail;
    if (std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return gone.count(key) > 0; }))
        return number + "'s card ending " + tail + " is unbound already (" + kCardNotBound + " 该银行卡已解除绑定)";
    gone.insert(keys.begin(), keys.end());
    return std::nullopt;
}

bool PaymentStandIn::unboundAlready(const PaymentRequest& record) const {
    auto gone = unbound_.find(record.head.count("MBLNO") ? record.head.at("MBLNO") : std::string());
    if (gone == unbound_.end()) return false;
    for (const char* key : kCardKeys)
        if (auto value = record.value(key); value && !value->empty() && gone->second.count(*value)) return true;
    return false;
}

std::optional<PaymentStandIn::Answer> PaymentStandIn::bankRefusal(const PaymentRequest& record) const {
    const bool pays = among(kPaymentCodes, record.code);
    const bool asksSms = among(kPaymentSmsCodes, record.code);
    // A red envelope pays its order as a payment does: once, within its time.
    const bool paysOrder = pays || record.code == kWalletRedEnvelope;
    if (!paysOrder && !asksSms) return std::nullopt;
    const std::string card = record.value("BNKCRDNO").value_or("");
    // The bank holds its cardholder's identity number.
    const std::string idNo = record.value("IDNO").value_or("");
    if (auto holder = cardHolders_.find(card);
        (pays || asksSms) && holder != cardHolders_.end() && !idNo.empty() && idNo != holder->second)
        return Answer{"", kWrongIdNumber, "输入的证件号码与银行预留的不一致，请核对后重新输入"};
    if (pays && refusedCards_.count(card)) return Answer{"", kCardRefused, "发卡行拒绝交易，请联系发卡行或使用其他银行卡支付"};
    if (auto made = bookedOrder(record)) {
        if (paysOrder && made->paid) return Answer{"", kOrderPaid, "该订单已支付，请勿重复支付"};
        const double keptFor = platform::Settings::shared().real("sandbox.payment_order_seconds");
        if (paysOrder && static_cast<double>(epochSeconds() - made->madeAt) > keptFor)
            return Answer{"", kOrderTimedOut, "订单已超时，请重新下单"};
        auto limit = cardLimits_.find(card);
        auto terms = limit == cardLimits_.end() || !(pays || asksSms) ? std::nullopt : termsOf(*made);
        if (terms && terms->amount > limit->second)
            return Answer{"", kOverCardLimit, "支付金额超过该银行卡单笔限额" + yuanText(limit->second) + "元，请使用其他银行卡支付"};
    }
    if (asksSms) {
        auto sent = smsSent_.find(smsRecipient(record));
        const auto interval = std::chrono::duration<double>(platform::Settings::shared().real("sandbox.payment_sms_seconds"));
        if (sent != smsSent_.end() && std::chrono::steady_clock::now() - sent->second < interval)
            return Answer{"", kSmsTooSoon, "90秒内只能获取一次短信验证码，请稍后再试"};
    }
    return std::nullopt;
}

std::optional<std::uint64_t> PaymentStandIn::fromBalance(const PaymentRequest& record) {
    if (record.code == kWalletCash) return fenOfYuan(record.value("TXNAMT").value_or(""));
    if (!paysFromBalance(record)) return std::nullopt;
    // The part the account pays, else (a payment of the balance alone) the order's amount.
    if (auto part = fenOfYuan(record.value(balanceShare(record.code)).value_or(""))) return part;
    auto terms = bookedTerms(record);
    if (!terms) return std::nullopt;
    return terms->amount;
}

std::optional<std::uint64_t> PaymentStandIn::toBalance(const PaymentRequest& record) {
    if (record.code != kWalletTopUp) return std::nullopt;
    return fenOfYuan(record.value("TXNAMT").value_or(""));
}

std::optional<PaymentStandIn::Answer> PaymentStandIn::amountRefusal(const PaymentRequest& record) {
    // The shares a payment names: the balance's where it takes one, and a
    // core payment's card share and fund share wherever they are written.
    std::vector<const char*> shares;
    if (paysFromBalance(record)) shares.push_back(balanceShare(record.code));
    if (among(kPaymentCodes, record.code)) shares.insert(shares.end(), {"SPL_AMT", "FUND_AMT"});
    if (shares.empty()) return std::nullopt;
    // Only an order the application's server made has an amount to hold it to.
    auto terms = bookedTerms(record);
    if (!terms) return std::nullopt;
    const bool coupon = record.value("ISREDPACK").value_or("") == "1";
    for (const char* name : shares) {
        const std::string share = record.value(name).value_or("");
        if (share.empty()) continue;  // not a means of this payment (the balance alone: the order's amount is taken)
        const auto fen = fenOfYuan(share);
        if (!fen || (coupon ? *fen > terms->amount : *fen != terms->amount))
            return Answer{"", kAmountNotTheOrders, "支付金额与订单金额不符，请重新下单"};
    }
    return std::nullopt;
}

std::optional<PaymentStandIn::Answer> PaymentStandIn::balanceRefusal(const PaymentRequest& record) const {
    auto amount = fromBalance(record);
    auto holder = holders_.find(record.head.count("MBLNO") ? record.head.at("MBLNO") : std::string());
    if (!amount || holder == holders_.end()) return std::nullopt;
    if (*amount > AccountBalances::shared().of(holder->first))
        return Answer{"", kBalanceTooLow, "账户余额不足，请使用其他方式支付"};
    return std::nullopt;
}

std::optional<PaymentStandIn::Answer> PaymentStandIn::payPasswordRefusal(const PaymentRequest& record, bool checked) {
    if (!checked || !record.payPassword || record.value("PAYPSW").value_or("").empty()) return std::nullopt;
    const std::string number = record.head.count("MBLNO") ? record.head.at("MBLNO") : std::string();
    // Wrong tries in a row lock the pay password, the right one too, until
    // it is reset; an account asked to reset it is refused until then.
    auto own = payPasswords_.find(number);
    switch (payPasswordTries_.count(number, *record.payPassword == (own == payPasswords_.end() ? payPassword_ : own->second))) {
    case PayPasswordTries::Verdict::Locked:
        return Answer{"", kPayPasswordLocked, PayPasswordTries::kLockedText};
    case PayPasswordTries::Verdict::Wrong:
        return Answer{"", kWrongPayPassword, "支付密码错误，请重新输入"};
    case PayPasswordTries::Verdict::Right:
        break;
    }
    if (mustReset_.count(number)) return Answer{"", kPayPasswordToReset, "您的支付密码已失效，请重置支付密码"};
    return std::nullopt;
}

void PaymentStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    PaymentRequest record;
    Answer answer{"", "000000", ""};
    bool scripted = false;  // answered as a test set
    if (auto refusal = check(request, record)) {
        answer = Answer{"", refusal->first, refusal->second};
    } else {
        std::lock_guard lock(mutex_);
        // Each message carries a fresh serial; a repeated one is a replay.
        const std::string serial = record.head["SERLNO"];
        const bool replayed = !serialsSeen_.insert(serial).second;
        const bool checksPassword = among(kPasswordCodes, record.code);
        const bool withoutPassword = !record.payPassword || record.payPassword->empty();
        // A new card's payment asks for no pay password (the plug-in still
        // sends its empty one): the bank's SMS code confirms it.
        // So does one whose bank has had the upstream SMS's answer for its journal number.
        const bool confirmedBySms =
            record.code == "801500" && withoutPassword &&
            (!record.value("DYNSMS").value_or("").empty() ||
             verifiedSmsJournals_.count(record.value("SMSJRNNO").value_or("")));
        if (replayed) {
            answer = Answer{"", kMalformed, "serial number " + serial + " was used before"};
        } else if (among(kAccountOnlyCodes, record.code) && !hasAccount(record.head["MBLNO"])) {
            // No account to sign in, check or reset: the plug-in offers the registration.
            answer = Answer{"", kNotRegistered, "您输入的手机号还未注册哦"};
        } else if (record.wallet && record.code == "801572" && withoutPassword) {
            // A card is never unbound without the account's pay password.
            answer = Answer{"", kWrongPayPassword, "请输入支付密码"};
        } else if (namesAnotherAccount(record)) {
            // A session pays and handles cards only for the account it signed in.
            answer = Answer{"", kNotTheSessionsAccount, "账户与登录账户不一致，请重新登录"};
        } else if (auto refused = payPasswordRefusal(record, checksPassword && !confirmedBySms)) {
            answer = *refused;
        } else if (auto code = record.value("DYNSMS").value_or(""); !code.empty() && code != kBankSmsCode) {
            answer = Answer{"", kWrongSmsCode, kWrongSmsCodeText};
        } else if (auto refused = bankRefusal(record)) {
            answer = *refused;
        } else if (auto refused = amountRefusal(record)) {
            answer = *refused;
        } else if (auto refused = balanceRefusal(record)) {
            answer = *refused;
        } else if (record.code == "801572" && unboundAlready(record)) {
            // What the account unbound is no longer there to unbind.
            answer = Answer{"", kCardNotBound, "该银行卡已解除绑定"};
        } else if (auto q = queued_.find(record.code); q != queued_.end() && !q->second.empty()) {
            answer = q->second.front();
            q->second.pop_front();
            scripted = true;
        } else if (auto it = replies_.find(record.code); it != replies_.end()) {
            answer = it->second;
            scripted = true;
        } else if (auto fixtureName = cardFixture(record); !fixtureName.empty()) {
            answer.body = fixture(fixtureName);
        } else if (auto accountFixtureName = accountFixture(record); !accountFixtureName.empty()) {
            answer.body = fixture(accountFixtureName);
        } else if (record.code == "801102" && !hasAccount(record.head["MBLNO"])) {
            answer.body = fixture("801102-unregistered");
        } else if (record.code == "801204" && resetByWays_.count(record.head["MBLNO"])) {
            answer.body = fixture("801204-ways");
        } else if (record.code == "801500" && cardNetwork_.count(record.head["MBLNO"]) &&
                   !record.value("BNKAGRCD").value_or("").empty()) {
            answer.body = fixture("801500-quickpay");
        } else if (record.code == "801570" && record.value("OPRMARK").value_or("") == "3") {
            // A card being added: its bank wants the reserved information
            // (name, ID number, mobile number) before the quick-pay signing.
            answer.body = fixture("801570-newcard");
        } else if (auto text = sandbox::readFixture(fixturesDir() / (record.code + ".xml"))) {
            answer.body = *text;
        }
        // The account a request names for itself: its BODY's number, else its HEAD's.
        auto bodyNumber = record.value("MBLNO").value_or("");
        const std::string named = bodyNumber.empty() ? record.head["MBLNO"] : bodyNumber;
        const bool registers = record.code == "801100" && answer.resultCode == "000000" && !hasAccount(named);
        // The fixtures' replies carry a sample holder: each account answers with its own.
        // The card list names its subscriber in its BODY.
        const std::string holderNumber = record.code == "801223" ? named : record.head["MBLNO"];
        if (answer.resultCode == "000000" && !scripted && among(kHolderCodes, record.code)) {
            if (auto holder = holders_.find(holderNumber); holder != holders_.end()) {
                // The balance as the accounts hold it now, which the payments lowered.
                Holder shown = holder->second;
                shown.balance = std::to_string(AccountBalances::shared().of(holderNumber));
                fillHolder(record.code, answer.body, shown);
            }
            else if (!hasAccount(holderNumber))
                fillHolder(record.code, answer.body, Holder{"", "", "0", "", false});
        }
        // A card unbound is gone from that account's lists for the server's life.
        if (record.code == "801572" && answer.resultCode == "000000")
            for (const char* key : kCardKeys)
                if (auto value = record.value(key); value && !value->empty()) unbound_[record.head["MBLNO"]].insert(*value);
        if (answer.resultCode == "000000" && !scripted && among(kCardListCodes, record.code))
            if (auto gone = unbound_.find(record.head["MBLNO"]); gone != unbound_.end())
                for (const char* name : {"QPREC", "REC"})
                    dropRecords(answer.body, name, [&](std::string_view card) {
                        for (const char* key : {"BNKAGRCD", "CAPCRDNO", "CAPCRDNOENC"})
                            if (auto value = elementIn(card, key); !value.empty() && gone->second.count(value)) return true;
                        return false;
                    });
        // A pay password reset is that account's password from then on, and
        // so is the one an account is registered with.
        if (record.code == "801208" && answer.resultCode == "000000" && record.value("NEWPAYPSWD") && record.payPassword &&
            !record.payPassword->empty()) {
            payPasswords_[named] = *record.payPassword;
            payPasswordTries_.reset(named);
            mustReset_.erase(named);
        }
        if (registers && record.payPassword && !record.payPassword->empty())
            payPasswords_[named] = *record.payPassword;
        // Each login signs in a session of its own for the account it names.
        if (among(kLoginCodes, record.code) &&
            answer.resultCode == "000000" && !scripted && answer.body.find("<SESSIONID>") != std::string::npos) {
            // Drawn across the stand-in's restarts: a session from before one is never another's.
            static std::atomic<std::uint64_t> nextSession{1};
            std::string id = std::to_string(nextSession++);
            id = "S" + std::string(25 - std::min<std::size_t>(id.size(), 25), '0') + id;
            sessions_[id] = record.code == "801100" ? named : record.head["MBLNO"];
            setElements(answer.body, "SESSIONID", id);
            record.sessionAnswered = id;
        }
        // A payment SMS code sent, and an order paid, for the checks of bankRefusal. No
        // code goes where the user sends the SMS ("1") or none is needed ("4").
        if (answer.resultCode == "000000" && !scripted && among(kPaymentSmsCodes, record.code) &&
            answer.body.find("<USRAUTHTYP>1<") == std::string::npos && answer.body.find("<USRAUTHTYP>4<") == std::string::npos) {
            smsSent_[smsRecipient(record)] = std::chrono::steady_clock::now();
        }
        const bool walletMoney = record.code == kWalletTopUp || record.code == kWalletCash || record.code == kWalletRedEnvelope;
        const bool paid = answer.resultCode == "000000" && !scripted &&
                          (walletMoney || (among(kPaymentCodes, record.code) && paysNow(answer.body)));
        if (paid) {
            std::string orderNo;
            if (auto made = bookedOrder(record, &orderNo)) OrderBook::shared().markPaid(orderNo, made->madeAt);
        }
        // What the balance paid is gone from it (balanceRefusal let no more
        // through), and what a top-up brought is in it.
        if (auto holder = holders_.find(record.head["MBLNO"]); paid && holder != holders_.end()) {
            auto& balances = AccountBalances::shared();
            const std::uint64_t held = balances.of(holder->first);
            if (auto amount = fromBalance(record)) balances.set(holder->first, held - std::min(*amount, held));
            else if (auto added = toBalance(record)) balances.set(holder->first, held + *added);
        }
        if (record.code == "801583" && answer.resultCode == "000000" &&
            answer.body.find("<VERIFY_FLG>3</VERIFY_FLG>") != std::string::npos && record.value("BNK_JRN_NO"))
            verifiedSmsJournals_.insert(*record.value("BNK_JRN_NO"));
        // A number registered is an account from then on, of no name yet, with nothing in it.
        if (registers) {
            unregistered_.erase(named);
            holders_[named] = Holder{"", "", "0", ""};
            AccountBalances::shared().set(named, 0);
        }
    }
    // An order the application's server made is answered as that order: its
    // number, amount and goods, wherever the reply names them. The plug-in
    // names it by the order session first, then by the number answered.
    for (const char* name : {"ORDNO", "ORDERSESSION"}) {
        auto orderNo = record.value(name);
        if (answer.resultCode != "000000" || !orderNo || orderNo->empty()) continue;
        auto made = OrderBook::shared().find(*orderNo);
        auto terms = made ? termsOf(*made) : std::nullopt;
        if (!terms) continue;
        setElements(answer.body, "ORDNO", *orderNo);
        setElements(answer.body, "ORDAMT", std::to_string(terms->amount));
        setElements(answer.body, "GOODSNM", terms->goods);
        break;
    }
    record.refusal = answer.resultCode == "000000" ? "" : answer.resultCode;
    const std::string reply = replyText(record, answer);
    {
        std::lock_guard lock(mutex_);
        received_.push_back(std::move(record));
    }
    int status = 200;
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex_);
        if (auto it = statuses_.find(received_.back().code); it != statuses_.end()) status = it->second;
        if (auto it = delays_.find(received_.back().code); it != delays_.end()) delay = it->second;
    }
    if (delay.count() > 0 && !pause(delay)) return;
    response.status = status;
    response.set_content(reply, "application/xml; charset=utf-8");
}

void PaymentStandIn::handleBankIcon(const httplib::Request& request, httplib::Response& response) {
    static const std::regex name("^/didadi/images/bankicon/([A-Za-z0-9]{1,16})\\.png$");
    std::smatch match;
    std::optional<platform::Bytes> png;
    if (std::regex_match(request.path, match, name))
        png = platform::Files::read(fixturesDir() / "bankicon" / (match[1].str() + ".png"));
    if (!png) {
        response.status = 404;
        return;
    }
    response.status = 200;
    response.set_content(std::string(png->begin(), png->end()), "image/png");
}

void PaymentStandIn::servePage(const std::string& file, httplib::Response& response) {
    auto html = sandbox::readFixture(fixturesDir() / "web" / file);
    if (!html) {
        response.status = 404;
        return;
    }
    response.status = 200;
    response.set_content(*html, "text/html; charset=utf-8");
}

namespace {

// What the upload service asks of a policy: the keys of every upload, and
// those of its two uses (the identity-card pictures, the feedback with
// photos). The failure text, or empty.
std::string policyProblem(const Value& policy, std::size_t pictures) {
    if (!policy.is_object()) return "policy is not Base64 of a JSON object";
    for (const auto& item : policy.items())
        if (!item.value().is_string()) return item.key() + " is not a text";
    for (const char* key : {"bucket", "timestamp", "callback-url", "notify-url-ext", "notify-url", "ext-PLAT", "ext-PIC_NUM"})
        if (!policy.contains(key)) return std::string("policy lacks ") + key;
    if (policy.value("bucket", "") != platform::Settings::shared().string("quorin.upload_bucket")) return "unknown bucket";
    const std::string stamp = policy.value("timestamp", "");
    if (stamp.empty() || !std::all_of(stamp.begin(), stamp.end(), [](unsigned char c) { return std::isdigit(c); }))
        return "timestamp is not whole seconds";
    if (policy.value("ext-PIC_NUM", "") != std::to_string(pictures)) return "ext-PIC_NUM does not count the pictures";
    const std::string use = policy.value("ext-VALID_TYPE", "");
    if (use == "qstfeedback") {
        if (policy.value("ext-QST_DESC", "").empty()) return "feedback without ext-QST_DESC";
        for (const char* key : {"ext-MBL_NO", "ext-UA", "ext-MBL_OS"})
            if (!policy.contains(key)) return std::string("feedback lacks ") + key;
        if (policy.contains("ext-RST_AUTH_ID")) return "feedback carries ext-RST_AUTH_ID";
    } else if (!use.empty()) {
        return "unknown ext-VALID_TYPE";
    } else {
        // Name and number only come with the identity update, which needs both.
        const bool update = policy.contains("ext-RST_AUTH_ID");
        if (!update && (policy.contains("ext-ID_NO") || policy.contains("ext-CUS_NM")))
            return "ext-ID_NO and ext-CUS_NM without ext-RST_AUTH_ID";
        if (update && policy.value("ext-RST_AUTH_ID", "") == "1" &&
            (policy.value("ext-ID_NO", "").empty() || policy.value("ext-CUS_NM", "").empty()))
            return "the identity update lacks ext-ID_NO or ext-CUS_NM";
    }
    return "";
}

}  // namespace

void PaymentStandIn::setUploadReply(std::optional<UploadReply> reply) {
    std::lock_guard lock(mutex_);
    uploadReply_ = std::move(reply);
}

void PaymentStandIn::handleUpload(const httplib::Request& request, httplib::Response& response) {
    PaymentUpload upload;
    const auto& settings = platform::Settings::shared();
    auto refuse = [&](const std::string& why) {
        upload.refusal = why;
        response.set_content(Value{{"msg_cd", "UPL00001"}, {"msg_inf", why}}.dump(), "application/json");
    };
    for (const auto& [name, part] : request.files) {
        if (name == "policy") upload.policies.push_back(part.content);
        else if (name == "signature") upload.signatures.push_back(part.content);
        else if (name == "file") {
            upload.filenames.push_back(part.filename);
            upload.contentTypes.push_back(part.content_type);
            upload.files.push_back(part.content);
        }
    }
    const std::string key = settings.string("quorin.upload_signing_key");
    const std::size_t count = upload.files.size();
    if (request.get_header_value("Content-Type") != "multipart/form-data; boundary=AaB03x") {
        refuse("content type is not multipart/form-data with the boundary AaB03x");
    } else if (count == 0 || upload.policies.size() != count || upload.signatures.size() != count) {
        refuse("each picture needs its policy, signature and file");
    } else {
        for (std::size_t i = 0; i < count && upload.refusal.empty(); ++i) {
            const std::string expected =
                platform::Digest::hex(platform::DigestAlgorithm::MD5, upload.policies[i] + "&" + key);
            auto decoded = platform::Base64::decode(upload.policies[i]);
            Value policy = decoded ? Value::parse(platform::toString(*decoded), nullptr, false) : Value();
            upload.policyJson.push_back(policy);
            if (upload.signatures[i] != expected) refuse("signature does not verify");
            else if (upload.policies[i] != upload.policies[0]) refuse("the pictures carry different policies");
            else if (auto problem = policyProblem(policy, count); !problem.empty()) refuse(problem);
            else if (upload.contentTypes[i] != "image/jpeg") refuse("pictures travel as image/jpeg");
            else if (upload.files[i].size() < 3 || upload.files[i].compare(0, 2, "\xFF\xD8") != 0)
                refuse("a picture is not JPEG data");
        }
        if (upload.refusal.empty()) {
            auto answer = sandbox::readFixture(fixturesDir() / "upload.json");
            response.set_content(answer.value_or(R"({"msg_cd":"UPL00000","msg_inf":""})"), "application/json");
        }
    }
    response.status = 200;
    std::lock_guard lock(mutex_);
    if (uploadReply_) {
        response.status = uploadReply_->status;
        response.set_content(uploadReply_->body, "application/json");
    }
    uploads_.push_back(std::move(upload));
}

}  // namespace sandbox

#include "sandbox/wallet/WalletServerStandIn.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Hmac.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/AccountBalances.h"
#include "sandbox/StandInRegistry.h"
#include "sandbox/cert/CertServerStandIn.h"
#include "sandbox/wallet/ProtectedTextVerifier.h"
#include "sandbox/wallet/WalletStandInSupport.h"

namespace sandbox {
namespace {

int monthNow() {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return int(day.year()) * 12 + int(unsigned(day.month()));
}

const std::vector<std::string> kHead = {"TXNCD",   "MBLNO", "SESSIONID", "PLAT", "VERSION", "PLUGINVER",
                                        "NETTYPE", "DEVICEID", "MCID",   "IMEI", "SOURCE",  "DEVID",
                                        "MAC",     "SERLNO",   "UA",     "MBL_OS"};
// A signed 32-bit decimal without a plus sign or leading zero ("%d").
bool isDecimal(const std::string& text) {
    const std::size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - from;
    return text != "-0" && digits >= 1 && digits <= 10 && text.find_first_not_of("0123456789", from) == std::string::npos &&
           (digits == 1 || text[from] != '0') && std::stoll(text) >= INT32_MIN && std::stoll(text) <= INT32_MAX;
}
// Signed-in path codes that come before a sign-in: registration, its SMS
// codes and the password resets.
const std::vector<std::string> kBeforeSignIn = {"2201100", "2201102", "2201110", "2201111",
                                                "2202030", "2202035", "2202040", "2202045"};
const std::vector<std::string> kOpenCodes = {"2100000", "2100001", "2100002", "2100006", "2100010",
                                             "2101000", "2102010", "2102011", "2107000"};

const platform::Value& formFixtures() { return wallet::fixtureJson("wallet/forms.json"); }
const platform::Value& accounts() { return wallet::fixtureJson("wallet/accounts.json"); }

// The fixture account of a number; an empty object for a number not listed.
platform::Value account(const std::string& mobile) {
    const auto& all = accounts()["accounts"];
    return all.is_object() && all.contains(mobile) ? all[mobile] : platform::Value::object();
}
std::string accountValue(const platform::Value& a, const char* name, const char* otherwise) {
    return a.contains(name) && a[name].is_string() ? a[name].get<std::string>() : otherwise;
}

std::string element(const std::string& name, const std::string& value) { return "<" + name + ">" + value + "</" + name + ">"; }

// The refusal an account's fixture names for a code until the device's
// certification (2201142) in this run: "untilCertified" {code: RSPCD}.
std::optional<std::string> refusalUntilCertified(const platform::Value& a, const std::string& code) {
    if (accountValue(a, "CERTIFIED", "0") == "1" || !a.contains("untilCertified")) return std::nullopt;
    const auto& refusals = a["untilCertified"];
    if (!refusals.is_object() || !refusals.contains(code) || !refusals[code].is_string()) return std::nullopt;
    return refusals[code].get<std::string>();
}

}  // namespace

std::string WalletRequest::headValue(const std::string& name) const {
    for (const auto& e : head)
        if (e.first == name) return e.second;
    return {};
}

std::optional<std::string> WalletRequest::bodyValue(const std::string& name) const {
    for (const auto& e : body)
        if (e.first == name) return e.second;
    return std::nullopt;
}

WalletServerStandIn::WalletServerStandIn() : WalletServerStandIn(Options{}) {}

WalletServerStandIn::WalletServerStandIn(Options options)
    : StandInServer(std::move(options)), key_(platform::RsaKey::generate(1024).value()) {
    keepsSessions();
    install();
}

std::string WalletServerStandIn::publicKeyHex() const {
    return platform::Hex::encode(key_.publicKeyDer(platform::RsaPublicKeyFormat::SubjectPublicKeyInfo),
                                 platform::Hex::Case::Upper);
}

std::string WalletServerStandIn::replyText(const std::string& code, const std::string& body,
                                           const std::optional<std::string>& sessionId) {
    std::string head = element("RSPCD", code);
    if (sessionId) head += element("SESSIONID", *sessionId);
    return std::string(wallet::kXmlDeclaration) + "<ROOT><HEAD>" + head + "</HEAD><BODY>" + body + "</BODY></ROOT>";
}

void WalletServerStandIn::script(const std::string& code, std::vector<std::string> answers) {
    std::lock_guard lock(mutex_);
    scripted_[code] = std::move(answers);
}

void WalletServerStandIn::addToSignIn(std::string body) {
    std::lock_guard lock(mutex_);
    signInExtra_ = std::move(body);
}

void WalletServerStandIn::expireSession(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    sessions_[sessionId] = false;
}

std::vector<WalletRequest> WalletServerStandIn::walletRequests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<WalletRequest> WalletServerStandIn::walletRequests(const std::string& code) const {
    std::vector<WalletRequest> out;
    for (auto& r : walletRequests())
        if (r.code == code) out.push_back(r);
    return out;
}

std::vector<std::string> WalletServerStandIn::payPasswords() const {
    std::vector<std::string> out;
    for (auto& r : walletRequests())
        if (r.payPassword) out.push_back(*r.payPassword);
    return out;
}

std::vector<std::string> WalletServerStandIn::loginPasswords() const {
    std::vector<std::string> out;
    for (auto& r : walletRequests())
        if (r.loginPassword) out.push_back(*r.loginPassword);
    return out;
}

void WalletServerStandIn::install() {
    route("POST", "/didadi/*", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    });
    // The wallet's web pages that the 2107000 reply names, and the help page.
    route("GET", "/wallet/pages/*", [](const httplib::Request& request, httplib::Response& response) {
        std::string name = std::filesystem::path(request.path).filename().string();
        for (const auto& page : accounts()["pages"].items())
            if (page.value()[0].get<std::string>() == name)
                return response.set_content(page.value()[1].get<std::string>(), "text/html; charset=utf-8");
        if (name.ends_with(".zip")) return response.set_content("PK", "application/zip");
        response.status = 404;
    });
    route("GET", "/info/wap/client/counter/helpdoc.html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(accounts()["helpPage"].get<std::string>(), "text/html; charset=utf-8");
    });
}

bool WalletServerStandIn::mustReset(const std::string& mobile) const {
    return accountValue(currentAccount(mobile), "MUSTRESET", "0") == "1";
}

std::optional<std::string> WalletServerStandIn::payPasswordOf(const std::string& mobile) const {
    if (auto reset = resetPayPasswords_.find(mobile); reset != resetPayPasswords_.end()) return reset->second;
    const auto& payUsers = formFixtures()["payUsers"];
    if (!payUsers.contains(mobile)) return std::nullopt;
    return payUsers[mobile].get<std::string>();
}

std::optional<std::string> WalletServerStandIn::payPasswordRefusal(const std::string& mobile, const WalletRequest& request) {
    auto own = payPasswordOf(mobile);
    if (!own) return replyText("URM20051", element("ERRORINFO", "支付密码错误，请重新输入"));
    switch (payPasswordTries_.count(mobile, request.payPassword == own)) {
    case PayPasswordTries::Verdict::Locked:
        return replyText(PayPasswordTries::kLockedCode, element("ERRORINFO", PayPasswordTries::kLockedText));
    case PayPasswordTries::Verdict::Wrong:
        return replyText("URM20051", element("ERRORINFO", "支付密码错误，请重新输入"));
    case PayPasswordTries::Verdict::Right:
        break;
    }
    return std::nullopt;
}

platform::Value WalletServerStandIn::currentAccount(const std::string& mobile) const {
    auto a = account(mobile);
    if (auto changed = changed_.find(mobile); changed != changed_.end())
        for (const auto& [name, value] : changed->second) a[name] = value;
    return a;
}

std::optional<std::string> WalletServerStandIn::merchantTakes(const std::string& mobile, std::uint64_t fen) {
    std::lock_guard lock(mutex_);
    if (accountValue(currentAccount(mobile), "BARPAY", "0") != "1") return "finds no open pay code for " + mobile;
    auto& balances = AccountBalances::shared();
    const std::uint64_t balance = balances.of(mobile);
    const bool shortage = fen > balance;
    if (!shortage) {
        balances.set(mobile, balance - fen);
        auto& spent = spentThisMonth_[mobile];
        const int month = monthNow();
        if (spent.first != month) spent = {month, 0};
        spent.second += fen;
    }
    std::string text = shortage ? kShortageQuestion : kPaidNotice;
    text.replace(text.find("%s"), 2, yuanText(fen));
    tillResults_[mobile].push_back({shortage, std::move(text)});
    return std::nullopt;
}

std::string WalletServerStandIn::amountLeftThisMonth(const std::string& mobile, const std::string& limit) const {
    auto spent = spentThisMonth_.find(mobile);
    if (spent == spentThisMonth_.end() || spent->second.first != monthNow() || spent->second.second == 0) return limit;
    auto limitFen = fenOfYuan(limit);
    if (!limitFen) return limit;
    const std::uint64_t left = *limitFen > spent->second.second ? *limitFen - spent->second.second : 0;
    return left % 100 == 0 ? std::to_string(left / 100) : yuanText(left);
}

std::optional<std::string> WalletServerStandIn::command(const std::vector<std::string>& words) {
    const auto fen = words.size() == 3 && words[0] == "scan" ? fenOfYuan(words[2]) : std::nullopt;
    if (!fen || *fen == 0) return std::string("takes \"scan NUMBER AMOUNT\" (an amount in yuan above nought)");
    return merchantTakes(words[1], *fen);
}

std::string WalletServerStandIn::lookUp(const std::string& mobile, const std::string& sessionId) const {
    auto a = currentAccount(mobile);
    if (auto refusal = refusalUntilCertified(a, "2107000")) return replyText(*refusal);
    std::string body = element("SESSIONID", sessionId) + element("ISREG", accountValue(a, "ISREG", "1")) +
                       element("ISBIND", accountValue(a, "ISBIND", "0"));
    for (const auto& page : accounts()["pages"].items())
        body += element(page.key(), url("/wallet/pages/" + page.value()[0].get<std::string>()));
    return replyText("000000", body, sessionId);
}

void WalletServerStandIn::handle(const httplib::Request& http, httplib::Response& response) {
    WalletRequest request;
    request.path = http.path;
    request.text = http.body;
    std::string scripted;
    {
        std::lock_guard lock(mutex_);
        request.code = std::filesystem::path(http.path).stem().string();
        auto& queue = scripted_[request.code];
        if (!queue.empty()) {
            scripted = queue.front();
            if (queue.size() > 1) queue.erase(queue.begin());
        }
    }
    std::string text = answer(request, !scripted.empty());
    if (request.refusal.empty() && !scripted.empty()) {
        if (scripted == "500") {
            response.status = 500;
            text.clear();
        } else if (scripted == "html") {
            text = "<html><head><title>Maintenance</title></head><body>维护中</body></html>";
        } else if (scripted == "silence") {
            holdUntilStopped();
            return;
        } else if (scripted == "expire") {
            text = replyText("CLI99996", element("ERRORINFO", "会话超时，请重新登录"));
        } else {
            text = scripted;
        }
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    if (!text.empty()) response.set_content(text, "text/xml; charset=utf-8");
}

std::string WalletServerStandIn::answer(WalletRequest& request, bool answeredByScript) {
    auto refuse = [&](const std::string& why) {
        request.refusal = kRefused;
        return replyText(kRefused, element("ERRORINFO", why));
    };
    std::string t = request.text;
    bool open = std::find(kOpenCodes.begin(), kOpenCodes.end(), request.code) != kOpenCodes.end();
    if (request.path != std::string("/didadi//") + (open ? "VEZORAZ2/" : "VEZORAZ4/") + request.code + ".dor")
        return refuse("path");
    std::string declaration = wallet::kXmlDeclaration;
    if (t.compare(0, declaration.size(), declaration) != 0) return refuse("declaration");
    std::optional<std::string> outerSession;
    if (t.compare(declaration.size(), 17, "<ROOT><SESSIONID>") == 0) {
        auto idEnd = t.find("</SESSIONID><CIPHERTEXDATA>", declaration.size());
        const std::string end = "</CIPHERTEXDATA></ROOT>";
        if (idEnd == std::string::npos || t.size() < end.size() || t.compare(t.size() - end.size(), end.size(), end) != 0)
            return refuse("protected envelope");
        std::size_t idFrom = declaration.size() + 17, dataFrom = idEnd + 27;
        outerSession = t.substr(idFrom, idEnd - idFrom);
        std::string user;
        {
            std::lock_guard lock(mutex_);
            auto it = sessionUsers_.find(*outerSession);
            if (it != sessionUsers_.end()) user = it->second;
        }
        auto enrolment = cert::CertServerStandIn::enrolmentOf(user);
        if (user.empty() || !enrolment) return refuse("protected request of no enrolled user");
        EVP_PKEY* serverKey = cert::CertServerStandIn::serverKey();
        EVP_PKEY* userKey = wallet::publicKeyOfCertificate(enrolment->issuedCertificate);
        auto opened = wallet::openProtectedText(t.substr(dataFrom, t.size() - end.size() - dataFrom), serverKey, userKey,
                                                {enrolment->appid, enrolment->misdn, enrolment->imei, enrolment->imsi});
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(userKey);
        if (!opened.ok) return refuse("CIPHERTEXDATA: " + opened.error);
        request.wrapped = true;
        request.opened = platform::toString(opened.content);
        t = declaration + "<ROOT>" + request.opened + "</ROOT>";
    }
    std::size_t at = declaration.size();
    if (t.find_first_of(" \t\r\n\f", at) != std::string::npos) return refuse("white space");
    if (t.compare(at, 12, "<ROOT><HEAD>") != 0) return refuse("envelope");
    std::size_t signedFrom = at + 6;
    at += 12;
    if (!wallet::readElements(t, at, "</HEAD>", request.head)) return refuse("HEAD");
    std::vector<std::string> names;
    for (const auto& e : request.head) names.push_back(e.first);
    std::vector<std::string> expected = kHead;
    if (names.size() == kHead.size() + 1) expected.insert(expected.begin() + 13, "ENTRY");
    if (names != expected) return refuse("HEAD elements");
    if (t.compare(at, 6, "<BODY>") != 0) return refuse("BODY");
    at += 6;
    if (!wallet::readElements(t, at, "</BODY>", request.body)) return refuse("BODY elements");
    std::string signedText = t.substr(signedFrom, at - signedFrom);
    if (t.compare(at, 11, "<SIGNATURE>") != 0) return refuse("SIGNATURE");
    auto signatureEnd = t.find("</SIGNATURE></ROOT>", at);
    if (signatureEnd == std::string::npos || signatureEnd + 19 != t.size()) return refuse("envelope end");
    std::string signature = t.substr(at + 11, signatureEnd - at - 11);
    auto key = platform::Settings::shared().string("wallet.signing_key");
    std::string wanted = platform::Base64::encode(
        platform::Hmac::compute(platform::DigestAlgorithm::SHA1, platform::toBytes(key), platform::toBytes(signedText)));
    if (signature != wanted) return refuse("signature");
    if (request.headValue("TXNCD") != request.code) return refuse("TXNCD");
    if (outerSession && *outerSession != request.headValue("SESSIONID")) return refuse("SESSIONID outside and inside");

    // The BODY's elements against the forms of the code.
    const auto& forms = formFixtures()["forms"];
    if (!forms.contains(request.code)) return refuse("unknown code");
    // "REC*" in a form stands for any number of records at that place.
    std::vector<std::string> bodyNames;
    for (const auto& e : request.body)
        if (e.first.find('.') == std::string::npos && (bodyNames.empty() || e.first != "REC" || bodyNames.back() != "REC*"))
            bodyNames.push_back(e.first == "REC" ? "REC*" : e.first);
    bool matches = false;
    for (const auto& form : forms[request.code]) {
        auto names = form.get<std::vector<std::string>>();
        auto withoutRecords = names;
        withoutRecords.erase(std::remove(withoutRecords.begin(), withoutRecords.end(), "REC*"), withoutRecords.end());
        matches = matches || names == bodyNames || withoutRecords == bodyNames;
    }
    if (!matches) return refuse("BODY form");
    // Some codes carry the caller's own text in the BODY's SERLNO.
    const auto& own = formFixtures()["callerSerialCodes"];
    bool callerSerial = own.is_array() && std::find(own.begin(), own.end(), request.code) != own.end();
    // Serials are the counter's decimals as the client writes them, so that
    // the same serial has one text; the BODY's is the one drawn after the
    // HEAD's (2201102 names it SERL_NO).
    const std::string headSerial = request.headValue("SERLNO");
    if (!isDecimal(headSerial)) return refuse("HEAD SERLNO is no decimal");
    for (const char* name : {"SERLNO", "SERL_NO"}) {
        auto serial = request.bodyValue(name);
        if (!serial || (callerSerial && std::string(name) == "SERLNO")) continue;
        if (*serial != std::to_string(std::stoll(headSerial) + 1)) return refuse(std::string("BODY ") + name);
    }
    std::string sessionId = request.headValue("SESSIONID");
    std::lock_guard lock(mutex_);
    // A signed request's serial is used up, whatever it is answered. Serials
    // are kept per session (a silent re-login resends a request under its
    // new session with the same serial); before a session, per device.
    {
        auto& seen = seenSerials_[sessionId.empty() ? "device " + request.headValue("DEVICEID") : sessionId];
        std::string serial = request.headValue("SERLNO");
        if (std::find(seen.begin(), seen.end(), serial) != seen.end()) return refuse("HEAD SERLNO repeated");
        seen.push_back(serial);
    }

    if (auto svrpsw = request.bodyValue("SVRPSW")) {
        auto cipher = platform::Hex::decode(*svrpsw);
        platform::Bytes plain;
        bool ok = cipher.ok() && !cipher.value().empty();
        for (std::size_t i = 0; ok && i < cipher.value().size(); i += key_.blockSize()) {
            auto part = key_.decrypt(platform::RsaPadding::PKCS1,
                                     platform::ByteView(cipher.value()).subspan(i, std::min(key_.blockSize(), cipher.value().size() - i)));
            ok = part.ok();
            if (ok) plain.insert(plain.end(), part.value().begin(), part.value().end());
        }
        if (ok) request.loginPassword = platform::toString(plain);
    }
    // The pay password blocks: PAYPSW under PAYKEY, and a reset's new pay
    // password, NEWPAYPSWD under NEWPAYKEY.
    const std::tuple<const char*, const char*, std::optional<std::string>*> blocks[] = {
        {"PAYKEY", "PAYPSW", &request.payPassword}, {"NEWPAYKEY", "NEWPAYPSWD", &request.newPayPassword}};
    for (const auto& [keyName, pinName, into] : blocks) {
        auto paykey = request.bodyValue(keyName);
        auto paypsw = request.bodyValue(pinName);
        if (!paykey || !paypsw || paykey->empty()) continue;
        auto cipher = platform::Hex::decode(*paykey);
        auto block = cipher.ok() && cipher.value().size() == key_.blockSize()
                         ? key_.decrypt(platform::RsaPadding::None, cipher.value())
                         : platform::CryptoResult<platform::Bytes>(platform::Bytes{});
        const platform::Bytes* k = block.ok() ? &block.value() : nullptr;
        bool sound = k && k->size() == 128 && (*k)[0] == 0 && (*k)[1] == 2 && (*k)[97] == 0 && (*k)[98] == 0x30 &&
                     (*k)[99] == 0x1C && (*k)[100] == 0x04 && (*k)[101] == 0x10 && (*k)[118] == 0x04 &&
                     (*k)[119] == 0x08 && std::all_of(k->begin() + 120, k->end(), [](std::uint8_t b) { return b == 0xFF; });
        if (!sound) return refuse(keyName);
        platform::Bytes desKey(k->begin() + 102, k->begin() + 118);
        desKey.insert(desKey.end(), k->begin() + 102, k->begin() + 110);
        platform::CipherOptions options;
        options.mode = platform::CipherMode::CBC;
        options.padding = platform::CipherPadding::None;
        auto pinCipher = platform::Hex::decode(*paypsw);
        auto pin = pinCipher.ok() ? platform::Cipher::decrypt(options, desKey, pinCipher.value())
                                  : platform::CryptoResult<platform::Bytes>(platform::Bytes{});
        if (!pin.ok() || pin.value().size() != 8) return refuse(pinName);
        std::string digits;
        for (std::uint8_t byte : pin.value()) {
            for (int nibble : {byte >> 4, byte & 0x0F}) {
                if (nibble == 0x0F) break;
                digits.push_back(static_cast<char>('0' + nibble));
            }
            if ((byte & 0x0F) == 0x0F) break;
        }
        *into = digits;
    }
    auto issue = [&] {
        std::string id = "WS" + std::to_string(nextSession_++);
        sessions_[id] = true;
        sessionUsers_[id] = request.bodyValue("MBLNO").value_or("");
        return id;
    };
    if (request.code == "2100000")
        return replyText("000000", element("PKVALUE", publicKeyHex()) + element("SYSDATE", "20261227010000") +
                                       element("ISREG", "1"));
    const std::string device = request.headValue("DEVICEID");
    if (request.code == "2107000") {
        const std::string number = request.bodyValue("MBLNO").value_or("");
        std::string reply = lookUp(number, issue());
        // A device refused for want of certification is certified by the
        // SMS code sent to the number, without a session.
        if (reply.find("<RSPCD>CLI90004</RSPCD>") != std::string::npos) certifying_[device] = number;
        return reply;
    }
    // A sign-in lets the number in with its fixture password (login or pay password).
    const std::string signingIn = request.bodyValue("MBLNO").value_or("");
    auto signIn = [&](const std::optional<std::string>& own, const std::optional<std::string>& password,
                      const char* refusal, const char* why, const std::string& extra) {
        if (!password || password != own) return replyText(refusal, element("ERRORINFO", why));
        std::string id = issue();
        return replyText("000000", element("SESSIONID", id) + element("MBLNO", signingIn) + extra, id);
    };
    if (request.code == "2201190" || request.code == "2201191") {
        const auto& users = formFixtures()["users"];
        auto own = users.contains(signingIn) ? std::optional(users[signingIn].get<std::string>()) : std::nullopt;
        return signIn(own, request.loginPassword, "CLI00001", "登录密码错误", signInExtra_);
    }
    if (request.code == "2201192" || request.code == "2201193")
        return signIn(payPasswordOf(signingIn), request.payPassword, "CLI00002", "支付密码错误", "");
    bool beforeSignIn = std::find(kBeforeSignIn.begin(), kBeforeSignIn.end(), request.code) != kBeforeSignIn.end();
    auto certifying = request.code == "2201142" && sessionId.empty() ? certifying_.find(device) : certifying_.end();
    if (!open && !beforeSignIn && certifying == certifying_.end()) {
        if (sessionExpired()) return replyText("CLI99996", element("ERRORINFO", "会话超时，请重新登录"));
        auto session = sessions_.find(sessionId);
        if (session == sessions_.end()) return replyText("CLI99997", element("ERRORINFO", "请先登录"));
        if (!session->second) return replyText("CLI99996", element("ERRORINFO", "会话超时，请重新登录"));
    }
    auto user = sessionUsers_.find(sessionId);
    std::string mobile = user == sessionUsers_.end() ? std::string() : user->second;
    if (certifying != certifying_.end()) {
        mobile = certifying->second;
        // A refused certification leaves the device to be certified.
        if (!answeredByScript && !mustReset(mobile)) certifying_.erase(certifying);
    }
    // Opening the pay code and changing its limit take the account's pay
    // password; closing it sends none.
    const bool opening = request.code == "2201200" && request.bodyValue("OPRFLG").value_or("") != "2";
    if ((opening || request.code == "2201204") && !answeredByScript) {
        if (auto refusal = payPasswordRefusal(mobile, request)) return *refusal;
        // A pay password to be reset is refused, the right one too, until the reset.
        if (mustReset(mobile)) return replyText("CLI00107");
    }
    // Nor does a device get certified by an account whose pay password must
    // be reset: the code is sent, the certification is refused and binds nothing.
    if (request.code == "2201142" && !answeredByScript && mustReset(mobile))
        return replyText("CLI00107");
    // The certification's SMS code (use type 9) is sent only for the
    // account's pay password; the first one of an account whose fixture says
    // "REFUSESMS" fails to go out (the user asks again on the code step).
    const bool certificationCode = request.code == "2201110" && request.bodyValue("USETYP").value_or("") == "9";
    if (certificationCode && !answeredByScript) {
        const std::string number = request.bodyValue("MBLNO").value_or("");
        if (auto refusal = payPasswordRefusal(number, request)) return *refusal;
        auto& changed = changed_[number];
        if (accountValue(account(number), "REFUSESMS", "0") == "1" && !changed.count("REFUSESMS")) {
            changed["REFUSESMS"] = "0";
            return replyText("URM20531");
        }
    }
    // A pay-password reset makes the new pay password the account's, no
    // longer locked nor to be reset.
    if (request.code == "2202040" && !answeredByScript) {
        const std::string number = request.bodyValue("MBLNO").value_or("");
        if (!payPasswordOf(number)) return replyText(kRefused, element("ERRORINFO", "该手机号未开通Zendal账户"));
        const std::string& fresh = request.newPayPassword.value_or("");
        if (fresh.size() != 6 || fresh.find_first_not_of("0123456789") != std::string::npos)
            return replyText(kRefused, element("ERRORINFO", "请输入6位数字的支付密码"));
        resetPayPasswords_[number] = fresh;
        payPasswordTries_.reset(number);
        changed_[number]["MUSTRESET"] = "0";
    }
    auto a = currentAccount(mobile);
    if (auto refusal = refusalUntilCertified(a, request.code); refusal && !answeredByScript) return replyText(*refusal);
    // What the user changed stands over the fixture account; a request a
    // test answers itself changes nothing.
    if (!mobile.empty() && !answeredByScript) {
        auto& changed = changed_[mobile];
        if (request.code == "2201142") {
            // The certification binds the device and renews its certificate.
            changed["ISBIND"] = "1";
            changed["CERTIFIED"] = "1";
        }
        if (request.code == "2201200") {
            std::string operation = request.bodyValue("OPRFLG").value_or("");
            if (operation == "0") changed["BARPAY"] = "1";
            else if (operation == "2") changed["BARPAY"] = "0";
        }
        if (request.code == "2201204") changed["USRMLYAMT"] = request.bodyValue("USRMLYAMT").value_or("");
        for (const auto& [name, value] : changed) a[name] = value;
    }
    if (request.code == "2201206" && a.contains("BARPAY"))
        return replyText("000000", element("BARPAY", accountValue(a, "BARPAY", "0")) +
                                       element("USRMLYAMT", accountValue(a, "USRMLYAMT", "")));
    // An open pay code without a fixture code gets one made from the number.
    if (request.code == "2201202" && (a.contains("BARCODE") || accountValue(a, "BARPAY", "0") == "1")) {
        // What a till did since the last refresh, one result a refresh.
        std::optional<TillResult> till;
        if (auto waiting = tillResults_.find(mobile); waiting != tillResults_.end() && !waiting->second.empty() &&
                                                      !answeredByScript) {
            till = std::move(waiting->second.front());
            waiting->second.pop_front();
        }
        if (till && till->shortage)
            return replyText("000000", element("SHORTAGEFLG", "1") + element("PAYRESULT", till->text));
        return replyText("000000", element("BARCODE", accountValue(a, "BARCODE", ("990" + mobile + "0000").c_str())) +
                                       element("USRMLYAMT", accountValue(a, "USRMLYAMT", "")) +
                                       element("RESTAMT", amountLeftThisMonth(mobile, accountValue(a, "USRMLYAMT", ""))) +
                                       (till ? element("PAYRESULT", till->text) : std::string()));
    }
    return replyText("000000");
}

namespace {
const StandInRegistration registeredWalletServerStandIn{"wallet", "sandbox.wallet_port", {
    {"wallet.base_url", "{origin}/didadi/"},
    {"wallet.help_url", "{origin}/info/wap/client/counter/helpdoc.html"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<WalletServerStandIn>(std::move(options));
}};
}  // namespace

}  // namespace sandbox

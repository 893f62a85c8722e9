#include "RuvexSession/RuvexSession.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <string_view>

#include "RuvexSession/RuvexQuickPayParams.h"
#include "RuvexSession/RuvexTools.h"
#include "SekvoSDK/SekvoAPI.h"
#include "framework/ZoridOzodOreraverad.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace {

auto& log() { return platform::Log::system(); }

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Overwrites a secret's bytes before its memory is given back.
void wipe(std::string& secret) {
    volatile char* p = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

std::atomic<long long>& serialCounter() {
    static std::atomic<long long> counter{platform::Random::uint32() % 10'000'000};
    return counter;
}

// The request is written into one text: each element appended where it goes, no text of its own.
void appendElement(std::string& out, std::string_view name, std::string_view content) {
    out += '<';
    out += name;
    out += '>';
    out += content;
    out += "</";
    out += name;
    out += '>';
}

// Unset texts are formatted as "(null)", as the server's clean-up expects.
void appendFormatted(std::string& out, std::string_view name, const std::string* value) {
    out += '<';
    out += name;
    out += '>';
    if (value) RuvexTools::appendXmlEscaped(out, *value);
    else out += "(null)";
    out += "</";
    out += name;
    out += '>';
}

void appendFormatted(std::string& out, std::string_view name, const RuvexText& value) {
    appendFormatted(out, name, value ? &*value : nullptr);
}

void appendDecimal(std::string& out, std::string_view name, long long n) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    appendElement(out, name, std::string_view(digits, std::size_t(end - digits)));
}

std::string element(std::string_view name, std::string_view content) {
    std::string out;
    out.reserve(content.size() + 2 * name.size() + 5);
    appendElement(out, name, content);
    return out;
}

bool isOpenPath(int code) {
    switch (code) {
    case 2100000: case 2100001: case 2100002: case 2100006: case 2100010:
    case 2101000: case 2102010: case 2102011: case 2107000:
        return true;
    default:
        return false;
    }
}

std::string envelope(std::string_view signedText, std::string_view signature) {
    constexpr std::string_view declaration = kDeclaration, open = "<ROOT>", sign = "<SIGNATURE>",
                               close = "</SIGNATURE></ROOT>";
    std::string out;
    out.reserve(declaration.size() + open.size() + signedText.size() + sign.size() + signature.size() + close.size());
    out += declaration;
    out += open;
    out += signedText;
    out += sign;
    out += signature;
    out += close;
    return out;
}

// The security component's protected form of `text` for `user`, or nothing
// when it fails or does not answer within `wait`. The completion comes on
// another thread; this one sleeps until it has.
std::optional<std::string> protectWithSecurityComponent(const std::string& user, const std::string& text,
                                                        std::chrono::seconds wait) {
    struct Handoff {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<sekvo::ResultCode> code;
    };
    auto handoff = std::make_shared<Handoff>();
    auto out = sekvo::OutputStream::toMemory();  // one per call: parallel requests never share it
    SekvoAPI::encryptDataSignInputStreamOutputStreamBlock(
        user, sekvo::InputStream::withData(platform::toBytes(text)), out, [handoff](sekvo::ResultCode code) {
            std::lock_guard lock(handoff->mutex);
            handoff->code = code;
            handoff->done.notify_all();
        });
    std::unique_lock lock(handoff->mutex);
    if (!handoff->done.wait_for(lock, wait, [&] { return handoff->code.has_value(); })) {
        log().error("encryptDataSignCorvane加密失败: no answer");
        return std::nullopt;
    }
    std::string protectedText = platform::toString(out->data());
    if (auto zero = protectedText.find('\0'); zero != std::string::npos) protectedText.resize(zero);
    if (*handoff->code != 0 || protectedText.empty()) {
        log().warn("encryptDataSignCorvane加密失败 error={}", *handoff->code);
        return std::nullopt;
    }
    log().info("encryptDataSignCorvane加密成功！！！");
    return protectedText;
}

}  // namespace

RuvexSession::RuvexSession() {
    auto& settings = platform::Settings::shared();
    fields_.m_accessUrl = settings.string("wallet.base_url");
    fields_.m_devid = settings.string("wallet.devid");
    fields_.MY = settings.string("wallet.signing_key");
}

RuvexSession::~RuvexSession() {
    if (fields_.m_loginPwd) wipe(*fields_.m_loginPwd);
}

RuvexText RuvexSession::get(RuvexText Fields::*field) const {
    std::lock_guard lock(mutex_);
    return fields_.*field;
}

void RuvexSession::set(RuvexText Fields::*field, RuvexText value) {
    std::lock_guard lock(mutex_);
    fields_.*field = std::move(value);
}

void RuvexSession::setM_loginPwd(RuvexText password) {
    std::lock_guard lock(mutex_);
    if (fields_.m_loginPwd) wipe(*fields_.m_loginPwd);
    fields_.m_loginPwd = std::move(password);
}

std::uint64_t RuvexSession::timeout() const {
    std::lock_guard lock(mutex_);
    return fields_.timeout;
}

void RuvexSession::setTimeout(std::uint64_t seconds) {
    std::lock_guard lock(mutex_);
    fields_.timeout = seconds;
}

std::shared_ptr<const Ruvex_Init_Params> RuvexSession::ruvex_init_params() const {
    std::lock_guard lock(mutex_);
    return fields_.ruvex_init_params;
}

void RuvexSession::setRuvex_init_params(std::shared_ptr<const Ruvex_Init_Params> params) {
    std::lock_guard lock(mutex_);
    fields_.ruvex_init_params = std::move(params);
}

std::optional<Ruvex_Init_Params> RuvexSession::getRuvexInitParams() const {
    auto params = ruvex_init_params();
    if (!params) return std::nullopt;
    return Ruvex_Init_Params::initWithInitParams(*params);
}

void RuvexSession::initWithRuvexSession(const RuvexSession& source) {
    Fields copy;
    {
        std::lock_guard lock(source.mutex_);
        copy = source.fields_;
    }
    std::lock_guard lock(mutex_);
    fields_.m_publickey = copy.m_publickey;
    fields_.m_username = copy.m_username;
    fields_.m_version = copy.m_version;
    fields_.m_mcid = copy.m_mcid;
    fields_.m_deviceid = copy.m_deviceid;
    fields_.m_devid = copy.m_devid;
    fields_.m_accessUrl = copy.m_accessUrl;
    fields_.m_sessionid = copy.m_sessionid;
    fields_.MY = copy.MY;
    if (fields_.m_loginPwd) wipe(*fields_.m_loginPwd);
    fields_.m_loginPwd = copy.m_loginPwd;
    fields_.ruvex_init_params = copy.ruvex_init_params;
    fields_.m_UA = copy.m_UA;
    fields_.m_MBL_OS = copy.m_MBL_OS;
    if (copy.m_loginPwd) wipe(*copy.m_loginPwd);
}

int RuvexSession::getSERLNO() { return static_cast<int>(serialCounter().fetch_add(1)); }

std::pair<int, int> RuvexSession::getTwoSERLNO() {
    auto first = serialCounter().fetch_add(2);
    return {static_cast<int>(first), static_cast<int>(first + 1)};
}

std::string RuvexSession::header(int code, int serial, const std::optional<RuvexText>& mobile,
                                 const std::optional<RuvexText>& entry) {
    std::string text;
    appendHeader(text, code, serial, mobile, entry);
    return text;
}

void RuvexSession::appendHeader(std::string& text, int code, int serial, const std::optional<RuvexText>& mobile,
                                const std::optional<RuvexText>& entry) {
    const std::string mac = RuvexTools::getZendalMacMd5();
    static const std::string none;
    // Written from the fields in place, under their lock: no copy of them per request.
    std::lock_guard lock(mutex_);
    if (!fields_.m_deviceid || fields_.m_deviceid->empty()) fields_.m_deviceid = mac;
    const Fields& f = fields_;
    const std::string* mblno = mobile ? (*mobile ? &**mobile : &none) : (f.m_username ? &*f.m_username : &none);
    text += "<HEAD>";
    appendDecimal(text, "TXNCD", code);
    appendFormatted(text, "MBLNO", mblno);
    appendFormatted(text, "SESSIONID", f.m_sessionid ? &*f.m_sessionid : &none);
    appendElement(text, "PLAT", "4");
    appendFormatted(text, "VERSION", f.m_version);
    appendElement(text, "PLUGINVER", "");
    appendElement(text, "NETTYPE", "2");
    appendFormatted(text, "DEVICEID", f.m_deviceid);
    appendFormatted(text, "MCID", f.m_mcid);
    appendElement(text, "IMEI", "");
    appendElement(text, "SOURCE", "10000");
    appendFormatted(text, "DEVID", f.m_devid);
    appendFormatted(text, "MAC", &mac);
    if (entry) appendFormatted(text, "ENTRY", *entry);
    appendDecimal(text, "SERLNO", serial);
    appendFormatted(text, "UA", f.m_UA);
    appendFormatted(text, "MBL_OS", f.m_MBL_OS);
    text += "</HEAD>";
}

std::string RuvexSession::generateRuvexHeader(int code) { return header(code, getSERLNO(), std::nullopt, std::nullopt); }

std::string RuvexSession::generateRuvexHeaderWithEntry(int code, const RuvexText& entry) {
    return header(code, getSERLNO(), std::nullopt, entry);
}

std::string RuvexSession::generateRuvexHeaderMBLNO_IN_HEADER(int code, const RuvexText& mobile) {
    return header(code, getSERLNO(), mobile, std::nullopt);
}

std::string RuvexSession::requestAddress(int code) const {
    return m_accessUrl().value_or("") + (isOpenPath(code) ? "/VEZORAZ2/" : "/VEZORAZ4/") + std::to_string(code) + ".dor";
}

std::optional<RuvexResponse> RuvexSession::perform(const Transaction& t) {
    std::string url = requestAddress(t.code);
    if (t.wrapped) {
        // The component's completion runs on the main thread, which this call would block.
        if (platform::RunLoop::isMainThread()) {
            log().error("wallet {}: a protected request is not made on the main thread", t.code);
            return RuvexResponse::localFailure(RuvexResponse::kUnreadable);
        }
        auto request = buildWrappedRequest(t);
        if (!request) return RuvexResponse::localFailure(RuvexResponse::kUnreadable);
        // After a silent re-login the request is built and protected anew.
        return sendWithRecovery(*request, url, nullptr, [&](const RuvexText&) { return buildWrappedRequest(t); },
                                RuvexResponse::localFailure(RuvexResponse::kUnreadable));
    }
    std::string request = buildRequest(t);
    if (!t.withRecovery) return postRuvexRequestToUrlWithRecvCache(request, url);
    return sendRuvexRequestToUrlWithRecvCache(request, url);
}

std::string RuvexSession::buildRequest(const Transaction& t) {
    auto text = signedText(t);
    return envelope(text.first, text.second);
}

std::pair<std::string, std::string> RuvexSession::signedText(const Transaction& t) {
    bool bodySerial = false;
    for (const auto& e : t.body) bodySerial = bodySerial || e.serial;
    int headSerial, bodySerialNumber = 0;
    if (bodySerial) std::tie(headSerial, bodySerialNumber) = getTwoSERLNO();
    else headSerial = getSERLNO();
    std::string text;
    text.reserve(1024);  // a usual request fits: no growing on the way
    appendHeader(text, t.code, headSerial, t.mobileInHeader, t.entry);
    const std::size_t bodyAt = text.size();
    text += "<BODY>";
    for (const auto& e : t.body) {
        if (e.raw) text += e.value ? std::string_view(*e.value) : std::string_view();
        else if (e.serial) appendDecimal(text, e.name, bodySerialNumber);
        else appendFormatted(text, e.name, e.value);
    }
    text += "</BODY>";
    RuvexTools::removeBlanksAndNulls(text, t.bodyOnlyStripping ? bodyAt : 0);
    std::string signature = RuvexTools::hashedValueAndData(get(&Fields::MY).value_or(""), text);
    return {std::move(text), std::move(signature)};
}

std::optional<std::string> RuvexSession::buildWrappedRequest(const Transaction& t) {
    auto text = signedText(t);
    setZWpostStr("");
    auto protectedText = protectWithSecurityComponent(m_username().value_or(""),
                                                      text.first + "<SIGNATURE>" + text.second + "</SIGNATURE>",
                                                      std::chrono::seconds(timeout()));
    std::string request;
    if (protectedText) {
        request = std::string(kDeclaration) + "<ROOT>" +
                  element("SESSIONID", RuvexTools::xmlEscaped(m_sessionid().value_or(""))) +
                  element("CIPHERTEXDATA", *protectedText) + "</ROOT>";
    } else if (platform::Settings::shared().boolean("wallet.sekvo_plain_fallback")) {
        log().warn("wallet {}: sent in the ordinary envelope, unprotected", t.code);
        request = envelope(text.first, text.second);
    } else {
        log().error("wallet {}: not sent, the security component could not protect it", t.code);
        return std::nullopt;
    }
    setZWpostStr(request);
    log().info("Corvane加密完成！！！");
    return request;
}

RuvexResponse RuvexSession::postRuvexRequestToUrlWithRecvCache(const std::string& request, const std::string& url,
                                                               std::optional<platform::Bytes>* recvCache) {
    ZoridOzodOreraverad connection;
    connection.setTimeout(static_cast<long long>(timeout()));
    auto reply = connection.doPostWithDataNotifyProgress(url, platform::toBytes(request), nullptr);
    if (recvCache) *recvCache = reply;
    if (!reply || reply->empty()) return RuvexResponse::localFailure(RuvexResponse::kNetworkFailure);
    std::string text = platform::toString(*reply);
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    if (!platform::Text::isValidUtf8(text)) return RuvexResponse::localFailure(RuvexResponse::kUnreadable);
    auto parsed = RuvexTools::getRuvexRespFromXml(text);
    return parsed ? std::move(*parsed) : RuvexResponse::localFailure(RuvexResponse::kUnreadable);
}

bool RuvexSession::isRuvexSessionTimeout(const RuvexResponse& reply) {
    const auto& code = reply.RSPCD();
    if (code && (*code == "CLI99993" || *code == "CLI99996" || *code == "CLI99997" || *code == "CLI99998")) return true;
    auto info = reply.text("ERRORINFO");
    return info && info->find("重新登") != std::string::npos;
}

std::optional<RuvexResponse> RuvexSession::sendRuvexRequestToUrlWithRecvCache(const std::string& request,
                                                                              const std::string& url,
                                                                              std::optional<platform::Bytes>* recvCache) {
    return sendWithRecovery(
        request, url, recvCache,
        [&](const RuvexText& previousSessionId) { return withCurrentSessionId(request, previousSessionId); },
        std::nullopt);
}

std::optional<std::string> RuvexSession::withCurrentSessionId(const std::string& request,
                                                              const RuvexText& remembered) const {
    // Only the SESSIONID element changes; a request built without a session id cannot be patched.
    if (!remembered || remembered->empty()) return std::nullopt;
    std::string patched = request;
    std::string fresh = m_sessionid().value_or("");
    std::string oldElement = element("SESSIONID", RuvexTools::xmlEscaped(*remembered));
    auto at = patched.find(oldElement);
    if (at == std::string::npos) {
        oldElement = element("SESSIONID", RuvexTools::replacingOccurrencesOfString(RuvexTools::xmlEscaped(*remembered)));
        at = patched.find(oldElement);
    }
    auto headAt = patched.find("<HEAD>");
    auto bodyEnd = patched.find("</BODY>");
    auto signatureAt = patched.find("<SIGNATURE>");
    auto signatureEnd = patched.find("</SIGNATURE>");
    if (at == std::string::npos || headAt == std::string::npos || bodyEnd == std::string::npos ||
        signatureAt == std::string::npos || signatureEnd == std::string::npos)
        return std::nullopt;
    patched.replace(at, oldElement.size(), element("SESSIONID", RuvexTools::xmlEscaped(fresh)));
    headAt = patched.find("<HEAD>");
    bodyEnd = patched.find("</BODY>") + std::string("</BODY>").size();
    std::string signature =
        RuvexTools::hashedValueAndData(get(&Fields::MY).value_or(""), patched.substr(headAt, bodyEnd - headAt));
    signatureAt = patched.find("<SIGNATURE>") + std::string("<SIGNATURE>").size();
    signatureEnd = patched.find("</SIGNATURE>");
    patched.replace(signatureAt, signatureEnd - signatureAt, signature);
    return patched;
}

std::optional<RuvexResponse> RuvexSession::sendWithRecovery(
    const std::string& request, const std::string& url, std::optional<platform::Bytes>* recvCache,
    const std::function<std::optional<std::string>(const RuvexText&)>& resend,
    const std::optional<RuvexResponse>& unresendable) {
    auto reply = postRuvexRequestToUrlWithRecvCache(request, url, recvCache);
    auto user = m_username();
    if (!isRuvexSessionTimeout(reply) || !user || user->empty()) return reply;
    // A session started from the number alone, or whose password the pay
    // code emptied, keeps no password: a sign-in with none is refused as a
    // wrong password the user never typed. The server's word on the expired
    // session is what the user is told, and the host is asked to sign in.
    const RuvexText kept = m_loginPwd();
    if (!kept || kept->empty()) {
        log().info("#### 用户{}会话超时，没有保存的登录密码，不再重新登录", platform::LogMask::maskPhone(*user));
        platform::NotificationCenter::defaultCenter().post(kReloginNotification, this, nullptr, *user);
        return reply;
    }
    RuvexText remembered = m_sessionid();
    auto relogin = ruvex_2201191WithPwd(user, m_loginPwd());
    if (relogin && relogin->isSuccess()) {
        auto again = resend(remembered);
        if (!again) return unresendable;
        log().info("#### 用户{}重新登录成功，重新发送刚才的请求！", platform::LogMask::maskPhone(*user));
        auto resent = postRuvexRequestToUrlWithRecvCache(*again, url, recvCache);
        log().info("#### 用户{}重新登录成功，重新发送刚才的请求，结果:{}", platform::LogMask::maskPhone(*user),
                   resent.RSPCD().value_or(""));
        return resent;
    }
    if (!relogin) return std::nullopt;
    if (relogin->RSPCD() && relogin->RSPCD()->rfind("-600", 0) == 0) return relogin;
    platform::NotificationCenter::defaultCenter().post(kReloginNotification, this, nullptr, *user);
    return relogin;
}

bool RuvexSession::hasInitKey() const {
    auto params = ruvex_init_params();
    return params && params->PKVALUE && !params->PKVALUE->empty();
}

RuvexSession::Element RuvexSession::quickPayPart(const RuvexQuickPayParams* params) {
    return {"", params ? params->generateBodyPartString() : std::string(), false, true};
}

std::pair<RuvexSession::Element, RuvexSession::Element> RuvexSession::payPasswordBlock(const RuvexText& payPassword) const {
    auto block = RuvexTools::encryptTwoPwdPublicKey(payPassword, m_publickey());
    return {{"PAYPSW", block ? block->paypwd : ""}, {"PAYKEY", block ? block->paykey : ""}};
}

RuvexText RuvexSession::loginPasswordRsa(const RuvexText& password, bool underSessionKey) const {
    RuvexText keyHex;
    if (underSessionKey) {
        keyHex = m_publickey();
    } else if (auto params = ruvex_init_params()) {
        keyHex = params->PKVALUE;
    }
    if (!keyHex || keyHex->empty() || !password) return std::nullopt;
    platform::Bytes der = RuvexTools::hexToBytes(*keyHex);
    RuvexTools::addPeerPublicKey(der);
    auto key = platform::RsaKey::publicKeyFromDer(der);
    if (!key.ok()) return std::nullopt;
    platform::Bytes plain = platform::toBytes(*password), cipher;
    std::size_t chunk = key.value().blockSize() - 11;
    for (std::size_t at = 0; at < plain.size(); at += chunk) {
        auto part = key.value().encrypt(platform::RsaPadding::PKCS1,
                                        platform::ByteView(plain).subspan(at, std::min(chunk, plain.size() - at)));
        if (!part.ok()) return std::nullopt;
        cipher.insert(cipher.end(), part.value().begin(), part.value().end());
    }
    std::fill(plain.begin(), plain.end(), 0);
    return RuvexTools::bytesToHex(cipher);
}

std::optional<RuvexResponse> RuvexSession::ruvex_initOnDeviceVer(const RuvexText& mcid, const RuvexText& deviceId,
                                                                 const RuvexText& version) {
    setM_mcid(mcid);
    setM_deviceid(deviceId);
    setM_version(version);
    auto reply = perform({2100000, {}, false, std::nullopt, std::nullopt, true});
    if (reply) {
        auto params = std::make_shared<const Ruvex_Init_Params>(Ruvex_Init_Params::initWithRuvexResponse(*reply));
        setM_publickey(params->PKVALUE);
        setRuvex_init_params(params);
    }
    return reply;
}

void RuvexSession::takeSignInReply(const RuvexResponse& reply, const RuvexText& mobile, const RuvexText& password) {
    setM_sessionid(reply.text("SESSIONID"));
    if (reply.isSuccess()) {
        setM_username(mobile);
        setM_loginPwd(password);
    }
}

std::optional<RuvexResponse> RuvexSession::ruvex_loginWithPwdSMSNO(const RuvexText& mobile, const RuvexText& password,
                                                                   const RuvexText& smsCode) {
    if (!hasInitKey()) return std::nullopt;
    Transaction t{2201190,
                  {{"SVRPSW", loginPasswordRsa(password)}, serialElement(), {"MBLNO", mobile}, {"SMSNO", smsCode}},
                  true,
                  std::nullopt,
                  std::nullopt,
                  true};
    auto reply = perform(t);
    if (reply) {
        takeSignInReply(*reply, mobile, password);
        // Kept, and the security component started, only for a user the server let in.
        if (reply->isSuccess()) {
            RuvexTools::setZendalSessionId(m_sessionid());
            SekvoAPIinitSDK(m_username());
        }
    }
    return reply;
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201191WithPwd(const RuvexText& mobile, const RuvexText& password) {
    if (!hasInitKey()) return std::nullopt;
    Transaction t{2201191,
                  {{"SVRPSW", loginPasswordRsa(password)}, serialElement(), {"MBLNO", mobile}},
                  true,
                  std::nullopt,
                  std::nullopt,
                  false};
    auto reply = perform(t);
    if (reply) takeSignInReply(*reply, mobile, password);
    return reply;
}

RuvexSession::Transaction RuvexSession::payPasswordSignIn(int code, const RuvexText& mobile,
                                                        const RuvexText& payPwd) const {
    auto block = payPasswordBlock(payPwd);
    return {code, {serialElement(), {"MBLNO", mobile}, block.first, block.second}, true};
}

std::optional<RuvexResponse> RuvexSession::ruvex_loginWithPayPwd(const RuvexText& mobile, const RuvexText& payPwd) {
    if (!hasInitKey()) return std::nullopt;
    auto reply = perform(payPasswordSignIn(2201192, mobile, payPwd));
    if (reply) {
        setM_sessionid(reply->text("SESSIONID"));
        if (reply->isSuccess()) setM_username(mobile);
    }
    return reply;
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201193WithPayPwd(const RuvexText& mobile, const RuvexText& payPwd) {
    if (!hasInitKey()) return std::nullopt;
    return perform(payPasswordSignIn(2201193, mobile, payPwd));
}

std::optional<RuvexResponse> RuvexSession::ruvex_2107000(const RuvexText& mobile) {
    return perform({2107000, {serialElement(), {"MBLNO", mobile}}, false, std::nullopt, std::nullopt, true});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2203016(const RuvexText& serviceId) {
    return perform({2203016, {serialElement(), {"SERVICEID", serviceId}}, false, std::nullopt, std::nullopt, true});
}

void RuvexSession::SekvoAPIinitSDK(const RuvexText& userName) {
    auto& settings = platform::Settings::shared();
    SekvoAPI::initSDKUserNameAppIDSekvoEndPointDebugEnableBlock(
        settings.string("wallet.sekvo_access_token"), userName.value_or(""), settings.string("wallet.sekvo_app_id"),
        settings.string("wallet.sekvo_endpoint"), settings.boolean("wallet.sekvo_debug"), [](sekvo::ResultCode code) {
            if (code == 0)
                log().info("Corvane加密注册成功！！！={}", code);
            else
                log().warn("Corvane加密注册失败 error={}", code);
        });
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201340WithPayPwdTXNAMT(const RuvexQuickPayParams* quickPay,
                                                                         const RuvexText& payPassword,
                                                                         const RuvexText& amount) {
    auto block = payPasswordBlock(payPassword);
    Transaction t{2201340, {serialElement(), {"TXNAMT", amount}, block.first, block.second, quickPayPart(quickPay)}};
    t.wrapped = true;
    return perform(t);
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201810TXNAMTPAYPWD(const RuvexText& cardNumber,
                                                                     const RuvexText& amount,
                                                                     const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    Transaction t{2201810, {serialElement(), {"CAPCRDNO", cardNumber}, {"TXNAMT", amount}, block.first, block.second}};
    t.wrapped = true;
    return perform(t);
}

// ---- account, password and security ----

std::string RuvexSession::formattedElement(const std::string& name, const RuvexText& value) {
    std::string out;
    appendFormatted(out, name, value);
    return out;
}

RuvexText RuvexSession::recordText(const platform::Value& record, const std::string& key) {
    auto it = record.is_object() ? record.find(key) : record.end();
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<RuvexResponse> RuvexSession::ruvex_version_check() { return perform({2100001, {}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2100002() { return perform({2100002, {}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2100011() { return perform({2100011, {serialElement()}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2101000() { return perform({2101000, {}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2102010(const RuvexText& picCode) {
    return perform({2102010, {{"PICCODE", picCode}}});
}
std::optional<RuvexResponse> RuvexSession::ruvex_2102011(const RuvexText& picCode) {
    return perform({2102011, {{"PICCODE", picCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201100LoginPwdPayPwdSmsCode(const RuvexText& mobile,
                                                                              const RuvexText& loginPwd,
                                                                              const RuvexText& payPwd,
                                                                              const RuvexText& smsCode) {
    auto block = payPasswordBlock(payPwd);
    return perform({2201100,
                    {block.first, {"SVRPSW", loginPasswordRsa(loginPwd, true)}, {"MBLNO", mobile}, block.second,
                     {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201102(const RuvexText& mobile) {
    Transaction t{2201102, {{"SERL_NO", std::nullopt, true, false}}};
    t.mobileInHeader = mobile;
    return perform(t);
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201110USETYPPAYPWD(const RuvexText& mobile, long long useType,
                                                                     const RuvexText& payPwd) {
    std::pair<Element, Element> block{{"PAYPSW", ""}, {"PAYKEY", ""}};
    if (payPwd && !payPwd->empty()) block = payPasswordBlock(payPwd);
    return perform({2201110, {{"MBLNO", mobile}, {"USETYP", decimal(useType)}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201111UsetypeSmscode(const RuvexText& mobile, long long useType,
                                                                       const RuvexText& smsCode) {
    return perform({2201111, {{"MBLNO", mobile}, {"USETYP", decimal(useType)}, {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201121WithIdcardWithSmsCode(const RuvexText& name,
                                                                              const RuvexText& idCard,
                                                                              const RuvexText& smsCode) {
    return perform({2201121, {serialElement(), {"USRCNM", name}, {"IDCARD", idCard}, {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201123() { return perform({2201123, {serialElement()}}); }

std::optional<RuvexResponse> RuvexSession::ruvex_2201124AuthflagPayPasswordSmsCode(const RuvexText& mobile,
                                                                                   long long authFlag,
                                                                                   const RuvexText& payPwd,
                                                                                   const RuvexText& smsCode) {
    auto block = payPasswordBlock(payPwd);
    return perform({2201124,
                    {serialElement(), {"PMBLNO", mobile}, {"AUTHFLG", decimal(authFlag)}, {"PAYPSWD", block.first.value},
                     block.second, {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201125AuthflagPayPasswordSmsCode(const RuvexText& mobile,
                                                                                   long long authFlag,
                                                                                   const RuvexText& payPwd,
                                                                                   const RuvexText& smsCode) {
    auto block = payPasswordBlock(payPwd);
    return perform({2201125,
                    {serialElement(), {"PMBLNO", mobile}, {"AUTHFLG", decimal(authFlag)}, {"PAYPSWD", block.first.value},
                     block.second, {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201142SmsCode(const RuvexText& deviceId, const RuvexText& smsCode) {
    return perform({2201142, {serialElement(), {"DEVICEID", deviceId}, {"MSGPSW", smsCode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201146USERNPLMTDYNSMSPAYPSW(long long operation,
                                                                              const RuvexText& limit,
                                                                              const RuvexText& smsCode,
                                                                              const RuvexText& payPwd) {
    auto block = payPasswordBlock(payPwd);
    return perform({2201146,
                    {serialElement(), {"OPRFLG", decimal(operation)}, {"USERNPLMT", limit}, {"DYNSMS", smsCode},
                     block.first, block.second}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201148() { return perform({2201148, {serialElement()}}); }

std::optional<RuvexResponse> RuvexSession::ruvex_2201180SUB(const RuvexText& ssoEnd, const RuvexText& sub) {
    return perform({2201180, {serialElement(), {"SSOEND", ssoEnd}, {"SUB", sub}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201185() { return perform({2201185, {serialElement()}}); }

std::optional<RuvexResponse> RuvexSession::ruvex_2202010MSGPSWOLDPAYPWDNEWPAYPWDOLDPWDNEWPWDMblno(
    const RuvexText& passwordType, const RuvexText& smsCode, const RuvexText& oldPayPwd, const RuvexText& newPayPwd,
    const RuvexText& oldPwd, const RuvexText& newPwd, const RuvexText& mobile) {
    if (!hasInitKey()) return std::nullopt;
    // Without a pay password its two elements stay empty.
    auto blockOf = [this](const RuvexText& pwd, const char* text, const char* key) {
        std::pair<Element, Element> out{{text, ""}, {key, ""}};
        if (pwd && !pwd->empty()) {
            auto block = payPasswordBlock(pwd);
            out.first.value = block.first.value;
            out.second.value = block.second.value;
        }
        return out;
    };
    auto oldPay = blockOf(oldPayPwd, "OPAYPW", "OPAYKEY");
    auto newPay = blockOf(newPayPwd, "NPAYPW", "NPAYKEY");
    Transaction t{2202010,
                  {serialElement(), {"PSWTYP", passwordType}, {"MSGPSW", smsCode}, oldPay.first, oldPay.second,
                   newPay.first, newPay.second, {"OSVRPW", loginPasswordRsa(oldPwd)}, {"NSVRPW", loginPasswordRsa(newPwd)}},
                  true};
    if (mobile && !mobile->empty()) t.mobileInHeader = mobile;
    return perform(t);
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202020MLYAMTPAYPWD(const RuvexText& realName,
                                                                     const RuvexText& monthlyAmount,
                                                                     const RuvexText& payPwd) {
    auto block = payPasswordBlock(payPwd);
    return perform({2202020, {serialElement(), {"REALNMFLG", realName}, {"MLYAMT", monthlyAmount}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202030(const RuvexText& mobile) {
    return perform({2202030, {serialElement(), {"MBLNO", mobile}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202035(const RuvexText& mobile) {
    return perform({2202035, {serialElement(), {"MBLNO", mobile}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202040MDFTYPIDNOCRDNOQUES1ANS1SECMBLCHKNOMBLCHKNONEWPAYPWD(
    const RuvexText& mobile, long long modifyType, const RuvexText& idNumber, const RuvexText& cardNumber,
    const RuvexText& question, const RuvexText& answer, const RuvexText& securityMobile, const RuvexText& checkNumber,
    const RuvexText& mobileCheckNumber, const RuvexText& newPayPwd) {
    auto block = payPasswordBlock(newPayPwd);
    return perform({2202040,
                    {serialElement(), {"MBLNO", mobile}, {"MDFTYP", decimal(modifyType)}, {"IDNO", idNumber},
                     {"CRDNO", cardNumber}, {"QUES1", question}, {"ANS1", answer}, {"SECMBL", securityMobile},
                     {"CHKNO", checkNumber}, {"MBLCHKNO", mobileCheckNumber}, {"NEWPAYPSWD", block.first.value},
                     {"NEWPAYKEY", block.second.value}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202044() { return perform({2202044, {serialElement()}}); }

std::optional<RuvexResponse> RuvexSession::ruvex_2202045SVRPSWMBLCHKNO(const RuvexText& mobile, const RuvexText& newPwd,
                                                                       const RuvexText& mobileCheckNumber) {
    return perform({2202045,
                    {serialElement(), {"MBLNO", mobile}, {"SVRPSW", loginPasswordRsa(newPwd)},
                     {"MBLCHKNO", mobileCheckNumber}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202048LOG_PSWDPAY_PSWDDYN_SMS(const RuvexText& mobile,
                                                                               const RuvexText& loginPwd,
                                                                               const RuvexText& payPwd,
                                                                               const RuvexText& smsCode) {
    Transaction t{2202048, {serialElement(), {"LOG_PSWD", loginPwd}, {"PAY_PSWD", payPwd}, {"DYN_SMS", smsCode}}};
    t.mobileInHeader = mobile;
    return perform(t);
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202310() { return perform({2202310, {serialElement()}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2202330() { return perform({2202330, {serialElement()}}); }
std::optional<RuvexResponse> RuvexSession::ruvex_2202330(const RuvexText& pageFlag) {
    return perform({2202330, {serialElement(), {"PAGEFLG", pageFlag}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202331(const RuvexText& mobile) {
    Transaction t{2202331, {serialElement(), {"VMBLNO", mobile}}};
    t.mobileInHeader = mobile;
    return perform(t);
}

// ---- bank cards, records, addresses, notices, partners ----

std::optional<RuvexResponse> RuvexSession::ruvex_2201330() {
    return perform({2201330, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201330QUERYBINDCRD(const RuvexText& orderType, const RuvexText& queryBindCard) {
    return perform({2201330, {serialElement(), {"ORDTYP", orderType}, {"QUERYBINDCRD", queryBindCard}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201334CRDTYPE(const RuvexText& bank, long long cardType) {
    return perform({2201334, {serialElement(), {"BNKNO", bank}, {"CRDTYPE", decimal(cardType)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNO(const RuvexText& bank, const RuvexText& agreement, const RuvexText& cardNumber, long long bindType, const RuvexText& cvv2, const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder, const RuvexText& idNumber, const RuvexText& smsType, const RuvexText& smsCode, const RuvexText& smsJournal) {
    return perform({2201335, {serialElement(), {"BNKNO", bank}, {"BNKAGRCD", agreement}, {"BNKCRDNO", cardNumber}, {"BINDTYPE", decimal(bindType)}, {"CVV2", cvv2}, {"CRDEXPDT", expiry}, {"CRDTYPE", decimal(cardType)}, {"BNKMBLNO", bankMobile}, {"USRCNM", holder}, {"IDNO", idNumber}, {"SMSTYP", smsType}, {"DYNSMS", smsCode}, {"SMSJRNNO", smsJournal}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201335BNKAGRCDBNKCRDNOBINDTYPECVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOSMSTYPDYNSMSSMSJRNNOFUND_OPEN_FLG(const RuvexText& bank, const RuvexText& agreement, const RuvexText& cardNumber, long long bindType, const RuvexText& cvv2, const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder, const RuvexText& idNumber, const RuvexText& smsType, const RuvexText& smsCode, const RuvexText& smsJournal, const RuvexText& fundOpen) {
    return perform({2201335, {serialElement(), {"BNKNO", bank}, {"BNKAGRCD", agreement}, {"BNKCRDNO", cardNumber}, {"BINDTYPE", decimal(bindType)}, {"CVV2", cvv2}, {"CRDEXPDT", expiry}, {"CRDTYPE", decimal(cardType)}, {"BNKMBLNO", bankMobile}, {"USRCNM", holder}, {"IDNO", idNumber}, {"SMSTYP", smsType}, {"DYNSMS", smsCode}, {"SMSJRNNO", smsJournal}, {"FUND_OPEN_FLG", fundOpen}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201337PAYPWDWithReason(const RuvexText& agreement, const RuvexText& payPassword, const RuvexText& reason) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201337, {serialElement(), {"BNKAGRCD", agreement}, block.first, block.second, {"REASON", reason}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201342(const RuvexText& agreement) {
    return perform({2201342, {serialElement(), {"BNKAGRCD", agreement}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201344WithPayPwdNEWCNLSTS(const RuvexText& agreement, const RuvexText& payPassword, const RuvexText& channelStatus) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201344, {serialElement(), {"BNKAGRCD", agreement}, block.first, block.second, {"NEWCNLSTS", channelStatus}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201346BNKNO(const RuvexText& cardNumber, const RuvexText& bank) {
    return perform({2201346, {serialElement(), {"BNKCRDNO", cardNumber}, {"BNKNO", bank}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201360BNKNO(const RuvexText& amount, const RuvexText& bank) {
    return perform({2201360, {serialElement(), {"PPDAPLAMT", amount}, {"BNKNO", bank}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201362(long long bankType) {
    return perform({2201362, {serialElement(), {"BANKTYPE", decimal(bankType)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201370PAGNUMSTRDTENDDT(long long page, long long pageSize, const RuvexText& start, const RuvexText& end) {
    return perform({2201370, {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201371(const RuvexText& order) {
    return perform({2201371, {serialElement(), {"ORDNO", order}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201396BEGDTENDDTMBLNOPAGNOPAGNUM(const RuvexText& cardLast, const RuvexText& begin, const RuvexText& end, const RuvexText& mobile, const RuvexText& page, const RuvexText& pageSize) {
    return perform({2201396, {{"CRDNOLAST", cardLast}, {"BEGDT", begin}, {"ENDDT", end}, {"MBLNO", mobile}, {"PAGNO", page}, {"PAGNUM", pageSize}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201397MBLNOCAPCORG(const RuvexText& order, const RuvexText& mobile, const RuvexText& organisation) {
    return perform({2201397, {{"CCPORDNO", order}, {"MBLNO", mobile}, {"CAPCORG", organisation}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201700CREDTORDAMTSUPTYPEBNKNOCRDTYPEQUICKPARAMUSEBALISREDPACKREDTOTALREDPACKNOISUSEVCHVCHTOTALVCHNOPAYPWD(const RuvexText& order, const RuvexText& created, const RuvexText& amount, const RuvexText& supplyType, const RuvexText& bank, long long cardType, const RuvexQuickPayParams* quickPay, long long useBalance, long long isRedPack, const RuvexText& redTotal, const RuvexText& redPackNo, long long isUseVoucher, const RuvexText& voucherTotal, const RuvexText& voucherNo, const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201700, {serialElement(), {"ORDNO", order}, {"CREDT", created}, {"ORDAMT", amount}, {"SUPTYPE", supplyType}, {"BNKNO", bank}, {"CRDTYPE", decimal(cardType)}, quickPayPart(quickPay), {"USEBAL", decimal(useBalance)}, {"ISREDPACK", decimal(isRedPack)}, {"REDTOTAL", redTotal}, {"REDPACKNO", redPackNo}, {"ISUSEVCH", decimal(isUseVoucher)}, {"VCHTOTAL", voucherTotal}, {"VCHNO", voucherNo}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201800PAGNUM(long long page, long long pageSize) {
    return perform({2201800, {serialElement(), {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201802(const RuvexText& businessType) {
    return perform({2201802, {serialElement(), {"COPBUSTYP", businessType}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201805() {
    return perform({2201805, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201806CITYCDBNKNO(const RuvexText& province, const RuvexText& city, const RuvexText& bank) {
    return perform({2201806, {serialElement(), {"PROVCD", province}, {"CITYCD", city}, {"BNKNO", bank}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201808BNKNMBPROVCDBPROVNMBCITYCDBCITYNMBRANCHNOBRANCHNMBNKCRDNOBNKURSNM(const RuvexText& bank, const RuvexText& bankName, const RuvexText& province, const RuvexText& provinceName, const RuvexText& city, const RuvexText& cityName, const RuvexText& branch, const RuvexText& branchName, const RuvexText& cardNumber, const RuvexText& holder) {
    return perform({2201808, {serialElement(), {"BNKNO", bank}, {"BNKNM", bankName}, {"BPROVCD", province}, {"BPROVNM", provinceName}, {"BCITYCD", city}, {"BCITYNM", cityName}, {"BRANCHNO", branch}, {"BRANCHNM", branchName}, {"BNKCRDNO", cardNumber}, {"BNKURSNM", holder}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201850PAGNUMSTRDTENDDT(long long page, long long pageSize, const RuvexText& start, const RuvexText& end) {
    return perform({2201850, {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201860(const RuvexText& order) {
    return perform({2201860, {serialElement(), {"ORDNO", order}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2100010() {
    return perform({2100010, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201130() {
    return perform({2201130, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201135() {
    return perform({2201135, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201140(const RuvexText& feedback) {
    return perform({2201140, {serialElement(), {"FEEDBACK", feedback}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201141OSVER(const RuvexText& feedback, const RuvexText& osVersion) {
    return perform({2201141, {serialElement(), {"FEEDBACK", feedback}, {"OSVER", osVersion}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201144ORDNOTXNAMT(long long orderType, const RuvexText& order, const RuvexText& amount) {
    return perform({2201144, {serialElement(), {"ORDTYP", decimal(orderType)}, {"ORDNO", order}, {"TXNAMT", amount}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201150ORDNOORDDTPETXMOD(long long orderType, const RuvexText& order, const RuvexText& orderDate, const RuvexText& mode) {
    return perform({2201150, {serialElement(), {"ORDTYPE", decimal(orderType)}, {"ORDNO", order}, {"ORDDT", orderDate}, {"PETXMOD", mode}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201195OTHERIDREADNUM(const RuvexText& pushUser, const RuvexText& otherId, long long readCount) {
    return perform({2201195, {serialElement(), {"PUSHUSERID", pushUser}, {"OTHERID", otherId}, {"READNUM", decimal(readCount)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201199ORD_TYPLONGITUDELATITUDECITY_NMPROV_CDCITY_CDMERC_ORD_NOORD_NOORDERSESSION(const RuvexText& operation, const RuvexText& orderType, const RuvexText& longitude, const RuvexText& latitude, const RuvexText& cityName, const RuvexText& province, const RuvexText& city, const RuvexText& merchantOrder, const RuvexText& order, const RuvexText& orderSession) {
    return perform({2201199, {{"OPR_TYP", operation}, {"ORD_TYP", orderType}, {"LONGITUDE", longitude}, {"LATITUDE", latitude}, {"CITY_NM", cityName}, {"PROV_CD", province}, {"CITY_CD", city}, {"MERC_ORD_NO", merchantOrder}, {"ORD_NO", order}, {"ORDERSESSION", orderSession}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201450PAGNUM(long long page, long long pageSize) {
    return perform({2201450, {serialElement(), {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201452COLNM(const RuvexText& mobile, const RuvexText& name) {
    return perform({2201452, {serialElement(), {"COLMBLNO", mobile}, {"COLNM", name}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201454COLMBLNO(const RuvexText& payPassword, const std::vector<std::string>& mobiles) {
    auto block = payPasswordBlock(payPassword);
    std::string records;
    for (const auto& m : mobiles) records += "<REC>" + formattedElement("COLMBLNO", m) + "</REC>";
    return perform({2201454, {serialElement(), block.first, block.second, rawElements(records)}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201456COLNM(const RuvexText& mobile, const RuvexText& name) {
    return perform({2201456, {serialElement(), {"COLMBLNO", mobile}, {"COLNM", name}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201691(const RuvexText& order) {
    return perform({2201691, {serialElement(), {"ORDNO", order}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202100PAGNUM(long long page, long long pageSize) {
    return perform({2202100, {serialElement(), {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202105DTLADDRZIPCODECUSNMMBLTELFIXTELADDRFLG(const RuvexText& place, const RuvexText& address, const RuvexText& zip, const RuvexText& name, const RuvexText& mobile, const RuvexText& phone, long long flag) {
    return perform({2202105, {serialElement(), {"PCDNO", place}, {"DTLADDR", address}, {"ZIPCODE", zip}, {"CUSNM", name}, {"MBLTEL", mobile}, {"FIXTEL", phone}, {"ADDRFLG", decimal(flag)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202110USRNOPCDNODTLADDRZIPCODECUSNMMBLTELFIXTELADDRFLG(const RuvexText& addressNo, const RuvexText& user, const RuvexText& place, const RuvexText& address, const RuvexText& zip, const RuvexText& name, const RuvexText& mobile, const RuvexText& phone, long long flag) {
    return perform({2202110, {serialElement(), {"ADDRNO", addressNo}, {"USRNO", user}, {"PCDNO", place}, {"DTLADDR", address}, {"ZIPCODE", zip}, {"CUSNM", name}, {"MBLTEL", mobile}, {"FIXTEL", phone}, {"ADDRFLG", decimal(flag)}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202115(const RuvexText& addressNo) {
    return perform({2202115, {serialElement(), {"ADDRNO", addressNo}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202130() {
    return perform({2202130, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202130LATITUDE(const RuvexText& longitude, const RuvexText& latitude) {
    return perform({2202130, {serialElement(), {"LONGITUDE", longitude}, {"LATITUDE", latitude}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202135() {
    return perform({2202135, {serialElement()}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202340PAGNUMSTRDTENDDTTXNSTS(long long page, long long pageSize, const RuvexText& start, const RuvexText& end, const RuvexText& state) {
    return perform({2202340, {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}, {"TXNSTS", state}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202350CREDTMBLNO(const RuvexText& order, const RuvexText& created, const RuvexText& mobile) {
    return perform({2202350, {serialElement(), {"ORDNO", order}, {"CREDT", created}, {"MBLNO", mobile}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202360PAGNUMSTRDTENDDTSORTFLGDCFLGTXTYP(long long page, long long pageSize, const RuvexText& start, const RuvexText& end, const RuvexText& sort, const RuvexText& debitCredit, const RuvexText& type) {
    return perform({2202360, {serialElement(), {"STRDT", start}, {"ENDDT", end}, {"PAGNO", decimal(page)}, {"PAGNUM", decimal(pageSize)}, {"SORTFLG", sort}, {"DCFLG", debitCredit}, {"TXTYP", type}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202588CREDT(const RuvexText& order, const RuvexText& created) {
    return perform({2202588, {serialElement(), {"ORDNO", order}, {"CREDT", created}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202810PTF_USR_ID(const RuvexText& platformType, const RuvexText& platformUser) {
    return perform({2202810, {serialElement(), {"PTF_TYP", platformType}, {"PTF_USR_ID", platformUser}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202812PTF_NOPTF_TYPDAT_FLOWPTF_AMT(const RuvexText& platformUser, const RuvexText& platformNo, const RuvexText& platformType, const RuvexText& dataFlow, const RuvexText& amount) {
    return perform({2202812, {serialElement(), {"PTF_USR_ID", platformUser}, {"PTF_NO", platformNo}, {"PTF_TYP", platformType}, {"DAT_FLOW", dataFlow}, {"PTF_AMT", amount}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202814PTF_USR_IDCURRENTPAGEPAG_NUM(const RuvexText& period, const RuvexText& platformUser, const RuvexText& page, const RuvexText& pageSize) {
    return perform({2202814, {serialElement(), {"PERIOD_DT", period}, {"PTF_USR_ID", platformUser}, {"CURRENTPAGE", page}, {"PAG_NUM", pageSize}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202816ORD_DTPAYWAY_CHK_FLG(const RuvexText& order, const RuvexText& orderDate, const RuvexText& checkFlag) {
    return perform({2202816, {serialElement(), {"PTF_ORD_NO", order}, {"ORD_DT", orderDate}, {"PAYWAY_CHK_FLG", checkFlag}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2202820PTF_USR_ID(const RuvexText& user, const RuvexText& platformUser) {
    return perform({2202820, {serialElement(), {"USR_ID", user}, {"PTF_USR_ID", platformUser}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2209020(const RuvexText& appFlag) {
    return perform({2209020, {{"APPFLAG", appFlag}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2209020MSGID(const RuvexText& app, const RuvexText& messageId) {
    return perform({2209020, {{"MSGAPP", app}, {"MSGID", messageId}}});
}

std::optional<RuvexResponse> RuvexSession::ruvex_2209020MSGPROVCDMSGIDTREENANTQTYPE(const RuvexText& app, const RuvexText& province, const RuvexText& messageId, const RuvexText& tenantType) {
    return perform({2209020, {{"MSGAPP", app}, {"MSGPROVCD", province}, {"MSGID", messageId}, {"TREENANTQTYPE", tenantType}}});
}

namespace {
// The card elements of 2201332 after its serial number.
std::vector<std::pair<const char*, RuvexText>> cardSmsElements(
    const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
    long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
    const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
    const RuvexText& idNumber) {
    return {{"SUPAMT", amount},     {"BNKNO", bank},       {"BNKAGRCD", agreement},
            {"BINDTYPE", bindType}, {"SMSFLG", std::to_string(smsFlag)}, {"SMSTYP", smsType},
            {"BNKCRDNO", cardNumber}, {"CVV2", cvv2},      {"CRDEXPDT", expiry},
            {"CRDTYPE", std::to_string(cardType)}, {"BNKMBLNO", bankMobile}, {"USRCNM", holder},
            {"IDNO", idNumber}};
}
}  // namespace

std::optional<RuvexResponse> RuvexSession::ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRY(
    const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
    long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
    const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
    const RuvexText& idNumber, const RuvexText& entry) {
    Transaction t{2201332, {serialElement()}};
    for (auto& e : cardSmsElements(amount, bank, agreement, bindType, smsFlag, smsType, cardNumber, cvv2, expiry,
                                   cardType, bankMobile, holder, idNumber))
        t.body.push_back({e.first, e.second});
    t.entry = entry;
    return perform(t);
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNO(
    const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
    long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
    const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
    const RuvexText& idNumber) {
    return ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRY(
        amount, bank, agreement, bindType, smsFlag, smsType, cardNumber, cvv2, expiry, cardType, bankMobile, holder,
        idNumber, "1");
}

std::optional<RuvexResponse> RuvexSession::ruvex_2201332BNKNOBNKAGRCDBINDTYPESMSFLGSMSTYPBNKCRDNOCVV2CRDEXPDTCRDTYPEBNKMBLNOUSRCNMIDNOENTRYORDTYPRRCFLG(
    const RuvexText& amount, const RuvexText& bank, const RuvexText& agreement, const RuvexText& bindType,
    long long smsFlag, const RuvexText& smsType, const RuvexText& cardNumber, const RuvexText& cvv2,
    const RuvexText& expiry, long long cardType, const RuvexText& bankMobile, const RuvexText& holder,
    const RuvexText& idNumber, const RuvexText& entry, const RuvexText& orderType, const RuvexText& rrcFlag) {
    Transaction t{2201332, {{"ORDTYP", orderType}, {"RRCFLG", rrcFlag}, serialElement()}};
    for (auto& e : cardSmsElements(amount, bank, agreement, bindType, smsFlag, smsType, cardNumber, cvv2, expiry,
                                   cardType, bankMobile, holder, idNumber))
        t.body.push_back({e.first, e.second});
    t.entry = entry;
    return perform(t);
}

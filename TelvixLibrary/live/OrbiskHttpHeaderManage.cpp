#include "TelvixLibrary/live/OrbiskHttpHeaderManage.h"

#include "TelvixLibrary/TelvixSetting.h"
#include "TelvixLibrary/crypto/NSStringSha256.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/net/TelvixHttp.h"
#include "platform/crypto/Random.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

using telvix::setting;

// The platform speaks plain HTTP as well as HTTPS: a request goes to the
// address the setting or the reply gives, and its log lines mask the
// subscriber's number ("userid").
telvix_net::Failure failureOf(OrbiskHttpHeaderManage::Failure failure) {
    return [failure](const std::shared_ptr<platform::HttpTask>&, const std::string& error) {
        platform::Log::system().debug("Error: {}", telvix_net::maskedForLog(error));
        if (failure) failure(error);
    };
}

// A JSON POST to the video platform's API server with the two headers.
void postJson(const char* path, const Value& parameters, telvix_net::Completion completion,
              OrbiskHttpHeaderManage::Failure failure) {
    telvix_net::Exchange exchange;
    exchange.request.method = "POST";
    exchange.request.url = BaseAFHTTPManager::p_getURLWithParametersForHost(path, setting("telvix.video_api_base_url"));
    exchange.request.headers = OrbiskHttpHeaderManage::getRequestManagerByAddPublicHeader();
    exchange.request.headers.set("Content-Type", "application/json");
    exchange.request.body = platform::toBytes(parameters.is_null() ? "{}" : parameters.dump());
    exchange.acceptedTypes = telvix_net::defaultJsonTypes();
    telvix_net::start(std::move(exchange), std::move(completion), failureOf(std::move(failure)));
}

}  // namespace

std::string OrbiskHttpHeaderManage::getAuthorization() {
    return R"(WSSE realm="SDP",profile="UsernameToken",type="Appkey")";
}

std::string OrbiskHttpHeaderManage::getHost() { return setting("telvix.orbisk_platform_host"); }

std::string OrbiskHttpHeaderManage::getNonce() {
    static const char alphabet[] = "abcdef0123456789";
    std::string nonce;
    for (int i = 0; i < 32; ++i) nonce += alphabet[platform::Random::uniform(16)];
    return nonce;
}

std::string OrbiskHttpHeaderManage::xwsseFor(const std::string& nonce, const std::string& created,
                                             const std::string& appKey, const std::string& appSecret) {
    std::string digest = NSStringSha256::base64StringFromData(NSStringSha256::sha256Data(nonce + created + appSecret));
    return "UsernameToken Username=\"" + appKey + "\",PasswordDigest=\"" + digest + "\",Nonce=\"" + nonce +
           "\",Created=\"" + created + "\"";
}

std::string OrbiskHttpHeaderManage::getXWSSE() {
    platform::DateFormatter utc("yyyy-MM-dd'T'HH:mm:ss'Z'", platform::TimeZone::utc());
    std::string created = utc.stringFromDate(platform::Date::now());
    return xwsseFor(getNonce(), created, setting("telvix.orbisk_app_key"), setting("telvix.orbisk_app_secret"));
}

platform::HttpHeaders OrbiskHttpHeaderManage::getRequestManagerByAddPublicHeader() {
    platform::HttpHeaders headers;
    headers.set("Authorization", getAuthorization());
    headers.set("X-WSSE", getXWSSE());
    return headers;
}

void OrbiskHttpHeaderManage::getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(
    const Value& parameters, const Value& otherParameters, AddressCompletion completion, Failure failure) {
    postJson(kPushUserInfoPath, parameters,
             [otherParameters, completion, failure](const Value& reply) {
                 platform::Log::system().debug("JSON: {}", telvix_net::maskedForLog(reply.dump()));
                 auto code = reply.is_object() ? reply.find("resultcode") : reply.end();
                 auto url = reply.is_object() ? reply.find("playurl") : reply.end();
                 if (code == reply.end() || *code != "0" || url == reply.end() || !url->is_string()) {
                     // Neither block would be called otherwise, and the caller would wait for ever.
                     if (failure) failure("the play address was refused");
                     return;
                 }
                 pushUserInfoWithParameterWithHostCompletionFailure(otherParameters, url->get<std::string>(),
                                                                    completion, failure);
             },
             failure);
}

void OrbiskHttpHeaderManage::pushUserInfoWithParameterWithHostCompletionFailure(const Value& parameters,
                                                                                const std::string& address,
                                                                                AddressCompletion completion,
                                                                                Failure failure) {
    telvix_net::Exchange exchange;
    exchange.request.method = "GET";
    std::string query = telvix_net::queryString(parameters);
    exchange.request.url = address + (query.empty() ? "" : (address.find('?') == std::string::npos ? "?" : "&") + query);
    exchange.request.headers = getRequestManagerByAddPublicHeader();
    exchange.kind = telvix_net::ReplyKind::FinalAddress;
    telvix_net::start(
        std::move(exchange),
        [completion](const Value& finalAddress) {
            platform::Log::system().debug("JSON: {}", telvix_net::maskedForLog(finalAddress.dump()));
            if (completion) completion(finalAddress.get<std::string>());
        },
        failureOf(std::move(failure)));
}

void OrbiskHttpHeaderManage::getOrbiskPlayBackUrlWithParameterCompletionFailure(const Value& parameters,
                                                                                ReplyCompletion completion,
                                                                                Failure failure) {
    postJson(kPlayBackPath, parameters,
             [completion](const Value& reply) {
                 platform::Log::system().debug("JSON: {}", telvix_net::maskedForLog(reply.dump()));
                 if (completion) completion(reply);
             },
             std::move(failure));
}

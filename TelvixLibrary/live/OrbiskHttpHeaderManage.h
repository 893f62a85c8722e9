#pragma once
// The video platform's play addresses: every request carries the fixed
// "Authorization" header and an "X-WSSE" UsernameToken with a fresh nonce,
// the creation time and a digest made with the app secret (settings
// "telvix.orbisk_app_key" and "telvix.orbisk_app_secret"; neither the
// headers nor the secret reach a log).
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace platform {
class HttpTask;
class HttpHeaders;
}  // namespace platform

class OrbiskHttpHeaderManage {
public:
    static constexpr const char* kPushUserInfoPath = "/streamingapi/getPushUserInfoUrl/v1";
    static constexpr const char* kPlayBackPath = "/getplaybackurl";

    using AddressCompletion = std::function<void(const std::string& address)>;
    using ReplyCompletion = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& error)>;

    static std::string getAuthorization();
    static std::string getHost();
    // 32 lower-case hexadecimal digits, each drawn uniformly.
    static std::string getNonce();
    static std::string getXWSSE();
    // The two headers every request carries, made afresh.
    static platform::HttpHeaders getRequestManagerByAddPublicHeader();

    // The live address: the push-user-info POST, then the GET of its "playurl"
    // (with `otherParameters` as query), the final address after redirects.
    // A "resultcode" other than "0" is a failure.
    static void getOrbiskPlayUrlWithParameterOtherParameterCompletionFailure(const platform::Value& parameters,
                                                                             const platform::Value& otherParameters,
                                                                             AddressCompletion completion,
                                                                             Failure failure);
    static void pushUserInfoWithParameterWithHostCompletionFailure(const platform::Value& parameters,
                                                                   const std::string& address,
                                                                   AddressCompletion completion, Failure failure);
    // The replay reply, handed on whole.
    static void getOrbiskPlayBackUrlWithParameterCompletionFailure(const platform::Value& parameters,
                                                                   ReplyCompletion completion, Failure failure);

    // The X-WSSE value for a given nonce and moment (the stand-in checks with it).
    static std::string xwsseFor(const std::string& nonce, const std::string& created, const std::string& appKey,
                                const std::string& appSecret);
};

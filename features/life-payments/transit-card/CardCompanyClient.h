#pragma once
// The transit-card company's own top-up server: GET requests whose query
// starts with the channel, platform and time, ends with an MD5 signature of
// the values, and answers in JSON. The signature is the company's contract,
// not a secret: it holds no key. Values go out percent-encoded; the signed
// text is made of the raw values.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {
class HttpTask;
struct Error;
}  // namespace platform

class CardCompanyClient {
public:
    static constexpr const char* kOrderPath = "/LUMBOCZ/RechargeServlet";
    static constexpr const char* kApiPath = "/LUMBOCZ/api";
    static constexpr const char* kChannel = "vqk";
    static constexpr const char* kPlatform = "iOS";

    using Params = std::vector<std::pair<std::string, std::string>>;
    // On the main thread: the reply's JSON, or nothing with `failure` set
    // when the request failed (time-out included), or nothing with no
    // failure when the body was not JSON.
    using Reply = std::function<void(const platform::Value* json, const platform::Error* failure)>;

    // The values of the map in ascending key order, those that are blank
    // once trimmed left out, joined with "=;", as MD5 in 32 upper-case hex digits.
    static std::string signParam(const platform::Value& params);
    // The full address: the origin setting, the path, then "channel",
    // "platform", "time" (now, "yyyyMMddHHmmss"), the request's own pairs and
    // "sign", every value percent-encoded.
    static std::string requestUrl(const std::string& path, const Params& params);
    static std::string requestUrl(const std::string& path, const Params& params, const std::string& time);

    // Sends the request; `reply` may be empty for a request whose outcome
    // nobody reads (it is then sent once and forgotten).
    static std::shared_ptr<platform::HttpTask> send(const std::string& path, const Params& params, Reply reply);
};

/*
 * Builds signed GET addresses for the card company's server, sends them and hands the parsed
 * answer to a callback. send goes through requestUrl, which puts the fixed pairs before the
 * caller's, gathers the same raw values in a map and appends what signParam makes of that map.
 * Address and signature so come from one list of pairs.
 */
#include "features/life-payments/transit-card/CardCompanyClient.h"

#include "app/MutableOrderedDictionary.h"
#include "app/NSStringUtils.h"
#include "app/PXDateUtil.h"
#include "app/Util.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

using namespace platform;

std::string CardCompanyClient::signParam(const Value& params) {
    std::string text;
    bool first = true;
    std::string dumped;
    for (const auto& [key, value] : MutableOrderedDictionary::sortedEntries(params)) {
        // Text is signed as it stands, other types as their JSON text; dumped lives outside the
        // loop so that v can refer to it.
        const std::string& v = value->is_string() ? value->get_ref<const std::string&>() : (dumped = value->dump());
        if (v.find_first_not_of(" \t") == std::string::npos) continue;  // blank, as NSStringUtils::trim sees it
        // The separator goes between kept values only: a = "1", b = " ", c = "2" is signed as
        // "1=;2".
        if (!first) text += "=;";
        text += v;
        first = false;
    }
    return NSStringUtils::md5(text);
}

std::string CardCompanyClient::requestUrl(const std::string& path, const Params& params) {
    return requestUrl(path, params, PXDateUtil::getNowDateStrByFormateString("yyyyMMddHHmmss"));
}

std::string CardCompanyClient::requestUrl(const std::string& path, const Params& params, const std::string& time) {
    Params all{{"channel", kChannel}, {"platform", kPlatform}, {"time", time}};
    all.insert(all.end(), params.begin(), params.end());
    Value map = Value::object();
    std::string url = Settings::shared().string("life.card_company_origin") + path;
    char separator = '?';
    for (const auto& [key, value] : all) {
        map[key] = value;
        url += separator + key + "=" + Util::urlEncodedString(value);
        separator = '&';
    }
    return url + "&sign=" + signParam(map);
}

std::shared_ptr<HttpTask> CardCompanyClient::send(const std::string& path, const Params& params, Reply reply) {
    HttpRequest request;
    request.url = requestUrl(path, params);
    // The setting is in seconds and may have a fraction: 1.5 becomes 1500 milliseconds.
    request.idleTimeout = std::chrono::milliseconds(
        static_cast<long long>(Settings::shared().real("life.card_company_timeout_seconds") * 1000));
    request.useCookies = false;
    if (!reply) return HttpClient::shared().start(std::move(request));
    request.onCompletion = [reply](const HttpResponse& response) {
        const Value json = Value::parse(response.text(), nullptr, false);
        if (json.is_discarded()) {
            // The address is cut at "?", which keeps the card and phone numbers of the query out
            // of the log.
            Log::system().warn("card company: the reply to {} is not JSON", response.url.substr(0, response.url.find('?')));
            reply(nullptr, nullptr);
            return;
        }
        // json is local to this handler, so the pointer holds only until reply returns.
        reply(&json, nullptr);
    };
    request.onFailure = [reply](const Error& error) { reply(nullptr, &error); };
    return HttpClient::shared().start(std::move(request));
}

#include "TelvixLibrary/net/BaseAFHTTPManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>

#include "TelvixLibrary/net/TelvixHttp.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"

using platform::Value;

namespace {

using telvix_net::Exchange;

// What a URL may carry as it is; the percent sign stays, so that a path
// the caller escaped already is not escaped twice.
constexpr const char* kUrlAllowed = "-._~!$&'()*+,/:;=?@#[]%";

telvix_net::Failure plain(BaseAFHTTPManager::Failure failure) {
    return [failure = std::move(failure)](const std::shared_ptr<platform::HttpTask>&, const std::string& error) {
        if (failure) failure(error);
    };
}

Exchange exchangeFor(std::string method, std::string url, std::set<std::string> types) {
    Exchange exchange;
    exchange.request.method = std::move(method);
    exchange.request.url = std::move(url);
    exchange.acceptedTypes = std::move(types);
    return exchange;
}

void logRequest(const char* operation, const char* direction, const std::string& url, const Value& parameters) {
    platform::Log::system().info("{}, {} {}, with parameters {}", operation, direction, telvix_net::maskedForLog(url),
                                 telvix_net::maskedForLog(parameters.is_null() ? "(null)" : parameters.dump()));
}

// The multipart body: the parameters as fields, then one file part. The
// client streams files from disk, so the bytes wait in a temporary file
// that goes once the request has reported.
void postMultipart(const std::string& host, const std::optional<std::string>& path, const Value& parameters,
                   const platform::Bytes& data, const std::string& field, const std::string& filename,
                   const std::string& mimetype, BaseAFHTTPManager::Completion completion,
                   BaseAFHTTPManager::Failure failure) {
    static std::atomic<unsigned> serial{0};
    auto file = platform::Files::tmpDir() / ("telvix-upload-" + std::to_string(++serial));
    auto remove = [file] {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    };
    if (!platform::Files::writeAtomically(file, data)) {
        if (failure) failure("The file couldn’t be saved.");
        return;
    }
    auto exchange = exchangeFor("POST", BaseAFHTTPManager::p_getURLWithParametersForHost(path, host),
                                telvix_net::defaultJsonTypes());
    platform::HttpForm form;
    form.encoding = platform::HttpForm::Encoding::Multipart;
    if (parameters.is_object())
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            form.fields.emplace_back(it.key(), telvix_net::parameterText(*it));
    form.files.push_back({field, file, filename, mimetype});
    exchange.request.form = std::move(form);
    telvix_net::start(
        std::move(exchange),
        [remove, completion](const Value& reply) {
            remove();
            if (completion) completion(reply);
        },
        [remove, failure](const std::shared_ptr<platform::HttpTask>&, const std::string& error) {
            remove();
            if (failure) failure(error);
        });
}

}  // namespace

std::string BaseAFHTTPManager::p_getURLWithParametersForHost(const std::optional<std::string>& path,
                                                             const std::string& host) {
    std::string joined = host + path.value_or("");
    return platform::PercentEscaping::escape(joined, kUrlAllowed).value_or(joined);
}

bool BaseAFHTTPManager::usesCustomSecurityPolicy(const std::string& host) {
    std::string lower = host;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("https://") != std::string::npos;
}

void BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
    const std::string& host, const std::optional<std::string>& path, const Value& parameters, Completion completion,
    Failure failure) {
    auto exchange = exchangeFor("POST", p_getURLWithParametersForHost(path, host), telvix_net::defaultJsonTypes());
    if (parameters.is_object() && parameters.contains("authkey"))
        exchange.request.headers.set("authkey", telvix_net::parameterText(parameters["authkey"]));
    exchange.request.headers.set("Content-Type", "application/x-www-form-urlencoded; charset=utf-8");
    exchange.request.body = platform::toBytes(telvix_net::queryString(parameters));
    logRequest("postRequestOperationForHost", "toUrl", exchange.request.url, parameters);
    // Every HTTPS host gets customSecurityPolicy(): the client validates chain and name on every request.
    telvix_net::start(std::move(exchange), std::move(completion), plain(std::move(failure)));
}

void BaseAFHTTPManager::postRequestOperationForHostForParamForParametersDataCompletionFailure(
    const std::string& host, const std::optional<std::string>& path, const Value& parameters,
    const platform::Bytes& data, Completion completion, Failure failure) {
    postMultipart(host, path, parameters, data, "faceImg", "faceImg", "image/png", std::move(completion),
                  std::move(failure));
}

void BaseAFHTTPManager::postRequestOperationForHostForParamForParametersDataFilenameMimetypeCompletionFailure(
    const std::string& host, const std::optional<std::string>& path, const Value& parameters,
    const platform::Bytes& data, const std::string& filename, const std::string& mimetype, Completion completion,
    Failure failure) {
    postMultipart(host, path, parameters, data, filename, filename, mimetype, std::move(completion),
                  std::move(failure));
}

void BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
    const std::string& host, const std::optional<std::string>& path, const Value& parameters, Completion completion,
    Failure failure) {
    auto exchange = exchangeFor("POST", p_getURLWithParametersForHost(path, host), telvix_net::defaultJsonTypes());
    if (!parameters.is_null()) {
        exchange.request.headers.set("Content-Type", "application/json");
        exchange.request.body = platform::toBytes(parameters.dump());
    }
    telvix_net::start(std::move(exchange), std::move(completion), plain(std::move(failure)));
}

void BaseAFHTTPManager::getRequestOperationForHostForParamForParametersCompletionFailure(
    const std::string& host, const std::optional<std::string>& path, const Value& parameters, Completion completion,
    GetFailure failure) {
    auto types = telvix_net::defaultJsonTypes();
    types.insert({"text/html", "text/plain"});
    std::string url = p_getURLWithParametersForHost(path, host);
    std::string query = telvix_net::queryString(parameters);
    if (!query.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + query;
    auto exchange = exchangeFor("GET", url, std::move(types));
    logRequest("getRequestOperationForHost", "fromUrl", p_getURLWithParametersForHost(path, host), parameters);
    telvix_net::start(std::move(exchange), std::move(completion), std::move(failure));
}

std::shared_ptr<platform::HttpTask> BaseAFHTTPManager::requestJsonWithParameterForHostCompletionFailure(
    const std::optional<std::string>& path, const std::string& host, Completion completion, Failure failure) {
    auto types = telvix_net::defaultJsonTypes();
    types.insert("text/html");
    return telvix_net::start(exchangeFor("GET", p_getURLWithParametersForHost(path, host), std::move(types)),
                             std::move(completion), plain(std::move(failure)));
}

std::shared_ptr<platform::HttpTask> BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(
    const std::optional<std::string>& path, const std::string& host, Completion completion, Failure failure) {
    auto exchange = exchangeFor("GET", p_getURLWithParametersForHost(path, host),
                                {"application/xml", "text/xml", "text/html"});
    exchange.kind = telvix_net::ReplyKind::Xml;
    return telvix_net::start(std::move(exchange), std::move(completion), plain(std::move(failure)));
}

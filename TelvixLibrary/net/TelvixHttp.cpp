#include "TelvixLibrary/net/TelvixHttp.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "TelvixLibrary/models/JSONModel.h"
#include "TelvixLibrary/net/HTXMLParserResponseSerializer.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/LogMask.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpResponse.h"

namespace telvix_net {

std::string mediaType(const platform::HttpResponse& response) {
    std::string type = response.headers.value("Content-Type").value_or("");
    type = type.substr(0, type.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

std::optional<std::string> validateResponse(const platform::HttpResponse& response,
                                            const std::set<std::string>& acceptedTypes) {
    if (response.status < 200 || response.status > 299) {
        std::string reason = response.statusLine;
        // "HTTP/1.1 500 Internal Server Error" gives "internal server error".
        auto space = reason.find(' ');
        space = space == std::string::npos ? space : reason.find(' ', space + 1);
        reason = space == std::string::npos ? "" : reason.substr(space + 1);
        while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
        std::transform(reason.begin(), reason.end(), reason.begin(), [](unsigned char c) { return std::tolower(c); });
        return "Request failed: " + (reason.empty() ? std::string("error") : reason) + " (" +
               std::to_string(response.status) + ")";
    }
    std::string type = mediaType(response);
    // No accepted types: any type is read (raw replies).
    if (!acceptedTypes.empty() && !response.body.empty() && !acceptedTypes.count(type))
        return "Request failed: unacceptable content-type: " + (type.empty() ? std::string("(null)") : type);
    return std::nullopt;
}

std::set<std::string> defaultJsonTypes() { return {"application/json", "text/json", "text/javascript"}; }

namespace {

// JSON of an object or an array; an empty body reads as nothing at all.
std::optional<platform::Value> readJson(const platform::HttpResponse& response) {
    std::string text = response.text();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return platform::Value();
    platform::Value parsed = platform::Value::parse(text, nullptr, false);
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) return std::nullopt;
    return parsed;
}

}  // namespace

std::shared_ptr<platform::HttpTask> start(Exchange exchange, Completion completion, Failure failure) {
    auto task = std::make_shared<std::weak_ptr<platform::HttpTask>>();
    auto kind = exchange.kind;
    auto types = std::move(exchange.acceptedTypes);
    auto fail = std::make_shared<Failure>(std::move(failure));
    exchange.request.onCompletion = [task, kind, types, completion, fail](const platform::HttpResponse& response) {
        std::optional<std::string> refused = validateResponse(response, types);
        std::optional<platform::Value> reply;
        if (!refused && kind == ReplyKind::FinalAddress) {
            reply = platform::Value(response.url);
        } else if (!refused) {
            reply = kind == ReplyKind::Json ? readJson(response)
                                             : HTXMLParserResponseSerializer::dictionaryForXMLData(response.text());
            if (!reply) refused = kUnreadableReplyText;
        }
        if (refused) {
            if (*fail) (*fail)(task->lock(), *refused);
        } else if (completion) {
            completion(*reply);
        }
    };
    if (kind == ReplyKind::FinalAddress) {
        // The address is where the redirects lead.
        exchange.request.followRedirects = true;
        exchange.request.acceptBody = [](const platform::HttpResponse&) { return false; };
    }
    exchange.request.onFailure = [task, fail](const platform::Error& error) {
        if (*fail) (*fail)(task->lock(), error.message);
    };
    auto started = platform::HttpClient::shared().start(std::move(exchange.request));
    *task = started;
    return started;
}

std::string parameterText(const platform::Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (auto number = JSONModelText(value)) return *number;
    return value.dump();
}

std::string queryString(const platform::Value& parameters) {
    if (!parameters.is_object()) return "";
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) pairs.emplace_back(it.key(), parameterText(*it));
    std::sort(pairs.begin(), pairs.end());
    // A query part keeps letters, digits and "-._~/?"; everything else is escaped.
    constexpr const char* kQueryAllowed = "-._~/?";
    std::string query;
    for (const auto& [name, value] : pairs) {
        if (!query.empty()) query += "&";
        query += platform::PercentEscaping::escape(name, kQueryAllowed).value_or("") + "=" +
                 platform::PercentEscaping::escape(value, kQueryAllowed).value_or("");
    }
    return query;
}

std::string maskedForLog(std::string_view text) {
    std::string masked = platform::LogMask::maskFields(text, {"username", "phoneNum", "phonenumber", "phoneNumber", "userid"},
                                                       &platform::LogMask::maskPhone);
    return platform::LogMask::maskFields(masked, {"validateCode", "authkey", "uid", "anonymousUid", "sk"});
}

}  // namespace telvix_net

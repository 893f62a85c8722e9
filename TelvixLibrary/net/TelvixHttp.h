#pragma once
// The exchange under the module's HTTP front ends: one request, its reply
// judged by status and content type and read as JSON or XML, the outcome
// on the main thread; with the texts the failure blocks receive.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/ValueForward.h"
#include "platform/net/HttpRequest.h"

namespace platform {
class HttpTask;
struct HttpResponse;
}

namespace telvix_net {

inline constexpr const char* kUnreadableReplyText = "The data couldn’t be read because it isn’t in the correct format.";

// The reply's media type ("text/plain" of "text/plain; charset=utf-8"), lower case.
std::string mediaType(const platform::HttpResponse& response);
// Why the reply is refused: a status outside 200-299, or a body of a type
// not accepted; nothing when it may be read.
std::optional<std::string> validateResponse(const platform::HttpResponse& response,
                                            const std::set<std::string>& acceptedTypes);

// FinalAddress: the address of the final response after redirects, as a
// text, read from its head alone (a stream's body is never fetched).
enum class ReplyKind { Json, Xml, FinalAddress };

struct Exchange {
    platform::HttpRequest request;  // method, URL, headers and body
    ReplyKind kind = ReplyKind::Json;
    std::set<std::string> acceptedTypes;
};
using Completion = std::function<void(const platform::Value& reply)>;
using Failure = std::function<void(const std::shared_ptr<platform::HttpTask>& task, const std::string& error)>;

// The JSON reply types every reader accepts.
std::set<std::string> defaultJsonTypes();

// Sends the exchange; exactly one of the blocks runs, on the main thread.
std::shared_ptr<platform::HttpTask> start(Exchange exchange, Completion completion, Failure failure);

// A parameter value as a text: texts as they are, numbers in decimal.
std::string parameterText(const platform::Value& value);
// "a=1&b=x" of an object's members, sorted by name, each part percent-escaped.
std::string queryString(const platform::Value& parameters);
// The text with credentials and phone numbers masked, for the log.
std::string maskedForLog(std::string_view text);

}  // namespace telvix_net

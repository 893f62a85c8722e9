#pragma once
// The request and response data of the wallet's actions: ordered lists read
// by position. A session stands as std::shared_ptr<RuvexSession>, a text as
// std::string, a number as an integer, a reply as RuvexResponse.
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RuvexResponse;
class RuvexSession;

using ZendalList = std::vector<std::any>;

namespace zendal {

// The request's list; an empty one when the data is no list.
const ZendalList& list(const std::any& data);
// A text at `at` (std::string or const char*), or nothing.
std::optional<std::string> text(const ZendalList& list, std::size_t at);
// An integer at `at` (any integer type, or a double), or nothing.
std::optional<long long> number(const ZendalList& list, std::size_t at);
std::shared_ptr<RuvexSession> session(const ZendalList& list, std::size_t at);
// The reply a response's data holds, or nullptr.
const RuvexResponse* replyIn(const std::any& data);
// A reply's text field; empty when it has none.
std::string valueOf(const RuvexResponse& reply, const char* name);
// A reply as response data; empty data when there is none.
std::any replyOrNothing(const std::optional<RuvexResponse>& reply);

}  // namespace zendal

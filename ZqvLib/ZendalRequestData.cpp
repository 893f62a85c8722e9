#include "ZqvLib/ZendalRequestData.h"

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"

namespace zendal {

const ZendalList& list(const std::any& data) {
    static const ZendalList none;
    const auto* found = std::any_cast<ZendalList>(&data);
    return found ? *found : none;
}

std::optional<std::string> text(const ZendalList& list, std::size_t at) {
    if (at >= list.size()) return std::nullopt;
    if (const auto* s = std::any_cast<std::string>(&list[at])) return *s;
    if (const auto* c = std::any_cast<const char*>(&list[at]); c && *c) return std::string(*c);
    if (const auto* o = std::any_cast<std::optional<std::string>>(&list[at])) return *o;
    return std::nullopt;
}

std::optional<long long> number(const ZendalList& list, std::size_t at) {
    if (at >= list.size()) return std::nullopt;
    const std::any& v = list[at];
    if (const auto* i = std::any_cast<int>(&v)) return *i;
    if (const auto* l = std::any_cast<long>(&v)) return *l;
    if (const auto* ll = std::any_cast<long long>(&v)) return *ll;
    if (const auto* d = std::any_cast<double>(&v)) return static_cast<long long>(*d);
    return std::nullopt;
}

std::shared_ptr<RuvexSession> session(const ZendalList& list, std::size_t at) {
    if (at >= list.size()) return nullptr;
    if (const auto* s = std::any_cast<std::shared_ptr<RuvexSession>>(&list[at])) return *s;
    return nullptr;
}

const RuvexResponse* replyIn(const std::any& data) { return std::any_cast<RuvexResponse>(&data); }

std::string valueOf(const RuvexResponse& reply, const char* name) { return reply.text(name).value_or(""); }

std::any replyOrNothing(const std::optional<RuvexResponse>& reply) { return reply ? std::any(*reply) : std::any(); }

}  // namespace zendal

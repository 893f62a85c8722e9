#include "RuvexSession/TrafficOffencesResponse.h"

#include "RuvexSession/KolnexChannel.h"

TrafficOffencesResponse::TrafficOffencesResponse(const KolnexReply& reply) : bodyElements(reply.body) {
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto it = reply.head.is_object() ? reply.head.find(name) : reply.head.end();
        if (it == reply.head.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    SERIAL_NO = text("SERIAL_NO");
    ERR_NO = text("ERR_NO");
    NOTE = text("NOTE");
    BUSI_CODE = text("BUSI_CODE");
    BUSI_NOTE = text("BUSI_NOTE");
}

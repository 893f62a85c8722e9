/*
 * Accepts uploaded trace records over HTTP and keeps the good ones for later inspection. A POST to
 * kPath goes to handle, which has parseRecord split and check the body, then asks for a citycode
 * header. A record that passes both is stored and answered with "ok" or the reply set by
 * setRawReply. records_ and rawReply_ are shared between the request handler and the accessors, so
 * both are touched only under mutex_.
 */
#include "sandbox/tracelog/TraceLogStandIn.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

const StandInRegistration registeredTraceLogStandIn{"tracelog", "sandbox.tracelog_port", {
    {"transport.log_server_base_url", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<TraceLogStandIn>(options);
}};

}  // namespace

TraceLogStandIn::TraceLogStandIn() : TraceLogStandIn(Options{}) {}

TraceLogStandIn::TraceLogStandIn(Options options) : StandInServer(std::move(options)) {
    route("POST", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
}

std::vector<TraceRecord> TraceLogStandIn::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

void TraceLogStandIn::setRawReply(std::optional<Reply> reply) {
    std::lock_guard lock(mutex_);
    rawReply_ = std::move(reply);
}

std::optional<std::vector<std::string>> TraceLogStandIn::parseRecord(const std::string& body, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<std::vector<std::string>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (body.empty()) return refuse("empty record");
    if (!platform::Text::isValidUtf8(body)) return refuse("the record is not UTF-8");
    // Even a single trailing newline refuses the record.
    if (body.find_first_of("\r\n") != std::string::npos) return refuse("one record per upload");
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        auto bar = body.find('|', start);
        // At the last field bar is npos, so the length is huge and substr stops at the end of the
        // body. Empty fields are kept: "a|b|" gives "a", "b" and "".
        fields.push_back(body.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // The count includes the kind itself, so a ClickEvent needs 18 bars. fields[0] exists because
    // the loop pushes at least one field.
    std::size_t expected = 0;
    if (fields[0] == "ClickEvent")
        expected = 19;
    else if (fields[0] == "userNetEnviron")
        expected = 33;
    else
        return refuse("unknown record kind " + fields[0]);
    if (fields.size() != expected)
        return refuse(fields[0] + " has " + std::to_string(fields.size()) + " fields, not " + std::to_string(expected));
    return fields;
}

void TraceLogStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    std::string why;
    auto fields = parseRecord(request.body, &why);
    std::string citycode = request.get_header_value("citycode");
    // A parse failure keeps its own reason, even if citycode is missing too.
    if (fields && citycode.empty()) why = "citycode is missing";
    if (!fields || citycode.empty()) {
        response.status = 400;
        response.set_content(why, "text/plain; charset=utf-8");
        return;
    }
    std::optional<Reply> raw;
    {
        // The reply is copied, not consumed, so it stays in force until setRawReply changes it.
        // applyReply then runs without holding mutex_.
        std::lock_guard lock(mutex_);
        records_.push_back(TraceRecord{request.body, *fields, request.get_header_value("cellphone"), citycode});
        raw = rawReply_;
    }
    if (raw) return applyReply(*raw, request, response);
    response.status = 200;
    response.set_content("ok", "text/plain; charset=utf-8");
}

}  // namespace sandbox

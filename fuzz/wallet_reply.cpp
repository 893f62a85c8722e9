// The wallet's reading of its servers' replies: the wallet reply with its
// BODY as a dictionary, and the partner platform's reply with its HEAD texts.
#include "FuzzSupport.h"
#include "RuvexSession/KolnexChannel.h"
#include "RuvexSession/RuvexTools.h"
#include "RuvexSession/TrafficOffencesResponse.h"
#include "ZqvLib/ZendalRequestData.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(pelix_fuzz::text(data, size));
    if (auto reply = RuvexTools::getRuvexRespFromXml(text)) {
        reply->isSuccess();
        reply->text("ERRORINFO");
        zendal::valueOf(*reply, "ERRORINFO");
        reply->values().dump(-1, ' ', false, platform::Value::error_handler_t::replace);
    }
    if (auto reply = KolnexChannel::read(text)) {
        TrafficOffencesResponse response(*reply);
        (void)response;
    }
    return 0;
}

// A reply body as the message sender reads it: a dictionary or nothing,
// logged with its secrets masked.
#include "FuzzSupport.h"
#include "app/transport/PostUtil.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpResponse.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto sender = PostUtil::create();
    platform::HttpResponse response;
    response.status = 200;
    response.statusLine = "HTTP/1.1 200 OK";
    response.body.assign(data, data + size);
    auto reply = sender->parseDictFromRequest(response);
    if (reply) {
        PostUtil::checkNeedLogout(&*reply);
        sender->printJson(*reply);
    }
    return 0;
}

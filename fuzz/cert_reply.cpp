// The security component's reading of a certificate-server reply: the
// first line is the result code header, the rest the body.
#include "FuzzSupport.h"
#include "SekvoSDK/HTTPSTool.h"
#include "SekvoSDK/Reply/SekvoReplySchema.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = pelix_fuzz::text(data, size);
    auto newline = input.find('\n');
    std::string_view code = newline == std::string_view::npos ? std::string_view("0") : input.substr(0, newline);
    std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    sekvo::HTTPResponse response;
    response.statusCode = 200;
    response.headers = {{sekvoreply::resultCode.name, std::string(code)}, {"Content-Type", "text/xml"}};
    auto reply = HTTPSTool::readCertReply(response, platform::toBytes(body));
    pelix_fuzz::require(reply.result.has_value() != (reply.failure != 0));
    return 0;
}

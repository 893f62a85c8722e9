// The cloud login client's reading of the login server's replies: every
// parser, and the sign-on reply plain, in hex and as raw cipher bytes.
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"
#include "FuzzSupport.h"
#include "ProvisionSDK/Accessor/ProvisionSDKServiceIFAccessor.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Reply/ProvisionReplySchema.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

// Gives the same input to the text parsers one by one, then wraps it in a successful response for
// the sign-on parser and the two accessor handlers. The dictionaries are separate throughout, so
// no parser sees another's keys. Only the sign-on parser's output is checked.
PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using U = ProvisionSDKUtils;
    const std::string text(pelix_fuzz::text(data, size));
    const ProvisionText reply = text;
    auto d = [] { return FXDictionary::dictionary(); };
    U::parseAuthTokenRefreshXmlOutput(reply, d());
    U::parseGetDyncPasswdXmlOutput(reply, d());
    U::parseLoginInputXmlOutput(reply, d());
    U::parseSetNotificationParamXmlOutput(reply, d());
    U::parseGetCommConfigXmlOutput(reply, d());
    U::parseCredentialTokenXmlOutput(reply, d());
    U::parseRegisterLoginXmlOutput(reply, d());
    U::parseGetPictureCodeXmlOutput(reply, d());
    U::parseGetNumAttributionXmlOutput(reply, d());
    U::parseGetCertXmlOutput(reply, d());
    U::parseGetTokenJsonResponseOutput(reply, d());
    U::extractCerts(text);
    platform::Bytes bytes(data, data + size);
    // The response carries the input twice, as text and as raw bytes, so a reader can take either
    // form without a second response being built.
    auto response = FXHttpAccessorResponse::
        responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
            true, 200, text, bytes, {}, FXId{}, 10);
    // Both settings of the flag run over the same response. The dictionary is made inside the
    // loop, so keys left by the first pass can't satisfy the check in the second.
    for (bool selfEncrypt : {false, true}) {
        auto out = d();
        auto result = U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*response, out, "0123456789ABCDEF", selfEncrypt);
        // Both keys must be present whatever the input was, even when it is empty or can't be
        // deciphered.
        pelix_fuzz::require(out->containsKey(provisionreply::key::resultCode) && out->containsKey(PROVISION_SDK_KEY_RESPONSE_INFO));
        (void)result;
    }
    auto login = d();
    ProvisionSDKServiceIFAccessor::handleLoginInpuAccessorResponseWithOutCallbackInfo(*response, login);
    ProvisionSDKServiceIFAccessor::handleVerifyCodeResponseWithOutCallbackInfo(*response, d());
    return 0;
}

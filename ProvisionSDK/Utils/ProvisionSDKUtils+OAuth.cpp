// The OAuth token endpoint's form requests and the reading of its JSON replies.
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorRequest.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"

namespace {
using Text = ProvisionText;

std::shared_ptr<FXHttpAccessorFormRequest> formWithHeader(const Text& clientID, const Text& clientKey) {
    auto request = FXHttpAccessorFormRequest::request();
    request->setHeader(ProvisionSDKUtils::constructOAuthAuthorizationHeaderWithClientIDClientPass(clientID, clientKey));
    request->setPostFormat(1);
    return request;
}

void addField(FXHttpAccessorFormRequest& request, const char* key, const Text& value) {
    request.formData()->addPostValueForKey(FXId(value.value_or("")), key);
}

Text textMember(const platform::Value& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::int64_t integerMember(const platform::Value& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end()) return 0;
    if (it->is_number()) return static_cast<std::int64_t>(it->get<double>());
    if (it->is_string()) return ProvisionSDKUtils::integerValue(it->get<std::string>());
    return 0;
}

// A reply that is no JSON object reads as an empty object.
platform::Value objectOf(const Text& json) {
    auto value = platform::Value::parse(json.value_or(""), nullptr, false);
    return value.is_object() ? value : platform::Value::object();
}
}  // namespace

ProvisionTextMap ProvisionSDKUtils::constructOAuthAuthorizationHeaderWithClientIDClientPass(const Text& clientID,
                                                                                          const Text& clientPass) {
    return {{"Authorization",
             "Basic " + FXBase64Util::encodeBase64WithString(clientID.value_or("") + ":" + clientPass.value_or(""))
                            .value_or("")},
            {"Content-Type", "application/x-www-form-urlencoded"}};
}

std::shared_ptr<FXHttpAccessorFormRequest> ProvisionSDKUtils::createGetTokenFormRequest(const GetTokenInput& input) {
    auto request = formWithHeader(input.clientID, input.clientKey);
    addField(*request, "grant_type", input.grantType);
    addField(*request, "code", input.code);
    addField(*request, "redirect_uri", input.redirectUri);
    addField(*request, "client_id", input.clientID);
    addField(*request, "client_key", input.clientKey);
    return request;
}

std::shared_ptr<FXHttpAccessorFormRequest> ProvisionSDKUtils::createRefreshTokenFormRequest(
    const RefreshTokenInput& input) {
    auto request = formWithHeader(input.clientID, input.clientKey);
    addField(*request, "grant_type", input.grantType);
    addField(*request, "refresh_token", input.refreshToken);
    return request;
}

bool ProvisionSDKUtils::checkOAuthJsonResponseDictOutput(const platform::Value& reply, const Dict& output) {
    auto it = reply.find("error");
    if (it == reply.end()) return true;
    if (output) {
        if (it->is_string()) output->setObjectForKey(it->get<std::string>(), PROVISION_SDK_KEY_OAUTH_ERROR);
        else output->setObjectForKey(it->dump(), PROVISION_SDK_KEY_OAUTH_ERROR);
    }
    return false;
}

std::int32_t ProvisionSDKUtils::parseGetTokenJsonResponseOutput(const Text& json, const Dict& output) {
    auto reply = objectOf(json);
    if (!checkOAuthJsonResponseDictOutput(reply, output)) return -1;
    auto out = std::make_shared<GetTokenOutput>();
    out->accessToken = textMember(reply, "access_token");
    out->refreshToken = textMember(reply, "refresh_token");
    out->tokenType = textMember(reply, "token_type");
    out->expiresIn = integerMember(reply, "expires_in");
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    return 0;
}

std::int32_t ProvisionSDKUtils::parseRefreshTokenJsonResponseOutput(const Text& json, const Dict& output) {
    auto reply = objectOf(json);
    if (!checkOAuthJsonResponseDictOutput(reply, output)) return -1;
    auto out = std::make_shared<RefreshTokenOutput>();
    out->accessToken = textMember(reply, "access_token");
    out->tokenType = textMember(reply, "token_type");
    out->expiresIn = integerMember(reply, "expires_in");
    if (output) output->setObjectForKey(FXWrap(out), PROVISION_SDK_KEY_RESPONSE_INFO);
    return 0;
}

#pragma once
// The class operations of the login client: the configuration record, the
// certificate encryption, digests and random texts, the request bodies and
// the reading of the replies, the request headers and the OAuth forms.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKForward.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class FXDictionary;
class FXHttpAccessorFormRequest;
class FXHttpAccessorResponse;
class FXXmlNode;

class ProvisionSDKUtils {
public:
    using Text = ProvisionText;
    using Dict = std::shared_ptr<FXDictionary>;

    // ----- the configuration record
    static bool saveConfigInfo(const std::shared_ptr<ProvisionSDKConfigInfo>& config);
    static std::shared_ptr<ProvisionSDKConfigInfo> getConfigInfo();
    static void setLoginInputFromConfigInfo(LoginInput& input);

    // ----- encryption, digests, random texts
    // RSA PKCS #1 v1.5 of the first 16 characters of `plain` with the key of
    // the chain's first certificate (Base64 DER texts), once the chain is
    // trusted; upper-case hex. With a host the leaf must also name it.
    static Text encryptWithCertChain(const std::string& plain, const std::vector<std::string>& certificates,
                                     const Text& host = std::nullopt);
    static Text encryptSHA256(const Text& text);
    static std::string md5(const Text& text);
    static std::string sha1(const std::string& text);
    static std::string getRandomString();
    static std::string getRandomStringMaxSix();
    // A nonce that is never empty: getRandomString drawn again while it is.
    static std::string nonEmptyRandomString(bool maxSix);
    static std::string deviceType();
    // AES-128 (ECB, PKCS #7) with the first 16 bytes of a key text, as the
    // login server's bodies are sealed; nothing when the plain bytes are not UTF-8.
    static platform::Bytes sealText(const std::string& text, const std::string& key);
    static Text openText(const platform::Bytes& cipher, const std::string& key);

    // ----- request headers
    // 11 for a text with "@", 10 for 11 decimal digits, else 5.
    static std::int32_t getIdentifierType(const Text& identifier);
    static ProvisionTextMap constructMobileXMLWithRouteInfoHeaderWithIDAndToken(const Text& account, const Text& token);
    static ProvisionTextMap constructXMLWithRouteInfoHeaderWithIDAndTokenIsNeedZip(const Text& userID,
                                                                                  const Text& token, bool zip);
    static void addCustomHeadersFromInput(ProvisionTextMap& headers, const AuthRequestBase& input);
    // Every byte but letters, digits, "-", ".", "_" and "~" as %XX.
    static std::string encodeQueryComponent(const Text& value);

    // ----- request bodies
    static ProvisionSDKHttpRequest createAuthTokenRefreshXml(const AuthTokenRefreshInput& input);
    static ProvisionSDKHttpRequest createGetDyncPasswdXml(const GetDyncPasswdInput& input);
    // Completes a missing or "error" requestIP with "127.0.0.1".
    static ProvisionSDKHttpRequest createLoginInputXml(LoginInput& input);
    static ProvisionSDKHttpRequest createLogoutInputXml(const LogoutInput& input);
    static ProvisionSDKHttpRequest createPcModifyPWDXml(const PcModifyPWDInput& input);
    static ProvisionSDKHttpRequest createVerifyCodeXml(const VerifyCodeInput& input);
    static ProvisionSDKHttpRequest createVerifyCodeAuthXml(const VerifyCodeAuthInput& input);
    static ProvisionSDKHttpRequest createVerifyDyncPasswdXml(const VerifyDyncPasswdInput& input);
    static ProvisionSDKHttpRequest createNotificationParamXml(const SetNotificationParamInput& input);
    static ProvisionSDKHttpRequest createGetCommConfigXml(const GetCommConfigInput& input);
    static ProvisionSDKHttpRequest createThirdLoginXml(const ThirdLoginInput& input);
    static ProvisionSDKHttpRequest createCredentialTokenXml(const CredentialTokenInput& input);
    static ProvisionSDKHttpRequest createRegisterLoginXml(const RegisterLoginInput& input);
    static ProvisionSDKHttpRequest createGetPictureCodeXml(const GetPictureCodeInput& input);
    static ProvisionSDKHttpRequest createCreateUserXml(const CreateUserInput& input);
    static ProvisionSDKHttpRequest createModifyNimbraPwdXml(const ModifyNimbraPwdInput& input);
    static ProvisionSDKHttpRequest createGetNumAttributionXml(const GetNumAttributionInput& input);

    // ----- reading replies into the callback dictionary; each returns the result code
    static std::int32_t parseAuthTokenRefreshXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseGetDyncPasswdXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseLoginInputXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseLogoutInputXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parsePcModifyPWDXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseVerifyCodeAuthXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseVerifyDyncPasswdXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseSetNotificationParamXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseGetCommConfigXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(const FXHttpAccessorResponse& response,
                                                                      const Dict& output, const std::string& key,
                                                                      bool selfEncrypt);
    static std::int32_t parseCredentialTokenXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseRegisterLoginXmlOutput(const Text& json, const Dict& output);
    static std::int32_t parseGetPictureCodeXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseCreateUserXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseModifyNimbraPwdXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseGetCertXmlOutput(const Text& xml, const Dict& output);
    static std::int32_t parseGetNumAttributionXmlOutput(const Text& xml, const Dict& output);
    // The server list of a login reply's first "serverinfo" (one trailing "/"
    // cut from the addresses).
    static ProvisionTextMap parseLoginInputServerInfo(const FXXmlNode& root);
    static std::vector<std::string> extractCerts(const std::string& content);
    static std::string trimString(const std::string& text);
    static std::string trimRubbishCharacter(const std::string& text);
    // The leading decimal integer of a text, as atoi reads it.
    static std::int64_t integerValue(const std::string& text);

    // ----- OAuth forms and replies
    static ProvisionTextMap constructOAuthAuthorizationHeaderWithClientIDClientPass(const Text& clientID,
                                                                                  const Text& clientPass);
    static std::shared_ptr<FXHttpAccessorFormRequest> createGetTokenFormRequest(const GetTokenInput& input);
    static std::shared_ptr<FXHttpAccessorFormRequest> createRefreshTokenFormRequest(const RefreshTokenInput& input);
    static bool checkOAuthJsonResponseDictOutput(const platform::Value& reply, const Dict& output);
    static std::int32_t parseGetTokenJsonResponseOutput(const Text& json, const Dict& output);
    static std::int32_t parseRefreshTokenJsonResponseOutput(const Text& json, const Dict& output);
};

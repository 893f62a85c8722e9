#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorRequest.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/AuthRequestDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKHttpRequest.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtils.h"
#include "ProvisionSDK/Utils/ProvisionSDKUtilsHelper.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/RsaKey.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"

namespace {

using U = ProvisionSDKUtils;

std::shared_ptr<FXDictionary> dict() { return FXDictionary::dictionary(); }

std::string codeOf(const std::shared_ptr<FXDictionary>& d, const char* key = "resultCode") {
    auto v = d->objectForKeyAs<std::string>(key);
    return v ? *v : std::string("<none>");
}

std::string derBase64(const sandbox::Certificate& c) {
    auto pem = c.certificatePem();
    return U::extractCerts(pem).at(0);
}

TEST(ProvisionSDKBodies, ElementsInOrderEscapedAndTheGetServicesPercentEncoded) {
    AuthTokenRefreshInput refresh;
    refresh.token = "t";
    refresh.userId = "u";
    refresh.account = "a";
    EXPECT_EQ(*U::createAuthTokenRefreshXml(refresh).strBody,
              "<root><token>t</token><userid>u</userid><account>a</account></root>");
    refresh.token = "x&y<z";
    refresh.userId.reset();
    EXPECT_EQ(*U::createAuthTokenRefreshXml(refresh).strBody,
              "<root><token>x&amp;y&lt;z</token><userid></userid><account>a</account></root>");

    RegisterLoginInput reg;
    reg.requestDomain = "https://h";
    reg.account = "a&b";
    reg.password = "secret";
    auto url = *U::createRegisterLoginXml(reg).strUrl;
    EXPECT_NE(url.find("account=a%26b&password=" + U::md5(std::string("secret")) + "&"), std::string::npos) << url;
    EXPECT_EQ(url.find("secret"), std::string::npos);
    EXPECT_EQ(url.rfind("https://h/registerAndLogin.json?appid=&service=", 0), 0u);
    EXPECT_FALSE(U::createRegisterLoginXml(reg).strBody);

    LoginInput login;
    login.vcStr = "";
    auto body = *U::createLoginInputXml(login).strBody;
    EXPECT_EQ(login.requestIP, "127.0.0.1");
    EXPECT_NE(body.find("<requestip>127.0.0.1</requestip>"), std::string::npos);
    EXPECT_EQ(body.find("vcStr"), std::string::npos);

    ThirdLoginInput third;
    third.verfycode = "a<b]]>c";
    auto thirdBody = *U::createThirdLoginXml(third).strBody;
    EXPECT_NE(thirdBody.find("<verfycode><![CDATA[a<b]]]]><![CDATA[>c]]></verfycode>"), std::string::npos);
    EXPECT_EQ(thirdBody.substr(thirdBody.size() - 30), "<loginMode></loginMode></root>");
    third.srvInfoVer = "";
    EXPECT_NE(U::createThirdLoginXml(third).strBody->find("<srvInfoVer></srvInfoVer></root>"), std::string::npos);

    SetNotificationParamInput note;
    note.account = "13800000000";
    note.clientType = 1;
    auto noteBody = *U::createNotificationParamXml(note).strBody;
    EXPECT_EQ(noteBody.rfind("<setNotificationParam><userID></userID><clienttype>1</clienttype>", 0), 0u);
    EXPECT_NE(noteBody.find("<account>13800000000</account></setNotificationParam>"), std::string::npos);
    note.userID = "u1";
    EXPECT_EQ(U::createNotificationParamXml(note).strBody->find("<account>"), std::string::npos);

    EXPECT_EQ(U::encodeQueryComponent(std::string("a b/c~-._é")), "a%20b%2Fc~-._%C3%A9");
}

TEST(ProvisionSDKCrypto, DigestsRandomTextsAndIdentifierTypes) {
    EXPECT_EQ(U::md5(std::string("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(*U::encryptSHA256(std::string("abc")),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_FALSE(U::encryptSHA256(std::nullopt));
    bool sawEmpty = false;
    for (int i = 0; i < 2000; ++i) {
        auto shortText = U::getRandomStringMaxSix();
        EXPECT_LE(shortText.size(), 6u);
        auto text = U::getRandomString();
        EXPECT_LE(text.size(), 32u);
        EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                  std::string::npos);
        sawEmpty = sawEmpty || text.empty();
        EXPECT_FALSE(U::nonEmptyRandomString(true).empty());
    }
    (void)sawEmpty;  // 1 in 256: not asserted
    struct Case {
        const char* id;
        int type;
    } cases[] = {{"a@b", 11}, {"13800000000", 10}, {"1380000000", 5}, {"1380000000x", 5}, {"", 5}};
    for (const auto& c : cases) EXPECT_EQ(U::getIdentifierType(std::string(c.id)), c.type) << c.id;
}

TEST(ProvisionSDKCrypto, TheClientKeyIsEncryptedOnlyWithATrustedChainNamingTheHost) {
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
    const auto& kit = sandbox::SandboxCertificates::shared().authority();
    auto leaf = kit.issueServerCertificate({}, {"127.0.0.1"}, sandbox::CertificateAuthority::KeyKind::Rsa2048);
    std::vector<std::string> chain{derBase64(leaf), derBase64(kit.certificate())};
    const std::string uuid = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";

    auto hex = U::encryptWithCertChain(uuid, chain, std::string("127.0.0.1"));
    ASSERT_TRUE(hex);
    EXPECT_EQ(hex->size(), 512u);
    auto key = platform::RsaKey::fromNative(leaf.key()).value();
    auto plain = key.decrypt(platform::RsaPadding::PKCS1, FXAesUtil::hexToChar(*hex).value()).value();
    EXPECT_EQ(std::string(plain.begin(), plain.end()), uuid.substr(0, 16));

    EXPECT_FALSE(U::encryptWithCertChain(uuid, chain, std::string("127.0.0.9")));
    EXPECT_FALSE(U::encryptWithCertChain(uuid, std::vector<std::string>(65, chain[0])));
    EXPECT_FALSE(U::encryptWithCertChain(uuid, {"not base64 at all!", chain[1]}));
    sandbox::CertificateAuthority stranger("Stranger");
    auto other = stranger.issueServerCertificate({}, {"127.0.0.1"}, sandbox::CertificateAuthority::KeyKind::Rsa2048);
    EXPECT_FALSE(U::encryptWithCertChain(uuid, {derBase64(other), derBase64(stranger.certificate())}));
}

TEST(ProvisionSDKReplies, ReturnBasedParsersTakeTheirElementAndFileOutputsOnlyOnSuccess) {
    auto d = dict();
    EXPECT_EQ(U::parseAuthTokenRefreshXmlOutput(std::string("<root><return>00</return><token>t</token></root>"), d), 0);
    EXPECT_EQ(codeOf(d), "0");
    EXPECT_FALSE(d->containsKey("authTokenRefreshOutput"));

    d = dict();
    U::parseAuthTokenRefreshXmlOutput(
        std::string("<root><return>0</return><return>7</return><token>t</token><expiretime>86400</expiretime></root>"),
        d);
    auto refreshed = d->objectForKeyAs<AuthTokenRefreshOutput>("authTokenRefreshOutput");
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->token, "t");
    EXPECT_EQ(refreshed->expireTime, 86400);

    d = dict();
    EXPECT_EQ(U::parseCreateUserXmlOutput(std::string("<root><return>0</return><return>7</return><desc>x</desc></root>"), d), 7);
    EXPECT_EQ(codeOf(d, "return"), "7");
    EXPECT_EQ(codeOf(d, "desc"), "x");
    EXPECT_FALSE(d->containsKey("resultCode"));

    d = dict();
    EXPECT_EQ(U::parseLogoutInputXmlOutput(std::string("<root><return>1"), d), -1);
    EXPECT_EQ(codeOf(d), "-1");
    d = dict();
    EXPECT_EQ(U::parseLogoutInputXmlOutput(std::string("<root/>"), d), -1);

    d = dict();
    EXPECT_EQ(U::parseSetNotificationParamXmlOutput(std::string("<setNotificationParam/>"), d), 0);
    EXPECT_EQ(U::parseSetNotificationParamXmlOutput(std::string("<s resultCode=\"12\"/>"), d), 12);

    d = dict();
    U::parseGetCommConfigXmlOutput(
        std::string("<r resultCode=\"0\"><configInfo><pairsItemList><pairsItem><key>k</key><value>1</value></pairsItem>"
                    "<pairsItem><key>k</key><value>2</value></pairsItem><pairsItem><key>lonely</key></pairsItem>"
                    "</pairsItemList><version>v9</version></configInfo></r>"),
        d);
    auto config = d->objectForKeyAs<GetCommConfigOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->pairsItemList, (ProvisionTextMap{{"k", "2"}}));
    EXPECT_EQ(config->version, "v9");

    d = dict();
    EXPECT_EQ(U::parseGetPictureCodeXmlOutput(std::string("<r><error code=\"E1\" user-msg=\"busy\"/></r>"), d), -1);
    auto picture = d->objectForKeyAs<GetPictureCodeOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->errorCode, "E1");
    EXPECT_EQ(picture->errorMsg, "busy");

    d = dict();
    EXPECT_EQ(U::parseRegisterLoginXmlOutput(std::string("not json"), d), -1);
    EXPECT_EQ(codeOf(d, "error_code"), "-1");
    EXPECT_FALSE(d->containsKey("resultCode"));
    d = dict();
    EXPECT_EQ(U::parseRegisterLoginXmlOutput(std::string(R"({"error_code":"2001","msg":"m"})"), d), 2001);
    EXPECT_EQ(codeOf(d, "msg"), "m");
}

TEST(ProvisionSDKReplies, TheLoginServersServerListAndCertificates) {
    auto d = dict();
    std::string reply =
        "<root><return>0</return><serverinfo><rifurl>http://r:80/a/</rifurl><cabhttpurl>x//</cabhttpurl>"
        "<imsuser>u</imsuser><pingurl>p/</pingurl></serverinfo><token>t</token></root>";
    U::parseLoginInputXmlOutput(reply, d);
    auto login = d->objectForKeyAs<LoginOutput>("loginOutput");
    ASSERT_TRUE(login && login->serverInfo);
    EXPECT_EQ(*login->serverInfo,
              (ProvisionTextMap{{"rifurl", "http://r:80/a"}, {"cabhttpurl", "x/"}, {"imsuser", "u"}, {"pingurl", "p/"}}));

    std::string pem = sandbox::SandboxCertificates::shared().authority().certificate().certificatePem();
    std::string two = "  \n" + pem + "\n" + pem;
    auto certs = U::extractCerts(two);
    ASSERT_EQ(certs.size(), 2u);
    EXPECT_EQ(certs[0], certs[1]);
    EXPECT_EQ(certs[0].find("-----"), std::string::npos);
    EXPECT_EQ(U::extractCerts(pem), std::vector<std::string>{certs[0]});

    d = dict();
    EXPECT_EQ(U::parseGetCertXmlOutput("<root><return>0</return><notBefore>20260101</notBefore><content>" + two +
                                           "</content></root>",
                                       d),
              0);
    EXPECT_EQ(codeOf(d, "notBefore"), "20260101");
    EXPECT_EQ(d->objectForKeyAs<std::vector<std::string>>("content")->size(), 2u);
    d = dict();
    EXPECT_EQ(U::parseGetCertXmlOutput(std::string("<root><return>5</return></root>"), d), -1);
    EXPECT_EQ(codeOf(d), "5");
    EXPECT_FALSE(d->containsKey("content"));
}

std::shared_ptr<FXHttpAccessorResponse> responseOf(const std::string& text, platform::Bytes bytes = {}) {
    if (bytes.empty()) bytes.assign(text.begin(), text.end());
    return FXHttpAccessorResponse::
        responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
            true, 200, text, bytes, {}, FXId{}, 10);
}

TEST(ProvisionSDKReplies, ThirdLoginRepliesPlainEncryptedOrBroken) {
    const std::string key = "0123456789ABCDEFXYZ";
    auto d = dict();
    EXPECT_EQ(U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*responseOf("<root><return>0</return></root>"), d, key,
                                                               false),
              0);
    EXPECT_EQ(codeOf(d, "loginNetStatus"), "0");
    EXPECT_EQ(codeOf(d), "0");
    EXPECT_TRUE(d->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO));

    std::string doc =
        "<root><return>0</return><token>one</token><token>two</token><expiretime>86400</expiretime>"
        "<userExtInfo><a>1</a><b></b></userExtInfo><serverinfo><rifurl>http://h:1/</rifurl></serverinfo></root>";
    auto cipher = U::sealText(doc, key);
    d = dict();
    EXPECT_EQ(U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*responseOf(FXAesUtil::charToHex(cipher)), d, key, false),
              0);
    auto out = d->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->token, "two");
    EXPECT_EQ(out->expiretime, 86400);
    EXPECT_EQ(out->userExtInfo, (ProvisionTextMap{{"a", "1"}}));
    EXPECT_EQ(out->serverinfo.at("rifurl"), "http://h:1");
    EXPECT_FALSE(d->containsKey("loginNetStatus"));

    // Self-encrypted: the raw bytes are the cipher, whatever their text form.
    d = dict();
    std::string latin(cipher.begin(), cipher.end());
    EXPECT_EQ(U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*responseOf(latin, cipher), d, key, true), 0);
    EXPECT_EQ(d->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO)->token, "two");

    for (const std::string& bad : {std::string("<html><body>x</body></html>"), std::string(),
                                   FXAesUtil::charToHex(U::sealText(doc, "wrong key here!!"))}) {
        d = dict();
        EXPECT_EQ(U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*responseOf(bad), d, key, false), -1);
        EXPECT_TRUE(d->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO));
    }
}

// The sandbox's login server answers from these files: each element they hold
// is one the client reads, so a name that differs between the two shows here.
std::string aasFixture(const char* name) {
    std::ifstream in(std::string(PELIX_AAS_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProvisionSDKReplies, TheSandboxLoginFilesAreReadWhole) {
    auto d = dict();
    ASSERT_EQ(U::parseLoginInputXmlOutput(aasFixture("login.do.xml"), d), 0);
    auto login = d->objectForKeyAs<LoginOutput>("loginOutput");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userId, "{{userid}}");
    EXPECT_EQ(login->loginId, "sandbox-login-2");
    EXPECT_EQ(login->token, "{{token}}");
    EXPECT_EQ(login->expireTime, 86400);
    EXPECT_EQ(login->user, "{{user}}");
    EXPECT_EQ(login->virId, "{{userid}}");
    ASSERT_TRUE(login->serverInfo);
    EXPECT_EQ(*login->serverInfo, (ProvisionTextMap{{"rifurl", "http://{{address:cloud-http}}"},
                                                    {"rifhttpsurl", "https://{{address:cloud}}"}}));

    const std::string key = "0123456789ABCDEFXYZ";
    d = dict();
    auto cipher = U::sealText(aasFixture("thirdlogin.xml"), key);
    ASSERT_EQ(U::parseThirdLoginXmlOutputDecodeInfoSelfEncrypt(*responseOf(FXAesUtil::charToHex(cipher)), d, key, false),
              0);
    auto third = d->objectForKeyAs<ThirdLoginOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->token, "{{token}}");
    EXPECT_EQ(third->loginid, "sandbox-login-1");
    EXPECT_EQ(third->userid, "{{userid}}");
    EXPECT_EQ(third->account, "{{msisdn}}");
    EXPECT_EQ(third->expiretime, 86400);
    EXPECT_EQ(third->usrPwd, "8F1B7E0C2D3A4B5C6D7E8F9012345678");
    EXPECT_EQ(third->serverinfo, (ProvisionTextMap{{"rifurl", "{{rif}}/solvaneApp"},
                                                   {"rifhttpsurl", "{{rifhttps}}"},
                                                   {"marketurl", "{{rifhttps}}"},
                                                   {"pingurl", "{{rif}}/ping"}}));
    EXPECT_EQ(third->userExtInfo, (ProvisionTextMap{{"level", "3"}}));
    EXPECT_EQ(third->areaCode, "0571");
    EXPECT_EQ(third->provCode, "33");

    d = dict();
    ASSERT_EQ(U::parseGetCommConfigXmlOutput(aasFixture("getCommConfig.xml"), d), 0);
    auto config = d->objectForKeyAs<GetCommConfigOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->version, "7");
    EXPECT_EQ(config->pairsItemList, (ProvisionTextMap{{"upload_max", "20"}}));

    d = dict();
    ASSERT_EQ(U::parseGetPictureCodeXmlOutput(aasFixture("GetPicCodeV4.xml"), d), 0);
    auto picture = d->objectForKeyAs<GetPictureCodeOutput>(PROVISION_SDK_KEY_RESPONSE_INFO);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->picID, "pic-1");
    EXPECT_EQ(picture->picStr, "iVBORw0KGgo=");
}

TEST(ProvisionSDKOAuth, FormsInOrderAndRepliesWithErrorsOrTokens) {
    GetTokenInput input;
    input.grantType = "authorization_code";
    input.code = "c0de";
    input.redirectUri = "https://r/cb";
    input.clientID = "app";
    input.clientKey = "k3y";
    auto form = U::createGetTokenFormRequest(input);
    EXPECT_EQ(form->postFormat(), 1);
    EXPECT_EQ(form->header().at("Authorization"), "Basic " + platform::Base64::encode(platform::bytesOf("app:k3y")));
    EXPECT_EQ(form->header().at("Content-Type"), "application/x-www-form-urlencoded");
    std::vector<std::string> keys;
    for (const auto& field : form->formData()->postData()) keys.push_back(field["key"].get<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"grant_type", "code", "redirect_uri", "client_id", "client_key"}));

    auto d = dict();
    EXPECT_EQ(U::parseGetTokenJsonResponseOutput(std::string(R"({"error":"invalid_grant"})"), d), -1);
    EXPECT_EQ(codeOf(d, PROVISION_SDK_KEY_OAUTH_ERROR), "invalid_grant");
    EXPECT_FALSE(d->containsKey(PROVISION_SDK_KEY_RESPONSE_INFO));
    for (const std::string& reply : {std::string(R"({"access_token":"a","expires_in":"3600"})"),
                                     std::string(R"({"access_token":"a","expires_in":3600})")}) {
        d = dict();
        EXPECT_EQ(U::parseRefreshTokenJsonResponseOutput(reply, d), 0);
        EXPECT_EQ(d->objectForKeyAs<RefreshTokenOutput>(PROVISION_SDK_KEY_RESPONSE_INFO)->expiresIn, 3600);
    }
    d = dict();
    EXPECT_EQ(U::parseGetTokenJsonResponseOutput(std::string("[1,2]"), d), 0);
    EXPECT_EQ(d->objectForKeyAs<GetTokenOutput>(PROVISION_SDK_KEY_RESPONSE_INFO)->expiresIn, 0);
}

TEST(ProvisionSDKRecords, ChecksAndMaskedDescriptions) {
    GetDyncPasswdInput dync;
    dync.account = std::string(129, '1');
    dync.msisdn = "13800000000";
    dync.random = "r";
    dync.mode = "0";
    dync.reqType = "3";
    EXPECT_TRUE(dync.isInputValid());
    dync.msisdn.reset();
    EXPECT_FALSE(dync.isInputValid());
    dync.account = "a";
    dync.mode = "00";
    EXPECT_FALSE(dync.isInputValid());

    LoginInput login;
    login.user = "u";
    login.version = std::string(30, 'v');
    login.clientType = "c";
    login.pinType = "0";
    login.requestIP = "ip";
    login.userPass_SHA256 = "p";
    EXPECT_TRUE(login.isInputValid());
    login.version = std::string(31, 'v');
    EXPECT_FALSE(login.isInputValid());

    VerifyCodeInput code;
    EXPECT_FALSE(code.isInputValid());
    code.account = "";
    EXPECT_TRUE(code.isInputValid());

    AuthLoginInput auth;
    auth.userName = "u";
    auth.userPass = "p";
    EXPECT_FALSE(auth.isInputValid());  // no verifyCode at all
    auth.verifyCode = "";
    for (int kind : {0, 3}) {
        auth.userType = kind;
        auth.passType = kind;
        EXPECT_TRUE(auth.isInputValid());
    }
    for (int kind : {-1, 4}) {
        auth.userType = kind;
        EXPECT_FALSE(auth.isInputValid());
    }

    NimbraSsoLoginInput sso;
    sso.account = "138";
    sso.ssoToken = "SSO-SECRET";
    sso.ssoKey = "KEY-SECRET";
    EXPECT_TRUE(sso.isInputValid());
    ThirdLoginInput third;
    third.dycpwd = "SSO-SECRET";
    third.clientkey_encrypt = "KEY-SECRET";
    EXPECT_FALSE(third.isInputValid());
    login.secInfo = "KEY-SECRET";
    login.userPass_SHA256 = "SSO-SECRET";
    for (const auto& text : {sso.description(), third.description(), login.description()}) {
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
        EXPECT_NE(text.find(kProvisionSecretMask), std::string::npos) << text;
    }
}

TEST(ProvisionSDKConfig, TheRecordFollowsTheStoredItems) {
    auto store = NimbraConfig::shareInstance();
    auto items = store->itemsDic();
    items->setStringForKey("13800000000", "user_account");
    items->setStringForKey("tok-1", "user_token");
    items->setStringForKey("30", "auth_token_timeout");
    store->save();  // other tests of the process may have built the record already
    auto& helper = ProvisionSDKUtilsHelper::defaultHelper();
    auto record = U::getConfigInfo();
    EXPECT_EQ(record->token(), "tok-1");
    EXPECT_EQ(record->auth_token_timeout(), 30);
    // The record is the process's: the sign-on tests after this one send plain.
    const bool httpsAll = record->use_https_all();
    struct Restore {
        std::shared_ptr<ProvisionSDKConfigInfo> record;
        bool httpsAll;
        ~Restore() { record->setUse_https_all(httpsAll); }
    } restore{record, httpsAll};
    record->setUse_https_all(true);
    auto key = helper.provisionSDKConfigKey();

    items->setStringForKey("tok-2", "user_token");
    items->removeObjectForKey("auth_token_timeout");
    items->removeObjectForKey("user_account");
    store->save();
    auto again = U::getConfigInfo();
    EXPECT_EQ(again.get(), record.get());
    EXPECT_EQ(again->token(), "tok-2");
    EXPECT_EQ(again->auth_token_timeout(), 30);
    EXPECT_EQ(again->account(), "13800000000");
    EXPECT_TRUE(again->use_https_all());
    EXPECT_NE(helper.provisionSDKConfigKey(), key);

    EXPECT_FALSE(U::saveConfigInfo(nullptr));
    EXPECT_EQ(U::getConfigInfo().get(), record.get());

    record->setVirID(std::string("v"));
    EXPECT_FALSE(record->copy()->virID());
    auto fresh = std::make_shared<ProvisionSDKConfigInfo>();
    EXPECT_TRUE(fresh->use_https_auth());
    fresh->setAuth_token_timeout(7);
    fresh->recoverToInitializeState();
    EXPECT_FALSE(fresh->use_https_auth());
    EXPECT_EQ(fresh->auth_token_timeout(), 7);
    EXPECT_EQ(fresh->token(), std::string());
}

}  // namespace

#pragma once
// The client's own sign-in with the contacts-sync server: SMS codes for
// login and registration, login by password (plain, digest, or digest and
// MD5) or by SMS code, and registration. One step at a time; the delegate
// hears every outcome on the main thread. The password is kept in the
// keychain, never in user defaults.
#include <memory>
#include <optional>
#include <string>

#include "SyncLibary/CVHttpRequest.h"
#include "SyncLibary/CVSuperNetworkEngine.h"
#include "SyncLibary/Model/CVNetworkDataRootNode.h"

class CVRegisterDeviceEngine;

class CVCVLoginEngineDelegate {
public:
    virtual ~CVCVLoginEngineDelegate() = default;
    virtual void loginSuccessWithStr(const std::string& first, const std::string& second) = 0;
    virtual void loginFailWithStrWithError(const std::string& first, const std::string& message, long long code) = 0;
    virtual void getVerifyCodeSuccess() {}
    virtual void getVerifyCodeFail(const std::string& /*message*/) {}
    virtual void getAuthVerifyCodeSuccess() {}
    virtual void getAuthVerifyCodeFail(const std::string& /*message*/) {}
    virtual void authRegisterSuccess() {}
    virtual void authRegisterFailErrorCode(const std::string& /*message*/, long long /*code*/) {}
};

class CVGetSMSAuthCode : public CVNetworkDataRootNode {
public:
    void parse(const platform::Value& reply) override;
    std::optional<std::string> result;
};

class CVLoginEngine : public CVSuperNetworkEngine,
                      public CVHttpRequestDelegate,
                      public std::enable_shared_from_this<CVLoginEngine> {
public:
    static constexpr const char* kPasswordKey = "password";
    static std::shared_ptr<CVLoginEngine> create();
    ~CVLoginEngine() override;

    void getVerifyCode(const std::string& mobile);
    void getAuthVerifyCode(const std::string& mobile);
    void loginWithCodeWithCodeWithType(const std::string& user, const std::string& secret, int type);
    void authRegisterWithMobileWithPwdWithCode(const std::string& mobile, const std::string& password, const std::string& code);
    void httpPostWithDictionary(const std::string& url, const platform::Value& dictionary);
    void httpPostWithParams(const std::string& url, const std::string& text);
    void httpPostWithData(const std::string& url, const platform::Bytes& data);
    bool checkGetVerifyResponse(const std::string& reply);
    bool checkAuthRegisterGetVerifyResponse(const std::string& reply);
    bool checkAuthRegisterResponse(const std::string& reply);
    bool checkLoginResponse(const std::string& reply);
    bool checkSessionResponse(const std::string& reply);
    void setLoginState(long long code);
    void setLoginStateType(long long code, int /*type*/) { setLoginState(code); }
    static void logoutWhenSessionUseless() {}
    // SHA-1 of "<domain>:<password>" (setting "sync.login_digest_domain"), upper-case hex.
    static std::string loginDigest(const std::string& password);
    // The password a successful login kept, from the keychain.
    static std::optional<std::string> storedPassword();

    void httpRequestFinish(const std::optional<platform::Bytes>& data) override;
    void httpRequestFail(long long code) override;

    std::weak_ptr<CVCVLoginEngineDelegate> delegate;
    std::string curUserName;
    std::string curPass;
    std::optional<std::string> md5Pass;
    long long curLoginStep = 0;
    std::shared_ptr<CVHttpRequest> request;
    long long autoSyncInLoginType = 0;
    long long serverContactsQuantity = 0;

private:
    CVLoginEngine() = default;
    std::shared_ptr<CVRegisterDeviceEngine> registerApnsEngine();
    std::shared_ptr<CVRegisterDeviceEngine> registerApnsEngine_;
};

#include "TelvixLibrary/DUVAManager.h"

#include <algorithm>
#include <cstdlib>

#include "TelvixLibrary/CHKeychain.h"
#include "TelvixLibrary/NSUserDefaultsManager.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/TelvixSetting.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/net/TelvixHttp.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Device.h"

using platform::Value;

namespace {

using telvix::setting;

void post(const char* name) { platform::NotificationCenter::defaultCenter().post(name); }

std::string withoutDashes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    return text;
}

std::string appVersion() {
    auto version = platform::Bundle::main()->infoValue("CFBundleShortVersionString");
    return version && version->is_string() ? version->get<std::string>() : "";
}

// A boot member as the globals keep it: a text, or nothing.
std::optional<std::string> textMember(const Value& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

Value member(const Value& reply, const char* key) {
    auto it = reply.find(key);
    return it == reply.end() ? Value() : *it;
}

// A number, or a text of digits, read as an integer; nothing otherwise.
std::optional<long long> integerOf(const Value& value) {
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        long long n = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && end && *end == '\0') return n;
    }
    return std::nullopt;
}

// A reply's "code"; nothing when the reply is no object or has no numeric code.
std::optional<long long> codeOf(const Value& reply) {
    if (!reply.is_object()) return std::nullopt;
    return integerOf(member(reply, "code"));
}

}  // namespace

std::shared_ptr<DUVAManager> DUVAManager::sharedInstance() {
    static std::shared_ptr<DUVAManager> instance(new DUVAManager());
    return instance;
}

std::string DUVAManager::p_getURLWithParametersForHost(const std::string& path, const std::string& host) const {
    return BaseAFHTTPManager::p_getURLWithParametersForHost(path, host);
}

std::string DUVAManager::imei() const {
    if (auto stored = CHKeychain::load(kImeiItem); stored && stored->is_string())
        return withoutDashes(stored->get<std::string>());
    std::string identifier = withoutDashes(platform::Uuid::create());
    if (identifier.size() > 32) identifier.resize(32);
    CHKeychain::saveData(kImeiItem, identifier);
    return identifier;
}

std::string DUVAManager::getMacAddress() const {
    std::string failure;
    if (auto address = TelvixGlobals::interfaceAddress(":", &failure)) {
        platform::Log::system().info("Mac Address: {}", *address);
        return *address;
    }
    platform::Log::system().info("Error: {}", failure);
    return failure;
}

Value DUVAManager::registrationParameters() const {
    auto& device = platform::Device::currentDevice();
    std::string identifier = imei();
    return Value{{"imei", identifier},
                 {"imsi", identifier},
                 {"model", device.model()},
                 {"manufacturer", "Apple"},
                 {"board", device.model()},
                 {"brand", "Apple"},
                 {"device", "ios"},
                 {"fingerprint", ""},
                 {"hardware", ""},
                 {"id", ""},
                 {"release", device.systemVersion()},
                 {"code", "000000000000000"},
                 {"mac", getMacAddress()},
                 {"phoneNum", ""},
                 {"version", appVersion()}};
}

void DUVAManager::registeredMobileInformation() {
    std::weak_ptr<DUVAManager> weak = shared_from_this();
    auto bootAfterwards = [weak] {
        if (auto self = weak.lock()) self->boot();
    };
    Value parameters = registrationParameters();
    std::string host = setting("telvix.register_base_url");
    platform::Log::system().info("postRequestOperationForHost, toUrl {}, with parameters {}",
                                 p_getURLWithParametersForHost(kRegisterPath, host),
                                 telvix_net::maskedForLog(parameters.dump()));
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        host, kRegisterPath, parameters,
        [bootAfterwards](const Value& reply) {
            // "111" and "112" both mean registered; anything else, or a reply that is no object, stores nothing.
            if (reply.is_object()) {
                auto result = textMember(reply, "result");
                if (result && (*result == "111" || *result == "112"))
                    NSUserDefaultsManager::saveObjectForKey(member(reply, "KwandelId"), NSUserDefaultsManager::kKwandelId);
            }
            bootAfterwards();
        },
        [bootAfterwards](const std::string&) { bootAfterwards(); });
}

void DUVAManager::boot() {
    BaseAFHTTPManager::postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        setting("telvix.boot_base_url"), kBootPath, Value(),
        [](const Value& reply) {
            if (!reply.is_object()) return;
            auto& globals = TelvixGlobals::sharedInstance();
            globals.setDuvaShowButton(textMember(reply, "DUVA_SHOW_BUTTON"));
            globals.setDuvaFlowRules(textMember(reply, "DUVA_FLOW_RULES"));
            globals.setDuvaFlow(textMember(reply, "DUVA_FLOW"));
            globals.setActivitiesDict(member(reply, "activities"));
            globals.setMoreActivitiesArr(member(reply, "moreActivites"));
            globals.setChatRoom(textMember(reply, "chatRoom"));
            globals.setOrbiskMusicShow(textMember(reply, "ORBISK_MUSIC_SHOW"));
            globals.setYoukuShow(textMember(reply, "YOUKU_AREA_SHOW"));
            globals.setDefaultStartUpImagePath(textMember(reply, "DEFAULT_STARTUP_IMAGE_PATH"));
            globals.setOrbiskMusicArea(textMember(reply, "ORBISK_MUSIC_AREA"));
            globals.setStartUpImagePath(textMember(reply, "STARTUP_IMAGE_PATH"));
            globals.setYoukuArea(textMember(reply, "YOUKU_AREA"));
            globals.setBootRequestComplete(true);
            post(kBootCompleteNotification);
        },
        [](const std::string&) { post(kBootErrorCompleteNotification); });
}

void DUVAManager::getUserService(const std::string& path, const Value& parameters,
                                 std::function<void(const Value&)> onReply) {
    BaseAFHTTPManager::getRequestOperationForHostForParamForParametersCompletionFailure(
        setting("telvix.userservice_base_url"), path, parameters, std::move(onReply),
        [](const std::shared_ptr<platform::HttpTask>&, const std::string&) { post(kLoginErrorNotification); });
}

void DUVAManager::anonymousUserLogin_Mobile() {
    auto& globals = TelvixGlobals::sharedInstance();
    globals.setDeviceId(withoutDashes(platform::Device::currentDevice().identifierForVendor()));
    std::weak_ptr<DUVAManager> weak = shared_from_this();
    getUserService(kAnonymousLoginPath, Value{{"devicetype", "MOBILE"}, {"deviceid", globals.deviceId()}, {"idType", 1}},
                   [weak](const Value& reply) {
                       auto self = weak.lock();
                       if (!self || codeOf(reply) != 0) return;  // any other code ends the chain silently
                       auto& globals = TelvixGlobals::sharedInstance();
                       for (const auto& entry : reply.value("serviceAddrs", Value::array())) {
                           if (!entry.is_object()) continue;
                           if (integerOf(member(entry, "serviceType")) != 1) continue;
                           auto address = textMember(entry, "serviceAddr");
                           if (address) globals.setRegistUrl("http://" + *address);
                           break;
                       }
                       globals.setAnonymousUid(TelvixGlobals::uidText(member(reply, "uid")));
                       globals.setAnonymousSK(textMember(reply, "sk"));
                       NSUserDefaultsManager::saveObjectForKey(
                           globals.anonymousUid() ? Value(*globals.anonymousUid()) : Value(),
                           NSUserDefaultsManager::kAnonymousUid);
                       // The access key is a secret: it lives in the keychain, not in the defaults.
                       if (globals.anonymousSK()) CHKeychain::saveData(kAnonymousSKItem, *globals.anonymousSK());
                       else CHKeychain::deleteItem(kAnonymousSKItem);
                       self->userSuperLogin();
                   });
}

void DUVAManager::handleLoginReply(const Value& reply, const std::function<void()>& otherwise) {
    auto code = codeOf(reply);
    if (!code) return;
    if (*code != 0) {
        if (otherwise) otherwise();
        return;
    }
    Value uid = member(reply, "uid");
    NSUserDefaultsManager::saveObjectForKey(uid, NSUserDefaultsManager::kUid);
    TelvixGlobals::sharedInstance().setUid(uid);
    post(kAnonymousUserLoginCompleteNotification);
}

void DUVAManager::loginOrRegister(const Value& parameters) {
    std::weak_ptr<DUVAManager> weak = shared_from_this();
    getUserService(kUserLoginPath, parameters, [weak](const Value& reply) {
        if (auto self = weak.lock()) self->handleLoginReply(reply, [weak] {
            if (auto again = weak.lock()) again->userRegistration();
        });
    });
}

void DUVAManager::userSuperLogin() {
    auto& globals = TelvixGlobals::sharedInstance();
    // A login by phone number and the platform's fixed code: what the platform speaks.
    Value parameters{{"username", globals.phoneNum()},
                     {"validateCode", setting("telvix.validate_code")},
                     {"deviceid", globals.deviceId()},
                     {"type", "other"},
                     {"uid", globals.anonymousUid().value_or("")},
                     {"userSource", "3"},
                     {"version", appVersion()}};
    loginOrRegister(parameters);
}

void DUVAManager::userRegistration() {
    auto& globals = TelvixGlobals::sharedInstance();
    Value parameters{{"username", globals.phoneNum()},
                     {"validateCode", setting("telvix.validate_code")},
                     {"uid", globals.anonymousUid().value_or("")},
                     {"userSource", "3"}};
    std::weak_ptr<DUVAManager> weak = shared_from_this();
    getUserService(kRegisterUserPath, parameters, [weak](const Value& reply) {
        if (auto self = weak.lock()) self->handleLoginReply(reply, {});
    });
}

void DUVAManager::userLogin() {
    auto& globals = TelvixGlobals::sharedInstance();
    Value parameters{{"username", globals.phoneNum()},
                     {"validateCode", setting("telvix.validate_code")},
                     {"deviceid", globals.deviceId()},
                     {"type", "other"}};
    loginOrRegister(parameters);
}

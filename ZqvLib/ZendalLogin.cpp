#include "ZqvLib/ZendalLogin.h"

#include <map>

#include "RuvexSession/RuvexSession.h"
#include "RuvexSession/RuvexTools.h"
#include "ZqvLib/ZendalDao.h"
#include "ZqvLib/ZendalRequestData.h"
#include "ZqvLib/ZendalTools.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedClassRegistry.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"

namespace {

const RegisterDavedClass<ZendalLogin> registeredZendalLogin("ZendalLogin");

bool isSuccess(const std::optional<RuvexResponse>& reply) { return reply && reply->isSuccess(); }

// The store, its table made if this is the first use on the device (nothing else may have made it).
bool openStore(ZendalDao& dao) { return dao.open() == 0 && dao.zendal_init() == 0; }

std::optional<platform::Value> storedUser(const std::optional<std::string>& mobile) {
    ZendalDao dao;
    if (!openStore(dao)) return std::nullopt;  // a store that cannot be opened holds no record
    auto user = dao.getInfoFromUser(mobile);
    dao.close();
    return user;
}

std::string recordText(const std::optional<platform::Value>& record, const char* key) {
    if (!record || !record->contains(key) || !(*record)[key].is_string()) return "";
    return (*record)[key].get<std::string>();
}

std::any initialise(const ZendalList& data) {
    auto session = std::make_shared<RuvexSession>();
    session->setTimeout(90);
    // The flag does not choose the server: the session always talks to the configured one.
    platform::Log::system().info("zendalInit for the {} environment",
                                 zendal::number(data, 3).value_or(0) ? "production" : "test");
    session->setM_MBL_OS(platform::Device::currentDevice().systemVersion());
    session->setM_UA(ZendalTools::getTrimString(ZendalLogin::getCurrentDeviceModel()));
    auto mcid = zendal::text(data, 0);
    if (!mcid || mcid->empty()) mcid = RuvexTools::generateNewMcid();
    auto reply = session->ruvex_initOnDeviceVer(mcid, zendal::text(data, 1), zendal::text(data, 2));
    if (!isSuccess(reply)) return {};
    return ZendalList{session, *reply, data.size() > 1 ? data[1] : std::any(), *mcid};
}

std::any checkMobile(const ZendalList& data) {
    auto session = zendal::session(data, 0);
    if (!session) return {};
    auto mobile = zendal::text(data, 1);
    auto reply = session->ruvex_2201102(mobile);
    if (!isSuccess(reply)) return reply ? ZendalList{-1LL, *reply} : ZendalList{-1LL};
    auto registered = reply->text("REG_FLG");
    if (!registered || (*registered != "Y" && *registered != "y")) return ZendalList{0LL};
    platform::UserDefaults::standard().setObjectForKey(reply->text("AGR_FLG").value_or(""),
                                                       ZendalLogin::agreementKey(mobile.value_or("")));
    auto user = storedUser(mobile);
    if (!user) return ZendalList{1LL, *reply};
    bool complete = !recordText(user, "loginPwd").empty() && !recordText(user, "gesturePwd").empty();
    return ZendalList{complete ? 3LL : 4LL, *user};
}

std::any signIn(const ZendalList& data) {
    auto mobile = zendal::text(data, 0), password = zendal::text(data, 1);
    auto session = zendal::session(data, 2);
    if (!session) return {};
    std::string gesture = recordText(storedUser(mobile), "gesturePwd");
    auto reply = session->ruvex_loginWithPwdSMSNO(mobile, password, zendal::text(data, 3).value_or(""));
    if (!reply) return ZendalList{};
    std::optional<std::optional<RuvexResponse>> failedAgreement;
    if (reply->isSuccess()) {
        std::string key = ZendalLogin::agreementKey(mobile.value_or(""));
        auto& defaults = platform::UserDefaults::standard();
        if (defaults.stringForKey(key) == std::optional<std::string>("Y")) {
            auto agreed = session->ruvex_2202044();
            if (isSuccess(agreed))
                defaults.removeObjectForKey(key);
            else
                failedAgreement = agreed;
        }
        ZendalDao dao;
        if (openStore(dao)) {
            dao.saveUserInfoWithGesturePwdWithLoginPwd(mobile, gesture, password);
            dao.close();
        }
        if (reply->text("COMLOCFLG") != std::optional<std::string>("0")) {
            // Listeners see only "Y", "y" or "N".
            auto flag = reply->text("PAYPSWDSETFLAG");
            if (reply->values().contains("PAYPSWDSETFLAG") && flag != std::optional<std::string>("Y") &&
                flag != std::optional<std::string>("y"))
                reply->values()["PAYPSWDSETFLAG"] = "N";
            auto& center = platform::NotificationCenter::defaultCenter();
            center.post(ZendalLogin::kLoginOk, nullptr, nullptr, reply->values());
            for (const char* name : ZendalLogin::kAfterLogin) center.post(name);
        }
    }
    // After a failed agreement the screen sees that reply (none: the list ends at once).
    const std::optional<RuvexResponse>& first = failedAgreement ? *failedAgreement : reply;
    if (!first) return ZendalList{};
    return ZendalList{*first, mobile.value_or(""), password.value_or(""), gesture};
}

}  // namespace

std::string ZendalLogin::getCurrentDeviceModel() {
    static const std::map<std::string, std::string> models = {
        {"iPhone1,1", "iPhone2G"},    {"iPhone1,2", "iPhone3G"},     {"iPhone2,1", "iPhone3GS"},
        {"iPhone3,1", "iPhone4"},     {"iPhone3,2", "iPhone4"},      {"iPhone3,3", "iPhone4"},
        {"iPhone4,1", "iPhone4S"},    {"iPhone5,1", "iPhone5"},      {"iPhone5,2", "iPhone5"},
        {"iPhone5,3", "iPhone5c"},    {"iPhone5,4", "iPhone5c"},     {"iPhone6,1", "iPhone5s"},
        {"iPhone6,2", "iPhone5s"},    {"iPhone7,1", "iPhone6Plus"},  {"iPhone7,2", "iPhone6"},
        {"iPhone8,1", "iPhone6S"},    {"iPhone8,2", "iPhone6SPlus"}, {"iPod1,1", "iPodTouch1G"},
        {"iPod2,1", "iPodTouch2G"},   {"iPod3,1", "iPodTouch3G"},    {"iPod4,1", "iPodTouch4G"},
        {"iPod5,1", "iPodTouch5G"},   {"iPad1,1", "iPad1G"},         {"iPad2,1", "iPad2"},
        {"iPad2,2", "iPad2"},         {"iPad2,3", "iPad2"},          {"iPad2,4", "iPad2"},
        {"iPad2,5", "iPadMini1G"},    {"iPad2,6", "iPadMini1G"},     {"iPad2,7", "iPadMini1G"},
        {"iPad3,1", "iPad3"},         {"iPad3,2", "iPad3"},          {"iPad3,3", "iPad3"},
        {"iPad3,4", "iPad4"},         {"iPad3,5", "iPad4"},          {"iPad3,6", "iPad4"},
        {"iPad4,1", "iPadAir"},       {"iPad4,2", "iPadAir"},        {"iPad4,3", "iPadAir"},
        {"iPad4,4", "iPadMini2G"},    {"iPad4,5", "iPadMini2G"},     {"iPad4,6", "iPadMini2G"},
        {"i386", "iPhoneSimulator"},  {"x86_64", "iPhoneSimulator"},
    };
    std::string machine = platform::Device::currentDevice().machineName();
    auto it = models.find(machine);
    return it == models.end() ? machine : it->second;
}

std::any ZendalLogin::serve(const DavedActionRequest& request) {
    const std::string& name = request.actionName();
    const ZendalList& data = zendal::list(request.requestData());
    if (name == "zendalInit") return initialise(data);
    if (name == "checkLoginMobileNo") return checkMobile(data);
    if (name == "zendalLogin" || name == "zendalBackToHomeWithLogin") return signIn(data);
    auto session = zendal::session(data, 0);
    if (!session) return {};
    auto mobile = zendal::text(data, 1);
    if (name == "zendalGetSmsCode") {
        auto payPassword = data.size() > 3 ? zendal::text(data, 3) : std::nullopt;
        return zendal::replyOrNothing(
            session->ruvex_2201110USETYPPAYPWD(mobile, zendal::number(data, 2).value_or(0), payPassword.value_or("")));
    }
    if (name == "zendalCheckSmsCode")
        return zendal::replyOrNothing(
            session->ruvex_2201111UsetypeSmscode(mobile, zendal::number(data, 2).value_or(0), zendal::text(data, 3)));
    if (name == "zendalResetLoginPwd") {
        auto password = zendal::text(data, 2);
        auto reply = session->ruvex_2202045SVRPSWMBLCHKNO(mobile, password, zendal::text(data, 3));
        return reply ? std::any(ZendalList{*reply, password.value_or("")}) : std::any(ZendalList{});
    }
    if (name == "zendalAgreeOpen") return zendal::replyOrNothing(session->ruvex_2202044());
    return {};
}

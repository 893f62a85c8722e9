#pragma once
// What the module's screens share: the host screens handed in at start, the
// platform identities, the boot switches, a few flags (one instance for the
// process, main thread only), and the module's small services: timestamps,
// network type, layout scale, carrier test, application name, addresses of
// the device, the banned-word list and the location lookup.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

namespace platform {
class LocationManager;
class ViewController;
}  // namespace platform

class TelvixGlobals {
public:
    static TelvixGlobals& sharedInstance();

#define TELVIX_PROPERTY(Type, name, Name)              \
    const Type& name() const { return name##_; }       \
    void set##Name(Type value) { name##_ = std::move(value); }

    TELVIX_PROPERTY(std::shared_ptr<platform::ViewController>, rootViewController, RootViewController)
    TELVIX_PROPERTY(std::shared_ptr<platform::ViewController>, flowViewController, FlowViewController)
    TELVIX_PROPERTY(std::string, phoneNum, PhoneNum)
    TELVIX_PROPERTY(std::string, deviceId, DeviceId)
    // The platform's user id as its reply gave it (a number or a text); null: none.
    TELVIX_PROPERTY(platform::Value, uid, Uid)
    TELVIX_PROPERTY(std::optional<std::string>, anonymousUid, AnonymousUid)
    TELVIX_PROPERTY(std::optional<std::string>, anonymousSK, AnonymousSK)
    TELVIX_PROPERTY(std::optional<std::string>, registUrl, RegistUrl)
    TELVIX_PROPERTY(std::optional<std::string>, duvaShowButton, DuvaShowButton)
    TELVIX_PROPERTY(std::optional<std::string>, duvaFlowRules, DuvaFlowRules)
    TELVIX_PROPERTY(std::optional<std::string>, duvaFlow, DuvaFlow)
    TELVIX_PROPERTY(platform::Value, activitiesDict, ActivitiesDict)
    TELVIX_PROPERTY(platform::Value, moreActivitiesArr, MoreActivitiesArr)
    TELVIX_PROPERTY(std::optional<std::string>, chatRoom, ChatRoom)
    TELVIX_PROPERTY(std::optional<std::string>, defaultStartUpImagePath, DefaultStartUpImagePath)
    TELVIX_PROPERTY(std::optional<std::string>, startUpImagePath, StartUpImagePath)
    TELVIX_PROPERTY(std::optional<std::string>, orbiskMusicShow, OrbiskMusicShow)
    TELVIX_PROPERTY(std::optional<std::string>, orbiskMusicArea, OrbiskMusicArea)
    TELVIX_PROPERTY(std::optional<std::string>, youkuShow, YoukuShow)
    TELVIX_PROPERTY(std::optional<std::string>, youkuArea, YoukuArea)
    TELVIX_PROPERTY(bool, bootRequestComplete, BootRequestComplete)
    TELVIX_PROPERTY(bool, isFirstTime, IsFirstTime)
    TELVIX_PROPERTY(bool, test, Test)
    TELVIX_PROPERTY(std::optional<std::string>, currentCity, CurrentCity)
    // Declared for the platform's other clients; nothing here reads or writes them.
    TELVIX_PROPERTY(std::optional<std::string>, loginUrl, LoginUrl)
    TELVIX_PROPERTY(std::optional<std::string>, dingxiangHost, DingxiangHost)
    TELVIX_PROPERTY(std::optional<std::string>, epgGroupId, EpgGroupId)
    TELVIX_PROPERTY(std::optional<std::string>, liveEpgGroupId, LiveEpgGroupId)
    TELVIX_PROPERTY(std::optional<std::string>, duvaRecommend, DuvaRecommend)
    TELVIX_PROPERTY(std::optional<std::string>, duvaLoading, DuvaLoading)
    TELVIX_PROPERTY(std::optional<std::string>, duvaSearch, DuvaSearch)
    TELVIX_PROPERTY(std::optional<std::string>, showFloatwindow, ShowFloatwindow)
    TELVIX_PROPERTY(std::optional<std::string>, europeanCupEpgId, EuropeanCupEpgId)
#undef TELVIX_PROPERTY

    // The uid as the requests send it: a text as it is, a number in decimal; none for null.
    std::optional<std::string> uidText() const { return uidText(uid_); }
    static std::optional<std::string> uidText(const platform::Value& uid);

    // The banned words, read from "wordfilter.txt" on first use (one a line);
    // empty while the file cannot be read, which is tried again next time.
    const std::vector<std::string>& wordfilterArray();
    void setWordfilterArray(std::vector<std::string> words) { wordfilterArray_ = std::move(words); }

    // One position fix, reverse-geocoded into currentCity; or a tip when the
    // module may not locate.
    void locate();

    // ---- class operations ----
    // "yyyyMMddHHmmss" in the device's zone; nothing when the text does not match.
    static std::optional<platform::Date> dateFromString(const std::string& text);
    static std::string locationTimeString();
    static std::string locationTimeAddSecondString(double seconds);
    // "无网络", "2G", "3G", "4G", "WIFI", or "" when the type is not known.
    static std::string getNetWorkStates();
    static double getDPScale();
    static bool checkDovra();
    static bool systemServiceVisible();
    static bool appServiceVisible();
    static bool locationServiceVisible();
    static std::string getAppName();
    // The "en0" address as twelve lower-case digits; nothing (logged) when it has none.
    static std::optional<std::string> macaddress();
    // The six bytes of "en0"'s link address in lower-case hexadecimal, joined by
    // `separator`; nothing, with the step that failed, when there is none.
    static std::optional<std::string> interfaceAddress(const std::string& separator, std::string* failure);
    // "interface/ipv4" or "interface/ipv6" to the address, interfaces that are up.
    static std::map<std::string, std::string> getIPAddresses();
    static bool isValidatIP(const std::string& text);
    static std::string getIPAddress(bool preferIPv4);

private:
    TelvixGlobals();

    std::shared_ptr<platform::ViewController> rootViewController_, flowViewController_;
    std::string phoneNum_, deviceId_;
    platform::Value uid_;
    std::optional<std::string> anonymousUid_, anonymousSK_, registUrl_;
    std::optional<std::string> duvaShowButton_, duvaFlowRules_, duvaFlow_;
    platform::Value activitiesDict_, moreActivitiesArr_;
    std::optional<std::string> chatRoom_, defaultStartUpImagePath_, startUpImagePath_;
    std::optional<std::string> orbiskMusicShow_, orbiskMusicArea_, youkuShow_, youkuArea_;
    bool bootRequestComplete_ = false, isFirstTime_ = false, test_ = false;
    std::optional<std::string> currentCity_;
    std::optional<std::string> loginUrl_, dingxiangHost_, epgGroupId_, liveEpgGroupId_, duvaRecommend_, duvaLoading_,
        duvaSearch_, showFloatwindow_, europeanCupEpgId_;
    std::vector<std::string> wordfilterArray_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    std::shared_ptr<class TelvixLocationDelegate> locationDelegate_;
};

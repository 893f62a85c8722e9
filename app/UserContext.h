#pragma once
// The signed-in subscriber and the small state that screens share. Persisted
// texts live in the user-defaults dictionary "user_data_uri" (phone number and
// name Base64-encoded), the four secrets in the keychain store, the two arrays
// as top-level defaults. An instance reads the store lazily and then serves
// from memory; after a wipe the shared instance is a new object.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class PelixProgressView;
class WeizhangManager;

namespace platform {
class Image;
class View;
struct Rect;
struct Color;
}  // namespace platform

inline constexpr const char* kUserDataDictionaryKey = "user_data_uri";
inline constexpr const char* kShowSplashKey = "show_splash_uri";

// Declares the getter and the setter of one persisted text property. Setting
// nothing clears the value in memory only; set "" to clear the stored value.
namespace billkinds {
struct BillKind;
}

#define PX_USER_TEXT(name, Name)                                  \
    std::string name() { return readText(#name); }                \
    void set##Name(std::optional<std::string> value) { writeText(#name, std::move(value)); }

#define PX_USER_FLAG(name, Name)                     \
    bool name() const { return flags_.name; }        \
    void set##Name(bool value) { flags_.name = value; }

class UserContext : public std::enable_shared_from_this<UserContext> {
public:
    // What later parts of the application plug in: the user context only calls them.
    struct Hooks {
        std::function<void()> showLoginScreen;      // gotoLogin: the login screen becomes the root
        std::function<void()> resetRedBadges;       // the wipe
        std::function<std::shared_ptr<WeizhangManager>()> makeWeizhangManager;
    };
    static Hooks& hooks();

    UserContext();
    ~UserContext();
    static std::shared_ptr<UserContext> getInstance();
    static void resetInstance();
    // Reachability of the fixed probe host (setting "app.reachability_probe_host").
    static bool isNetworkEnabled();

    // Session
    void clearUserLoginStatus();
    void resetUserDefaults();
    // Ends the session once, however many replies ask for it (false when it had
    // ended already); the login screen then tells `why`, the server's words on
    // the ended session (plain words where it gave none).
    bool endSession(const std::string& why = {});
    // endSession, then the login screen becomes the root.
    void gotoLogin(const std::string& why = {});
    // What gotoLogin left to tell, once: the user finds the login screen and hears why.
    std::optional<std::string> takeSessionEndedNotice();
    // Ends the session on this phone for certain: the stored token is gone
    // when it returns true. False when it could not be removed (a full disk, a
    // read-only home): the user is then still signed in after a restart, and
    // must be told that signing out failed.
    bool forgetUserTokenForCertain();
    // The life-module database "shenghuo.db" in Documents, with its grid table.
    std::string getFilePath() const;
    template <class Database>
    void openDataBase(Database& database) {
        database.openDataBase(getFilePath());
        database.createTable("shenghuogrid");
    }
    template <class Database>
    void closeDataBase(Database& database) {
        database.closeDataBase();
    }

    // The text cipher of the application (code 0 encrypts, 1 decrypts).
    std::optional<std::string> TripleDESEncryptOrDecryptEncryptOrDecryptKey(const std::string& text,
                                                                            std::uint32_t operation,
                                                                            const std::string& key) const;

    // Toasts and loading views: at most one per instance is on screen.
    void showAlertWithStringUIView(const std::string& text, const std::shared_ptr<platform::View>& view);
    void showProgressWithStringUIView(const std::string& text, const std::shared_ptr<platform::View>& view);
    void hiddenAlert();
    const std::shared_ptr<PelixProgressView>& currentAlert() const { return alert_; }
    static std::shared_ptr<platform::Image> buttonImageFromColorFrame(const platform::Color& color,
                                                                      const platform::Rect& frame);

    // Small checks
    static bool isNormalString(const platform::Value* object);
    static bool isPureInt(const std::optional<std::string>& text);
    static bool isPureFloat(const std::optional<std::string>& text);

    // The class-wide account list
    static void addAccount(const std::string& account);
    static bool hasAccount(const std::string& account);
    static void cleanAccounts();

    // The dictionary store
    static void saveInfoWithValueKey(const platform::Value& value, const std::string& key);
    static std::optional<std::string> readInfoWithKey(const std::string& key);
    static void removeInfoWidthKey(const std::string& key);
    static void clearUserInfoForKey(const std::string& key) { removeInfoWidthKey(key); }
    static void saveInfoWithValue1Key(const platform::Value& object, const std::string& key);
    static std::optional<platform::Value> readInfoWithKey1(const std::string& key);

    // Phone number and name (Base64 in the store)
    PX_USER_TEXT(userTelNumber, UserTelNumber)
    PX_USER_TEXT(userName, UserName)
    // Secrets (keychain)
    PX_USER_TEXT(userToken, UserToken)
    PX_USER_TEXT(userSession, UserSession)
    PX_USER_TEXT(userGesturePassword, UserGesturePassword)
    PX_USER_TEXT(smsCode, SmsCode)
    // Plain texts
    PX_USER_TEXT(userCitycode, UserCitycode)
    PX_USER_TEXT(userID, UserID)
    PX_USER_TEXT(userSFZH, UserSFZH)
    PX_USER_TEXT(userFZJG, UserFZJG)
    PX_USER_TEXT(userAddr, UserAddr)
    PX_USER_TEXT(dabh, Dabh)
    PX_USER_TEXT(userPush, UserPush)
    PX_USER_TEXT(pushContent, PushContent)
    PX_USER_TEXT(startImageName, StartImageName)
    PX_USER_TEXT(cityName, CityName)
    PX_USER_TEXT(areaName, AreaName)
    PX_USER_TEXT(isDovraEmployee, IsDovraEmployee)
    PX_USER_TEXT(realNameFlag, RealNameFlag)
    PX_USER_TEXT(realNameRegisterUrl, RealNameRegisterUrl)
    PX_USER_TEXT(userLevel, UserLevel)
    PX_USER_TEXT(userStar, UserStar)
    PX_USER_TEXT(careNum, CareNum)
    PX_USER_TEXT(carePercent, CarePercent)
    PX_USER_TEXT(nextPoint, NextPoint)
    PX_USER_TEXT(jinbiLevel, JinbiLevel)
    PX_USER_TEXT(isONet, IsONet)
    PX_USER_TEXT(nettestUserid, NettestUserid)
    PX_USER_TEXT(huafei, Huafei)
    PX_USER_TEXT(yue, Yue)
    PX_USER_TEXT(jifen, Jifen)
    PX_USER_TEXT(fundBalances, FundBalances)
    PX_USER_TEXT(useFlow, UseFlow)
    PX_USER_TEXT(allFlow, AllFlow)
    PX_USER_TEXT(leftFlow, LeftFlow)
    PX_USER_TEXT(taocanNum, TaocanNum)
    PX_USER_TEXT(flowCoin, FlowCoin)
    PX_USER_TEXT(todayEarning, TodayEarning)
    PX_USER_TEXT(unUsedCouponNum, UnUsedCouponNum)
    PX_USER_TEXT(expireCouponNum, ExpireCouponNum)
    PX_USER_TEXT(updatePrizeNum, UpdatePrizeNum)
    PX_USER_TEXT(updateInsideOut, UpdateInsideOut)
    PX_USER_TEXT(avatarImageURL, AvatarImageURL)
    PX_USER_TEXT(decorateImageURL, DecorateImageURL)
    PX_USER_TEXT(downloadUrlStr, DownloadUrlStr)
    PX_USER_TEXT(hasSound, HasSound)
    PX_USER_TEXT(dotShow1, DotShow1)
    PX_USER_TEXT(dotShow2, DotShow2)
    PX_USER_TEXT(dotShow3, DotShow3)
    PX_USER_TEXT(dotShow4, DotShow4)
    PX_USER_TEXT(isPushOpen, IsPushOpen)
    PX_USER_TEXT(keyNotifyVersion, KeyNotifyVersion)
    PX_USER_TEXT(keyNotifyShow, KeyNotifyShow)
    PX_USER_TEXT(weizhangNotifyTimestamp, WeizhangNotifyTimestamp)
    PX_USER_TEXT(weizhangNotifyShow, WeizhangNotifyShow)
    PX_USER_TEXT(showJiezhuanAlert, ShowJiezhuanAlert)
    PX_USER_TEXT(hasOpenChengzhang, HasOpenChengzhang)
    PX_USER_TEXT(hasRemoveChengzhang, HasRemoveChengzhang)
    PX_USER_TEXT(isFirstCoin, IsFirstCoin)
    PX_USER_TEXT(cartoonHintShow, CartoonHintShow)
    PX_USER_TEXT(publicFundAuthShow, PublicFundAuthShow)
    PX_USER_TEXT(accessGranted, AccessGranted)
    PX_USER_TEXT(isUploadException, IsUploadException)
    PX_USER_TEXT(isUploadPTracerData, IsUploadPTracerData)
    PX_USER_TEXT(currentMonth, CurrentMonth)
    PX_USER_TEXT(currentDay, CurrentDay)
    PX_USER_TEXT(currentTab, CurrentTab)
    PX_USER_TEXT(networkStatus, NetworkStatus)
    PX_USER_TEXT(isself, Isself)
    PX_USER_TEXT(lisenceIsHave, LisenceIsHave)
    PX_USER_TEXT(busHistory, BusHistory)
    PX_USER_TEXT(telStoreString, TelStoreString)
    // The account numbers of a bill kind queried before, "/" between them, under the kind's own key.
    std::string billHistory(const billkinds::BillKind& kind);
    void setBillHistory(const billkinds::BillKind& kind, std::optional<std::string> value);

    // Arrays (top-level defaults)
    platform::Value countryCodeArray();
    void setCountryCodeArray(const platform::Value& array);
    platform::Value countryIndexArray();
    void setCountryIndexArray(const platform::Value& array);

    // In memory only
    PX_USER_FLAG(userLoginState, UserLoginState)
    PX_USER_FLAG(NeedLogingAgain, NeedLogingAgain)
    PX_USER_FLAG(nimbraLoginState, NimbraLoginState)
    PX_USER_FLAG(quendraLoginState, QuendraLoginState)
    PX_USER_FLAG(autoLogin, AutoLogin)
    PX_USER_FLAG(isChengZhangTixiForground, IsChengZhangTixiForground)

    const std::shared_ptr<WeizhangManager>& weizhangManager() const { return weizhangManager_; }
    // Address-book contacts and the contact picker's sections (opaque to the context).
    std::shared_ptr<platform::Value> userContacts;
    std::shared_ptr<platform::Value> userContactsAll;
    std::shared_ptr<platform::Value> sectionIndexs;
    std::shared_ptr<platform::Value> sectionGroupArray;
    std::optional<platform::Bytes> userDeviceToken;
    std::optional<std::string> userIDJT;

    // The names of every persisted text property (for tests and the wipe).
    static std::vector<std::string> persistedTextProperties();

private:
    struct Flags {
        bool userLoginState = false;
        bool NeedLogingAgain = false;
        bool nimbraLoginState = false;
        bool quendraLoginState = false;
        bool autoLogin = false;
        bool isChengZhangTixiForground = false;
    };

    static std::shared_ptr<UserContext> makeInstance();
    std::string readText(const std::string& property);
    void writeText(const std::string& property, std::optional<std::string> value);

    std::map<std::string, std::string> cache_;  // persisted texts read or written by this instance
    // Held apart, so that the header needs only the name of a value.
    std::unique_ptr<platform::Value> countryCodes_;
    std::unique_ptr<platform::Value> countryIndexes_;
    Flags flags_;
    std::shared_ptr<WeizhangManager> weizhangManager_;
    std::shared_ptr<PelixProgressView> alert_;
    std::optional<std::string> sessionEndedNotice_;
};

#undef PX_USER_TEXT
#undef PX_USER_FLAG

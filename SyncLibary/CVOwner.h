#pragma once
// The signed-in contacts user. The session lives in the keychain (a value an
// earlier version left in the user default "session" is moved there); the
// phone number, user id and expiry are read from user defaults when the owner
// is made; the sync token is kept per user under "token+<user id>".
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

class CVOwner {
public:
    static CVOwner& share();
    // Fills a new owner from storage (share() is made this way once).
    CVOwner();
    CVOwner(const CVOwner&) = delete;
    CVOwner& operator=(const CVOwner&) = delete;

    static constexpr const char* kKeychainService = "CVSyncLibary";
    static constexpr const char* kKeychainSessionAccount = "session";

    void initWithUserInfoSessionUserid(const std::string& phonenumber, const std::optional<std::string>& session,
                                       const std::string& userid);

    std::string phonenumber() const;
    void setPhonenumber(std::string value);
    std::optional<std::string> session() const;
    // Stored in the keychain at once; nothing removes it.
    void setSession(const std::optional<std::string>& value);
    // "" while unset.
    std::string user_id() const;
    void setUser_id(std::string value);
    std::string pass_id() const;
    void setPass_id(std::string value);
    std::optional<platform::Date> expireTime() const;
    void setExpireTime(const std::optional<platform::Date>& value);
    std::string mobile();
    void setMobile(const std::string& value);
    // The sync token of the current user; "" when none.
    std::string token() const;
    void setToken(const std::optional<std::string>& value);

    // One value for the whole process, not stored.
    static bool enableSync();
    static void setEnableSync(bool value);
    static std::optional<std::string> uuid();
    static void setUuid(const std::optional<std::string>& value);
    static long long autoSyncStatus();
    static void setAutoSyncStatus(long long value);

    // The session value is masked.
    std::string description() const;
    // Names of the Documents sub-folders made only of digits (per-user folders).
    static std::vector<std::string> allUsersEverLogined();

private:
    mutable std::mutex mutex_;
    std::string phonenumber_;
    std::optional<std::string> session_;
    std::string user_id_;
    std::string pass_id_;
    std::optional<platform::Date> expireTime_;
    std::optional<std::string> mobile_;
};

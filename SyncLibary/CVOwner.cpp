/*
 * Holds the signed-in user's values in memory behind a mutex and writes part of them through to
 * storage. Construction loads what was saved; afterwards the session goes to the keychain, while
 * expiry, mobile number and token go to user defaults. The setters for phone number, user id and
 * pass id change memory only. The token is looked up under the current user id, so that id must be
 * set before the token is read or written. Sync switch, uuid and auto-sync status belong to the
 * process and have a mutex of their own.
 */
#include "SyncLibary/CVOwner.h"

#include <atomic>
#include <filesystem>

#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

namespace {

// These names address data already saved on devices; changing one makes the values stored under
// the old name unreachable.
constexpr const char* kUsername = "username";
constexpr const char* kUserId = "Ostrauserid";
constexpr const char* kExpireTime = "expire_time";
constexpr const char* kRegisterMobile = "registerMobile";
constexpr const char* kLegacySession = "session";

struct ProcessValues {
    std::mutex mutex;
    bool enableSync = false;
    std::optional<std::string> uuid;
    long long autoSyncStatus = 0;
};

// Never deleted, so the static accessors still work while other static objects are being destroyed
// at exit.
ProcessValues& processValues() {
    static auto* values = new ProcessValues();
    return *values;
}

// Anything but a property-list date, including a missing value, counts as no date.
std::optional<platform::Date> optionalDateOf(const std::optional<platform::Value>& value) {
    if (!value || !platform::PropertyList::isDate(*value)) return std::nullopt;
    return platform::Date::fromTimeIntervalSince1970(platform::PropertyList::dateSeconds(*value));
}

}  // namespace

CVOwner& CVOwner::share() {
    static auto* owner = new CVOwner();
    return *owner;
}

// No lock is taken, because no other thread can reach the object before its constructor ends.
CVOwner::CVOwner() {
    auto& defaults = platform::UserDefaults::standard();
    phonenumber_ = defaults.stringForKey(kUsername).value_or("");
    user_id_ = defaults.stringForKey(kUserId).value_or("");
    expireTime_ = optionalDateOf(defaults.objectForKey(kExpireTime));
    auto& keychain = platform::Keychain::standard();
    session_ = keychain.passwordText(kKeychainService, kKeychainSessionAccount);
    // A session already in the keychain wins; the old copy is then only removed, not read into
    // memory.
    if (auto legacy = defaults.stringForKey(kLegacySession)) {
        // Earlier versions kept the session in plain user defaults.
        if (!session_) {
            // Memory is set before the keychain write, so the session is usable in this run even
            // when the write fails.
            session_ = legacy;
            if (!keychain.setPasswordText(kKeychainService, kKeychainSessionAccount, *legacy))
                CV_SYNC_LOG("the session could not be moved into the keychain");
        }
        // The keychain is read back before the old copy is deleted. After a failed move the old
        // copy stays, and the next construction tries again.
        if (keychain.passwordText(kKeychainService, kKeychainSessionAccount)) {
            defaults.removeObjectForKey(kLegacySession);
            defaults.synchronize();
        }
    }
}

// Each setter takes mutex_ itself and the mutex is not recursive, so holding it around these calls
// would deadlock. Passing no session also deletes the one in the keychain.
void CVOwner::initWithUserInfoSessionUserid(const std::string& phonenumber, const std::optional<std::string>& session,
                                            const std::string& userid) {
    setPhonenumber(phonenumber);
    setSession(session);
    setUser_id(userid);
}

std::string CVOwner::phonenumber() const {
    std::lock_guard lock(mutex_);
    return phonenumber_;
}

void CVOwner::setPhonenumber(std::string value) {
    std::lock_guard lock(mutex_);
    phonenumber_ = std::move(value);
}

std::optional<std::string> CVOwner::session() const {
    std::lock_guard lock(mutex_);
    return session_;
}

// Memory and keychain change under one lock, so two concurrent calls cannot leave them with
// different sessions. An empty optional deletes the keychain entry; a failed write is logged and
// memory keeps the new value.
void CVOwner::setSession(const std::optional<std::string>& value) {
    std::lock_guard lock(mutex_);
    session_ = value;
    auto& keychain = platform::Keychain::standard();
    if (value) {
        if (!keychain.setPasswordText(kKeychainService, kKeychainSessionAccount, *value))
            CV_SYNC_LOG("the session could not be stored in the keychain");
    } else {
        keychain.deletePassword(kKeychainService, kKeychainSessionAccount);
    }
}

std::string CVOwner::user_id() const {
    std::lock_guard lock(mutex_);
    return user_id_;
}

// Changing the id also changes which token token() and setToken() work on.
void CVOwner::setUser_id(std::string value) {
    std::lock_guard lock(mutex_);
    user_id_ = std::move(value);
}

std::string CVOwner::pass_id() const {
    std::lock_guard lock(mutex_);
    return pass_id_;
}

void CVOwner::setPass_id(std::string value) {
    std::lock_guard lock(mutex_);
    pass_id_ = std::move(value);
}

std::optional<platform::Date> CVOwner::expireTime() const {
    std::lock_guard lock(mutex_);
    return expireTime_;
}

// The lock covers only the field; the defaults are written after it is released. The date is saved
// in the property-list form that optionalDateOf accepts at the next construction.
void CVOwner::setExpireTime(const std::optional<platform::Date>& value) {
    {
        std::lock_guard lock(mutex_);
        expireTime_ = value;
    }
    auto& defaults = platform::UserDefaults::standard();
    if (value) defaults.setObjectForKey(platform::PropertyList::date(value->timeIntervalSince1970()), kExpireTime);
    else defaults.removeObjectForKey(kExpireTime);
    defaults.synchronize();
}

// Loaded at the first call and cached, which is why the method is not const. An absent number is
// cached as "", so storage is not read again.
std::string CVOwner::mobile() {
    std::lock_guard lock(mutex_);
    if (!mobile_) mobile_ = platform::UserDefaults::standard().stringForKey(kRegisterMobile).value_or("");
    return *mobile_;
}

void CVOwner::setMobile(const std::string& value) {
    std::lock_guard lock(mutex_);
    // The shortcut works only once a value is cached; the first call after construction writes
    // even if storage already holds the same number.
    if (mobile_ && *mobile_ == value) return;
    mobile_ = value;
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(value, kRegisterMobile);
    defaults.synchronize();
}

// Read from user defaults on each call; user "42" has the key "token+42". user_id() locks mutex_,
// so this must not be called with that mutex held.
std::string CVOwner::token() const {
    return platform::UserDefaults::standard().stringForKey("token+" + user_id()).value_or("");
}

void CVOwner::setToken(const std::optional<std::string>& value) {
    auto& defaults = platform::UserDefaults::standard();
    const std::string key = "token+" + user_id();
    if (value) defaults.setObjectForKey(*value, key);
    else defaults.removeObjectForKey(key);
    defaults.synchronize();
}

bool CVOwner::enableSync() {
    std::lock_guard lock(processValues().mutex);
    return processValues().enableSync;
}

void CVOwner::setEnableSync(bool value) {
    std::lock_guard lock(processValues().mutex);
    processValues().enableSync = value;
}

std::optional<std::string> CVOwner::uuid() {
    std::lock_guard lock(processValues().mutex);
    return processValues().uuid;
}

void CVOwner::setUuid(const std::optional<std::string>& value) {
    std::lock_guard lock(processValues().mutex);
    processValues().uuid = value;
}

long long CVOwner::autoSyncStatus() {
    std::lock_guard lock(processValues().mutex);
    return processValues().autoSyncStatus;
}

void CVOwner::setAutoSyncStatus(long long value) {
    std::lock_guard lock(processValues().mutex);
    processValues().autoSyncStatus = value;
}

// Uses the fields directly, since the getters would lock mutex_ a second time. The mobile number
// shows "(null)" until mobile() or setMobile() has filled the cache.
std::string CVOwner::description() const {
    std::lock_guard lock(mutex_);
    return fmt::format("phoneNumber: {}\nsession: {}\nuser_id: {}\npass_id: {}\nexpire_time: {}\nmobile: {}\n",
                       phonenumber_, platform::LogMask::maskToken(session_.value_or("(null)")), user_id_,
                       platform::LogMask::maskSecret(pass_id_),
                       expireTime_ ? expireTime_->description() : "(null)", mobile_.value_or("(null)"));
}

// The error-code overloads keep a missing or unreadable folder from throwing; the loop ends and
// returns the names found so far. A folder "12345" is listed, "12a" and "Logs" are not, nor is a
// plain file named "12345".
std::vector<std::string> CVOwner::allUsersEverLogined() {
    std::vector<std::string> users;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(CVSyncLibraryManager::documentPath(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_directory(ec)) continue;
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) users.push_back(name);
    }
    return users;
}

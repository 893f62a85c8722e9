/*
 * Hands out the push device token and the user's folder in Documents. The token is looked for in a
 * cached member first, then by storedToken in the keychain, where a value still in user defaults
 * is moved on the way; setDeviceToken goes the other way, updating the cache and then calling
 * storeToken. The mutex guards the cached token alone, so the static functions work without it.
 */
#include "SyncLibary/CVUtility.h"

#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Device.h"

CVUtility& CVUtility::shared() {
    // Made at the first call and never deleted, so it can still be used while the program shuts
    // down.
    static auto* utility = new CVUtility();
    return *utility;
}

std::string CVUtility::deviceToken() {
    {
        std::lock_guard lock(mutex_);
        if (deviceToken_) return *deviceToken_;
        if (platform::Device::currentDevice().model() == "iPhone Simulator") {
            deviceToken_ = "iPhone-Simulator";
            return *deviceToken_;
        }
        if (auto stored = storedToken(kCVDeviceTokenKey)) {
            deviceToken_ = *stored;
            return *deviceToken_;
        }
    }
    // The lock is released by now: setDeviceToken takes mutex_ again, and one thread cannot lock a
    // std::mutex twice.
    setDeviceToken("");
    return "";
}

void CVUtility::setDeviceToken(const std::string& token) {
    {
        std::lock_guard lock(mutex_);
        deviceToken_ = token;
    }
    storeToken(kCVDeviceTokenKey, token);
}

std::optional<std::string> CVUtility::storedToken(const char* key) {
    auto& keychain = platform::Keychain::standard();
    auto value = keychain.passwordText(kTokenService, key);
    auto& defaults = platform::UserDefaults::standard();
    if (auto legacy = defaults.stringForKey(key)) {
        // The keychain's value is the newer one; an old one alone moves there.
        if (!value && keychain.setPasswordText(kTokenService, key, *legacy)) value = legacy;
        if (!value) return legacy;  // not moved: kept where it was, so nothing is lost
        defaults.removeObjectForKey(key);
        defaults.synchronize();
    }
    return value;
}

bool CVUtility::storeToken(const char* key, const std::string& value) {
    if (!platform::Keychain::standard().setPasswordText(kTokenService, key, value)) {
        platform::Log::system().error("the token {} could not be written to the keychain", key);
        return false;
    }
    // The old copy goes only once the keychain holds the new value; after a failed write
    // storedToken can still find it.
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.objectForKey(key)) {
        defaults.removeObjectForKey(key);
        defaults.synchronize();
    }
    return true;
}

void CVUtility::removeStoredToken(const char* key) {
    platform::Keychain::standard().deletePassword(kTokenService, key);
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.objectForKey(key)) {
        defaults.removeObjectForKey(key);
        defaults.synchronize();
    }
}

const std::string& CVUtility::documentPath() {
    static const std::string path = platform::Files::documentsDir().string();
    return path;
}

std::optional<std::filesystem::path> CVUtility::userDirectory(const std::string& userId) {
    const std::filesystem::path documents(documentPath());
    if (userId.empty()) return documents;
    // The NUL is refused as well, since file system calls end a path there: a user id of a, NUL, b
    // would reach folder a.
    if (userId == "." || userId == ".." || userId.find_first_of("/\\") != std::string::npos ||
        userId.find('\0') != std::string::npos)
        return std::nullopt;
    const auto folder = documents / userId;
    std::error_code ec;
    // A failure does not throw here, and the path is returned even when the folder could not be
    // made.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

#pragma once
// The push device token the client sends as aoi_token, and the Documents folder.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

inline constexpr const char* kCVDeviceTokenKey = "CVDeviceTokenKey";

class CVUtility {
public:
    static CVUtility& shared();

    // Cached after the first read: "iPhone-Simulator" on the simulator, else
    // the stored token "CVDeviceTokenKey" ("" stored when absent).
    std::string deviceToken();
    void setDeviceToken(const std::string& token);
    // Tokens are kept in the keychain (service kTokenService, the key as the
    // account), never in user defaults. A value an earlier version left in
    // user defaults moves to the keychain at its first read and leaves user
    // defaults; while the keychain cannot be written it stays where it is.
    static constexpr const char* kTokenService = "CVSyncLibary";
    static std::optional<std::string> storedToken(const char* key);
    // False when the keychain could not be written (the system log says why).
    static bool storeToken(const char* key, const std::string& value);
    static void removeStoredToken(const char* key);
    static const std::string& documentPath();
    // The user's folder in Documents, made when missing; Documents itself for
    // no user id. A user id that is not a plain name (a separator, "." or
    // "..") gives nothing, so that it can never reach another folder.
    static std::optional<std::filesystem::path> userDirectory(const std::string& userId);

    CVUtility() = default;
    CVUtility(const CVUtility&) = delete;
    CVUtility& operator=(const CVUtility&) = delete;

private:
    std::mutex mutex_;
    std::optional<std::string> deviceToken_;
};

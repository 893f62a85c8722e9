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
    // the user default "CVDeviceTokenKey" ("" stored when absent).
    std::string deviceToken();
    void setDeviceToken(const std::string& token);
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

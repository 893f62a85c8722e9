#include "SyncLibary/CVUtility.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"

CVUtility& CVUtility::shared() {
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
        if (auto stored = platform::UserDefaults::standard().stringForKey(kCVDeviceTokenKey)) {
            deviceToken_ = *stored;
            return *deviceToken_;
        }
    }
    setDeviceToken("");
    return "";
}

void CVUtility::setDeviceToken(const std::string& token) {
    {
        std::lock_guard lock(mutex_);
        deviceToken_ = token;
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObjectForKey(token, kCVDeviceTokenKey);
    defaults.synchronize();
}

const std::string& CVUtility::documentPath() {
    static const std::string path = platform::Files::documentsDir().string();
    return path;
}

std::optional<std::filesystem::path> CVUtility::userDirectory(const std::string& userId) {
    const std::filesystem::path documents(documentPath());
    if (userId.empty()) return documents;
    if (userId == "." || userId == ".." || userId.find_first_of("/\\") != std::string::npos ||
        userId.find('\0') != std::string::npos)
        return std::nullopt;
    const auto folder = documents / userId;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

#pragma once
// The voice assistant's credentials, set once by the host at launch and kept
// in memory for the process: the speech service's application id and the
// translation service's id and key. Absent until set.
#include <optional>
#include <string>

class VMSDKDataManager {
public:
    static VMSDKDataManager& shareInstance();

    const std::optional<std::string>& MSCAppId() const { return mscAppId_; }
    void setMSCAppId(std::optional<std::string> v) { mscAppId_ = std::move(v); }
    const std::optional<std::string>& transAppId() const { return transAppId_; }
    void setTransAppId(std::optional<std::string> v) { transAppId_ = std::move(v); }
    const std::optional<std::string>& transAppKey() const { return transAppKey_; }
    void setTransAppKey(std::optional<std::string> v) { transAppKey_ = std::move(v); }

    void setSDKDataTransAppIdTransAppKey(const std::string& frameKey, const std::string& transAppId,
                                         const std::string& transAppKey);

private:
    std::optional<std::string> mscAppId_, transAppId_, transAppKey_;
};

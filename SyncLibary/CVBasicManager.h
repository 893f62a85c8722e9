#pragma once
// The shared holder of the client's model, its version text and log switches.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class CVBasicModel;

class CVBasicManager {
public:
    static CVBasicManager& sharedManager();

    // Made on first use; setModel replaces it (the automatic sync's model).
    static std::shared_ptr<CVBasicModel> model();
    static void setModel(std::shared_ptr<CVBasicModel> model);
    static void initializeManager();

    // The host's version in three dotted parts ("2.5" gives "2.5.0").
    static std::string bundleVersion();
    static std::string threePartVersion(const std::string& version);
    static void setSDKChannel(const std::string& channel);
    static void setSessionUserID(const std::optional<std::string>& session, const std::optional<std::string>& userID);
    static bool isLogEnabled();
    static void setLogEnabled(bool enabled);
    static void setWriteLogEnabled(bool enabled);

private:
    CVBasicManager() = default;
    std::mutex mutex_;
    std::shared_ptr<CVBasicModel> model_;
};

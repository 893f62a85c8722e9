#pragma once
// The persisted configuration of the cloud components: identity entries,
// server addresses and the signed-in user, saved enciphered and announced
// with COMMON_NTF_KEY_NIMBRACONFIG_CHANGED after every save.
#include <memory>
#include <mutex>
#include <string>

// A file that reads or changes the entries includes NimbraConfigDictionary.h.
class NimbraConfigDictionary;

inline constexpr const char* COMMON_NTF_KEY_NIMBRACONFIG_CHANGED = "COMMON_NTF_KEY_NIMBRACONFIG_CHANGED";
// Posted by the login client before it drops an OAuth sign-in; the cloud-disk
// manager removes the user's database on it.
inline constexpr const char* COMMON_NTF_KEY_OAUTH_CLEAN = "COMMON_NTF_KEY_OAUTH_CLEAN";
// The domain of the cloud managers' refusals of bad input.
inline constexpr const char* kNIMBRAErrorDomain = "NIMBRAErrorDomain";
inline constexpr const char* kNimbraConfigArchiveName = "nimbra_config_archive";
inline constexpr const char* kNimbraConfigArchiveFolder = "sdk_special";

class NimbraConfig {
public:
    static std::shared_ptr<NimbraConfig> shareInstance();
    NimbraConfig();  // init: a new dictionary with the defaults

    static void loadDefaultConfig(NimbraConfigDictionary& items);

    // None after recoverToInitializeState.
    std::shared_ptr<NimbraConfigDictionary> itemsDic() const;
    void setItemsDic(std::shared_ptr<NimbraConfigDictionary> items);

    void save();
    void load();
    std::string archivePath() const;
    void clearPersonalInfo();
    void recoverToInitializeState();

private:
    mutable std::mutex lock_;  // the store object's lock
    std::shared_ptr<NimbraConfigDictionary> itemsDic_;
};

#pragma once
// The enciphered store of the component's record, one file in Documents named
// after the device identity, and the device and SIM identities kept in the
// keychain. The file is enciphered with a key text made once per installation
// and kept in the keychain; a file written under the older fixed key text (the
// "sekvo.store_key_legacy" setting) is still read and is re-enciphered at once.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "SekvoSDK/LocalDataModel.h"

class LocalDataLogic {
public:
    static LocalDataLogic& sharedLocalData();

    // Loads the record from the file into dataModel(), or makes and saves a new
    // one (with both identities) when there is no file, an empty one or one that
    // cannot be read (that one is moved aside, never overwritten). A record
    // whose write failed (a full disk) is not read over: it is written again.
    void getLocalData();
    // Writes dataModel() to the file, replacing it whole. False when the write
    // failed; the record is kept and written at the next use.
    bool saveLocalData();

    // Writes a record the disk refused now, not at the next use: for the
    // moments after which the process may end. True when none is left unwritten.
    bool writeUnsaved();

    // Load, change, save under the store's lock, so that changes made on the
    // callers', the worker's and the main thread never overwrite each other.
    bool updateLocalData(const std::function<void(LocalDataModel&)>& change);
    // A copy of the record as loaded now.
    LocalDataModel snapshot();

    std::string getEncryptionKey();
    std::string getDeviceIdentity();
    std::string getSIMIdentity();
    std::string getCertificationDataPath();

    std::shared_ptr<LocalDataModel> dataModel() const;
    void setDataModel(std::shared_ptr<LocalDataModel> model);

    // The fixed key text of stores written before per-installation keys.
    static std::string legacyEncryptionKey();

private:
    LocalDataLogic() = default;
    std::string identity(bool device);
    bool saveLocked();

    mutable std::recursive_mutex mutex_;
    std::shared_ptr<LocalDataModel> dataModel_;
    bool unsaved_ = false;  // dataModel_ holds what the file could not take
};

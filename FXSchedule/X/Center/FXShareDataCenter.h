#pragma once
// A process-wide in-memory store of data objects. Private data lives under an
// identifier the centre generates ("FXSDCP:" and a UUID) and is told to
// nobody; public data lives under an identity the caller chooses, and each
// save, change and deletion of it is announced to observers by event name.
// Entries hold copies, and every read hands out a fresh copy.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXSchedule/X/Center/FXNotificationCenter.h"

inline constexpr const char* kFXSDCPrivatePrefix = "FXSDCP:";
inline constexpr const char* kFXSDCPublicDataSaved = "FXSDCPDSvd";
inline constexpr const char* kFXSDCPublicDataModified = "FXSDCPDMod";
inline constexpr const char* kFXSDCPublicDataDeleted = "FXSDCPDDel";
inline constexpr const char* kFXSDCNotificationKey = "FXSDCNKey";

class FXDataItem {
public:
    FXId data() const { return FXCopy(data_); }
    void setData(const FXId& data) { data_ = FXCopy(data); }

private:
    FXId data_;
};

class FXShareDataCenter {
public:
    static std::shared_ptr<FXShareDataCenter> defaultCenter();
    FXShareDataCenter() = default;

    static std::string generatePrivateDataIdentifier();
    static bool isValidPrivateDataIdentifier(const std::string& identifier);
    std::string savePrivateData(const FXId& data);
    FXId fetchPrivateDataWithIdentify(const std::string& identifier);
    void deletePrivateData(const std::string& identifier);

    bool savePublicDataWithIdentify(const FXId& data, const std::string& identity);
    bool modifyPublicDataWithNewData(const std::string& identity, const FXId& data);
    FXId fetchPublicDataWithIdentify(const std::string& identity);
    void deletePublicData(const std::string& identity);

    void addObserverSelectorName(const std::shared_ptr<FXObject>& observer, const FXSelector& selector,
                                 const std::string& name);
    void removeObserverName(const FXObject* observer, const std::string& name);
    void removeObserver(const FXObject* observer);
    void notifyEventWithIdentity(const std::string& event, const std::string& identity);

private:
    std::mutex privateLock_;
    std::map<std::string, FXDataItem> m_privateDataSource;
    std::mutex publicLock_;
    std::map<std::string, FXDataItem> m_publicDataSource;
    FXNotificationCenter m_notifCenter;
};

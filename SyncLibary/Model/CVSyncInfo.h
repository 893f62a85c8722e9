#pragma once
// One contact's entry in a change list or in the sync map: what happened to
// it (type 1 to 8), its address-book id, its cloud id, its modification date
// when last recorded, whether it is in step with the cloud, and, for a change
// coming from the server, the cloud's contact record.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class CVSyncInfo {
public:
    enum Type : int {
        kAdded = 1,       // added on the phone / from the cloud
        kModified = 2,    // modified on the phone / updated from the cloud
        kDeleted = 3,     // deleted on the phone / by the cloud
        kUnchanged = 4,
        kAddAccepted = 5,
        kModifyAccepted = 6,
        kDeleteAccepted = 7,
        kFoundEqual = 8,
    };

    CVSyncInfo() = default;
    // Ids given as numbers are kept as decimal text (the local id from its
    // 32-bit value, the cloud id from its 64-bit value); texts unchanged;
    // anything else as it is (null: unset).
    static std::shared_ptr<CVSyncInfo> initWithIDSidDateTypeIsSync(const platform::Value& localID,
                                                                   const platform::Value& sourceID,
                                                                   std::optional<platform::Date> date, int type,
                                                                   std::optional<std::string> isSync);
    // Texts unchanged, numbers converted, anything else leaves the id unset.
    static std::shared_ptr<CVSyncInfo> initWithIDSidVcardItemsType(const platform::Value& localID,
                                                                   const platform::Value& sourceID,
                                                                   std::optional<platform::Value> vcardItems, int type);

    std::string description() const;

    int type = 0;
    std::optional<std::string> localID;
    std::optional<std::string> sourseID;
    std::optional<platform::Date> date;
    std::optional<std::string> isSync;
    std::optional<platform::Value> vcardItems;
};

using CVSyncInfoRef = std::shared_ptr<CVSyncInfo>;

#pragma once
// One saved life-service account of the user (water, electricity, gas...),
// mirrored from the server's saved-account list.
#include "app/PXModelObject.h"

class LifeAccount : public PXModelObjectOf<LifeAccount> {
public:
    static constexpr const char* kEntityName = "LifeAccount";

    PX_ENTITY_TEXT(itemId, ItemId)  // identity: the server's id of the saved account
    PX_ENTITY_TEXT(type, Type)
    PX_ENTITY_TEXT(pubsysId, PubsysId)
    PX_ENTITY_TEXT(pubsysName, PubsysName)
    PX_ENTITY_TEXT(pubsysCity, PubsysCity)
    PX_ENTITY_TEXT(accountId, AccountId)
    PX_ENTITY_TEXT(accountName, AccountName)
    int flag() const { return static_cast<int>(integerForKey("flag")); }
    void setFlag(int value) { setValueForKey("flag", value); }

    // The last stored (or inserted, unsaved) account of the id in the main
    // context, else a new one inserted with that id. Nothing is saved.
    static std::shared_ptr<LifeAccount> findOrInsertEntityWithID(const std::string& itemId);
    // What one item of the saved-account list gives; nothing where it gives none.
    struct Listed {
        std::optional<std::string> type, accountId, accountName, pubsysId, pubsysName, pubsysCity;
    };
    // A field the item does not give is cleared. Only changed fields are
    // written; the flag becomes 0.
    void updateWidthDict(const Listed& item);
};

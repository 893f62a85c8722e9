#pragma once
// One saved life-service account of the user (water, electricity, gas...).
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
};

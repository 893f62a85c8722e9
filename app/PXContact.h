#pragma once
// One IM contact: a friend from the server, an address-book contact, or both.
#include "app/PXModelObject.h"

struct People;

class PXContact : public PXModelObjectOf<PXContact> {
public:
    static constexpr const char* kEntityName = "PXContact";

    PX_ENTITY_TEXT(cellphone, Cellphone)  // identity
    PX_ENTITY_TEXT(contactName, ContactName)
    PX_ENTITY_TEXT(remark, Remark)
    PX_ENTITY_TEXT(name, Name)  // remark, else contactName, else cellphone
    PX_ENTITY_TEXT(area, Area)
    PX_ENTITY_TEXT(level, Level)
    PX_ENTITY_TEXT(logoURL, LogoURL)
    PX_ENTITY_BOOL(isFriend, IsFriend)
    PX_ENTITY_BOOL(isLocalContact, IsLocalContact)

    // "pelix_" followed by the number; not stored.
    std::string imUserName() const { return "pelix_" + cellphone(); }

    static std::shared_ptr<PXContact> findOrInsertEntityWithCellphone(const std::string& cellphone);
    // Fetches and inserts in `context`, on that context's thread.
    static std::shared_ptr<PXContact> findOrInsertEntityWithCellphoneWithMOC(
        const std::string& cellphone, const std::shared_ptr<platform::data::ManagedObjectContext>& context);
    static std::shared_ptr<PXContact> findEntityWithCellphone(const std::string& cellphone);

    // A friend item of a server reply; empty values never clear stored ones.
    // Not saved.
    void updateWidthDict(const platform::Value& item);
    // An address-book record. Not saved.
    void updateWidthPeople(const People& people);

private:
    void updateDisplayName();
};

/*
 * Finds contacts by cellphone and merges two sources into one row: server friend items and
 * address-book records. Each source sets its own flag and leaves the other's alone, so a contact
 * can be both.
 */
#include "app/PXContact.h"

#include "app/NSStringUtils.h"
#include "app/People.h"

using namespace platform;

std::shared_ptr<PXContact> PXContact::findOrInsertEntityWithCellphone(const std::string& cellphone) {
    return findOrInsertBy("cellphone", cellphone, true);
}

std::shared_ptr<PXContact> PXContact::findOrInsertEntityWithCellphoneWithMOC(
    const std::string& cellphone, const std::shared_ptr<data::ManagedObjectContext>& context) {
    if (!context) return nullptr;
    return findOrInsertBy("cellphone", cellphone, true, context);
}

std::shared_ptr<PXContact> PXContact::findEntityWithCellphone(const std::string& cellphone) {
    return findOrInsertBy("cellphone", cellphone, false);
}

void PXContact::updateWidthDict(const Value& item) {
    // Each pair is the stored key and the item's key, which differ for the logo: logoURL is read
    // from logoUrl.
    for (auto [key, itemKey] : {std::pair{"area", "area"}, {"level", "level"}, {"logoURL", "logoUrl"}, {"remark", "remark"}}) {
        auto value = textFromItem(item, itemKey);
        if (!NSStringUtils::isEmpty(value)) setText(key, value);
    }
    // The name is derived from the remark, so it is recomputed after the loop. A remark "Bob" wins
    // over a contactName "Robert".
    updateDisplayName();
    setIsFriend(true);
}

void PXContact::updateWidthPeople(const People& people) {
    setContactName(people.name);
    updateDisplayName();
    setIsLocalContact(true);
}

void PXContact::updateDisplayName() {
    if (!NSStringUtils::isEmpty(optionalStringForKey("remark")))
        setName(remark());
    else if (!NSStringUtils::isEmpty(optionalStringForKey("contactName")))
        setName(contactName());
    else
        setName(optionalStringForKey("cellphone"));
}

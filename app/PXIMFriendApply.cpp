/*
 * Finds friend requests by cellphone and copies server fields into them, leaving the save to the
 * caller.
 */
#include "app/PXIMFriendApply.h"

using namespace platform;

std::shared_ptr<PXIMFriendApply> PXIMFriendApply::findOrInsertEntityWithCellphone(const std::string& cellphone) {
    return findOrInsertBy("cellphone", cellphone, true);
}

std::shared_ptr<PXIMFriendApply> PXIMFriendApply::findEntityWithCellphone(const std::string& cellphone) {
    return findOrInsertBy("cellphone", cellphone, false);
}

void PXIMFriendApply::updateWidthDict(const Value& item) {
    // Pairs of stored key and item key, differing only for the logo. cellphone is not among them,
    // so an update never changes the identity.
    for (auto [key, itemKey] : {std::pair{"area", "area"}, {"level", "level"}, {"logoURL", "logoUrl"}, {"remark", "remark"},
                                {"applyMes", "applyMes"}, {"applyTime", "applyTime"},
                                {"applyExpireTime", "applyExpireTime"}, {"status", "status"}})
        setText(key, textFromItem(item, itemKey));
}

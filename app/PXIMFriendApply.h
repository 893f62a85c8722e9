#pragma once
// One IM friend request.
#include "app/PXModelObject.h"

class PXIMFriendApply : public PXModelObjectOf<PXIMFriendApply> {
public:
    static constexpr const char* kEntityName = "PXIMFriendApply";

    PX_ENTITY_TEXT(cellphone, Cellphone)  // identity: the applicant's number
    PX_ENTITY_TEXT(remark, Remark)
    PX_ENTITY_TEXT(applyMes, ApplyMes)
    PX_ENTITY_TEXT(area, Area)
    PX_ENTITY_TEXT(level, Level)
    PX_ENTITY_TEXT(logoURL, LogoURL)
    PX_ENTITY_TEXT(status, Status)
    PX_ENTITY_TEXT(applyTime, ApplyTime)
    PX_ENTITY_TEXT(applyExpireTime, ApplyExpireTime)

    static std::shared_ptr<PXIMFriendApply> findOrInsertEntityWithCellphone(const std::string& cellphone);
    static std::shared_ptr<PXIMFriendApply> findEntityWithCellphone(const std::string& cellphone);

    // A friend-request item of a server reply; a missing value clears the
    // stored one. Not saved.
    void updateWidthDict(const platform::Value& item);
};

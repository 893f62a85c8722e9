#pragma once
// One folder of the message centre.
#include "app/PXModelObject.h"

class NotificationFolder : public PXModelObjectOf<NotificationFolder> {
public:
    static constexpr const char* kEntityName = "NotificationFolder";

    PX_ENTITY_TEXT(dirId, DirId)  // identity
    PX_ENTITY_TEXT(dirName, DirName)
    PX_ENTITY_TEXT(parentDirId, ParentDirId)
    PX_ENTITY_TEXT(logoUrl, LogoUrl)
    PX_ENTITY_TEXT(updateTime, UpdateTime)  // local "yyyy-MM-dd HH:mm:ss"
    PX_ENTITY_BOOL(isRead, IsRead)

    // The last folder with that id in the main context, or a new one (not saved).
    static std::shared_ptr<NotificationFolder> findOrInsertEntityWithID(const std::string& dirId);

    // These three save the main context.
    void updateWidthDict(const platform::Value& item);
    void updateWithTime(const std::string& time);
    void updateWithIsRead(bool isRead);
    // Now as local "yyyy-MM-dd HH:mm:ss".
    std::string getTime() const;
};

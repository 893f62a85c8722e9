#pragma once
// One notice of the message centre, inside a folder.
#include "app/PXModelObject.h"

class NotificationInfo : public PXModelObjectOf<NotificationInfo> {
public:
    static constexpr const char* kEntityName = "NotificationInfo";

    PX_ENTITY_TEXT(infoId, InfoId)  // identity
    PX_ENTITY_TEXT(dirId, DirId)
    PX_ENTITY_TEXT(dirName, DirName)
    PX_ENTITY_TEXT(parentDirId, ParentDirId)
    PX_ENTITY_TEXT(infoTitle, InfoTitle)
    PX_ENTITY_TEXT(infoContent, InfoContent)
    PX_ENTITY_TEXT(infoDesc, InfoDesc)
    PX_ENTITY_TEXT(logoUrl, LogoUrl)
    PX_ENTITY_TEXT(url, Url)
    PX_ENTITY_TEXT(urlType, UrlType)
    PX_ENTITY_TEXT(createTime, CreateTime)  // the list order, newest first
    PX_ENTITY_TEXT(carryData, CarryData)
    PX_ENTITY_TEXT(ext1, Ext1)
    PX_ENTITY_TEXT(ext2, Ext2)
    PX_ENTITY_BOOL(isRead, IsRead)
    PX_ENTITY_BOOL(isInfoDeleted, IsInfoDeleted)  // the row stays and is left out of lists
};

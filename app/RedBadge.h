#pragma once
// The state of one red dot: its id is level1Id and level2Id joined by "_".
#include "app/PXModelObject.h"

class RedBadge : public PXModelObjectOf<RedBadge> {
public:
    static constexpr const char* kEntityName = "RedBadge";

    PX_ENTITY_TEXT(levelId, LevelId)  // identity
    PX_ENTITY_TEXT(level1Id, Level1Id)
    PX_ENTITY_TEXT(level2Id, Level2Id)
    PX_ENTITY_TEXT(timeStamp, TimeStamp)  // a changed value turns the badge on
    PX_ENTITY_BOOL(isShow, IsShow)
    PX_ENTITY_TEXT(ext1, Ext1)
    PX_ENTITY_TEXT(ext2, Ext2)
};

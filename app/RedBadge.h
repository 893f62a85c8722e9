#pragma once
// The state of one red dot: its id is level1Id and level2Id joined by "_".
// A dot shows until the user taps it, and again when the server sends a
// different time stamp for its id. Records live in the main context.
#include <memory>
#include <string>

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

    // The last record of the id, or a new one inserted (not saved).
    static std::shared_ptr<RedBadge> findOrInsertEntityWithID(const std::string& badgeId);
    // One item of the server's list; values that are not texts count as missing. Not saved.
    void updateWidthDict(const platform::Value& item);
    static bool checkNeedShowBadge(const std::string& badgeId);
    // Marks the id seen and saves; an unknown id does nothing.
    static void hideBadge(const std::string& badgeId);
};

#include <gtest/gtest.h>

#include "app/MyCoreDataManager.h"
#include "app/RedBadge.h"

using platform::Value;

TEST(RedBadgeRecord, AChangedStampOrNoStampShowsTheDotAgain) {
    const Value withStamp = {{"level1Id", "02"}, {"level2Id", ""}, {"timeStamp", "t1"}};
    const Value noStamp = {{"level1Id", "03"}, {"level2Id", ""}};
    auto update = [](const std::string& id, const Value& item) {
        RedBadge::findOrInsertEntityWithID(id)->updateWidthDict(item);
        MyCoreDataManager::getInstance().saveMainContext();
    };
    update("02_", withStamp);
    update("03_", noStamp);
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("02_"));
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("03_"));
    RedBadge::hideBadge("02_");
    RedBadge::hideBadge("03_");
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("02_"));
    update("02_", withStamp);  // the same stamp: stays seen
    update("03_", noStamp);    // no stamp: shows again
    EXPECT_FALSE(RedBadge::checkNeedShowBadge("02_"));
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("03_"));
    update("02_", {{"level1Id", "02"}, {"level2Id", ""}, {"timeStamp", 42}});  // not a text: missing
    EXPECT_TRUE(RedBadge::checkNeedShowBadge("02_"));
    EXPECT_EQ(RedBadge::findOrInsertEntityWithID("02_")->optionalStringForKey("timeStamp"), std::nullopt);
}

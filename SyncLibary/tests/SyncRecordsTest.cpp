#include "SyncLibary/Model/CVSyncInfo.h"
#include "SyncLibary/Model/CVSyncResult.h"
#include "SyncTestSupport.h"

using platform::Value;

TEST(SyncRecords, CountsParseFromNumbersAndTexts) {
    CVSyncResult result;
    ASSERT_TRUE(result.parseSyncAction(
        Value::parse(R"({"sync_id": 77, "before_count": "12", "after_count": 12, "skip_count": null})"), 4));
    EXPECT_EQ(result.syntype, 4);
    EXPECT_EQ(result.synId, Value(77));
    EXPECT_EQ(result.serverbefore, 12);
    EXPECT_EQ(result.serverafter, 12);
    EXPECT_EQ(result.serverskip, 0);
    EXPECT_EQ(result.deletelocal, 0);
    CVSyncResult refused;
    EXPECT_FALSE(refused.parseSyncAction(Value::array(), 1));
    EXPECT_FALSE(refused.syntype);
}

TEST(SyncRecords, TheCacheKeepsExactlyTheFieldsThatAreSet) {
    CVSyncResult::clearCache();
    EXPECT_FALSE(CVSyncResult::getFromCache());
    CVSyncResult result;
    result.syntype = 1;
    result.serverbefore = 3;
    result.addlocal = 2;
    ASSERT_TRUE(result.saveToCache());
    auto cached = CVSyncResult::getFromCache();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->syntype, 1);
    EXPECT_EQ(cached->serverbefore, 3);
    EXPECT_EQ(cached->addlocal, 2);
    EXPECT_FALSE(cached->serverafter);
    EXPECT_FALSE(cached->synId);
    EXPECT_FALSE(cached->date);
    CVSyncResult::clearCache();
    EXPECT_FALSE(CVSyncResult::getFromCache());
}

TEST(SyncRecords, IdsGivenAsNumbersBecomeDecimalText) {
    auto fromNumber = CVSyncInfo::initWithIDSidDateTypeIsSync(Value(42), Value(9007199254740993LL), std::nullopt, 1, "0");
    EXPECT_EQ(fromNumber->localID, "42");
    EXPECT_EQ(fromNumber->sourseID, "9007199254740993");
    auto fromText = CVSyncInfo::initWithIDSidDateTypeIsSync(Value("42"), Value(), std::nullopt, 1, "0");
    EXPECT_EQ(fromText->localID, "42");
    EXPECT_FALSE(fromText->sourseID);
    auto vcard = CVSyncInfo::initWithIDSidVcardItemsType(Value::array(), Value("7"), Value::object(), 2);
    EXPECT_FALSE(vcard->localID);
    EXPECT_EQ(vcard->sourseID, "7");
    EXPECT_NE(vcard->description().find("type: 2"), std::string::npos);
}

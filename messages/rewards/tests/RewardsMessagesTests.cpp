// The reward, merchant, activity and game messages: the byte examples of
// their schemas, the item lists, the classes without a delimited parse and
// their message types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/core/MessageTypeRegistry.h"
#include "messages/rewards/AcceptTask7111.pb.h"
#include "messages/rewards/AddOrDelFriends711.pb.h"
#include "messages/rewards/ApplyForImFriend.pb.h"
#include "messages/rewards/CheckImFriendApplyInfo.pb.h"
#include "messages/rewards/CheckTreasureBox2391.pb.h"
#include "messages/rewards/ExchangeFlowCoupons621.pb.h"
#include "messages/rewards/GenerateFlowRedPacket2241.pb.h"
#include "messages/rewards/GetActivityListInfo511.pb.h"
#include "messages/rewards/GetAvailableFlowCoinState2201.pb.h"
#include "messages/rewards/GetFavoriteMerchantCenterInfo411.pb.h"
#include "messages/rewards/GetFlowRedPacketTokenRecord2291.pb.h"
#include "messages/rewards/GetGoodsClassificationListInfo481.pb.h"
#include "messages/rewards/GetGrowupPrizeByshare.pb.h"
#include "messages/rewards/GetMerchantMainPageInfo471.pb.h"
#include "messages/rewards/GetMerchantMainPageInfoNew491.pb.h"
#include "messages/rewards/GetMerchantShakeWhitUserProperty.pb.h"
#include "messages/rewards/GetMyFriends721.pb.h"
#include "messages/rewards/GetMyNotices741.pb.h"
#include "messages/rewards/GetMyTasks7101.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/GetPlunderCoinStatistic2301.pb.h"
#include "messages/rewards/GetStoreGoods761.pb.h"
#include "messages/rewards/LocationInfo1141.pb.h"
#include "messages/rewards/SearchMerchantProduct4111.pb.h"
#include "messages/rewards/SetStealCoinBlackList2311.pb.h"
#include "messages/rewards/ShakeLuckyDraw2391.pb.h"
#include "messages/rewards/TakeMidAutumnFlowActivity5191.pb.h"
#include "messages/tests/MessageTestSupport.h"

using messages::testing::hasDelimitedParse;
using messages::testing::ByteExample;
using messages::testing::hex;
using messages::testing::raisedName;

namespace {

// Every field of the message set to "a", through reflection.
template <class T>
platform::Bytes allFieldsA() {
    T message;
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < T::descriptor()->field_count(); ++i) reflection->SetString(&message, T::descriptor()->field(i), "a");
    return message.data();
}

TEST(RewardsMessages, EncodeAsTheirExamplesSay) {
    const std::vector<ByteExample> examples = {
        {"GetMyNotices with both fields empty",
         [] { return GetMyNotices::builder().setCellphone("").setAccessToken("").build()->data(); }, "0A 00 12 00"},
        {"GetNonFriendsState with one item",
         [] {
             return GetNonFriendsState::builder().setCellphone("a").setAccessToken("")
                 .addItemList(GetNonFriendsState_ItemList::builder().setCellphone("c").build()).build()->data();
         },
         "0A 01 61 12 00 1A 03 0A 01 63"},
        {"GetNonFriendsState with no items",
         [] { return GetNonFriendsState::builder().setCellphone("a").setAccessToken("t").build()->data(); },
         "0A 01 61 12 01 74"},
        {"AddOrDelFriends follows one number",
         [] { return AddOrDelFriends::builder().setCellphone("1").setAccessToken("t").setFriends("2").setType("1").build()->data(); },
         "0A 01 31 12 01 74 1A 01 32 22 01 31"},
        {"GetGrowupPrizeByshare ends with two empty fields",
         [] { return GetGrowupPrizeByshare::builder().setCellphone("1").setAccessToken("t").setExt1("").setExt2("").build()->data(); },
         "0A 01 31 12 01 74 1A 00 22 00"},
        {"ApplyForImFriend: remark under 34, message under 42",
         [] {
             return ApplyForImFriend::builder().setCellphone("").setAccessToken("").setFriends("").setRemark("r")
                 .setApplyMes("m").build()->data();
         },
         "0A 00 12 00 1A 00 22 01 72 2A 01 6D"},
        {"CheckImFriendApplyInfo: message under 34, remark under 42",
         [] {
             return CheckImFriendApplyInfo::builder().setCellphone("").setAccessToken("").setFriends("").setRemark("r")
                 .setApplyMes("m").setType("").build()->data();
         },
         "0A 00 12 00 1A 00 22 01 6D 2A 01 72 32 00"},
        {"LocationInfo while no position is known",
         [] { return LocationInfo::builder().setCellphone("").setLongitude("").setLatitude("").setCreateTime("").build()->data(); },
         "0A 00 12 00 1A 00 22 00"},
        {"GetFavoriteMerchantCenterInfo without its optional area",
         [] { return GetFavoriteMerchantCenterInfo::builder().setCellphone("").setAccessToken("").build()->data(); },
         "0A 00 12 00"},
        {"GetFavoriteMerchantCenterInfo with area",
         [] { return GetFavoriteMerchantCenterInfo::builder().setCellphone("").setAccessToken("").setArea("a").build()->data(); },
         "0A 00 12 00 1A 01 61"},
        {"GetMerchantMainPageInfo, eleven fields of \"a\"", allFieldsA<GetMerchantMainPageInfo>,
         "0A 01 61 12 01 61 1A 01 61 22 01 61 2A 01 61 32 01 61 3A 01 61 42 01 61 4A 01 61 52 01 61 5A 01 61"},
        {"GetGoodsClassificationListInfo, fourteen fields of \"a\"", allFieldsA<GetGoodsClassificationListInfo>,
         "0A 01 61 12 01 61 1A 01 61 22 01 61 2A 01 61 32 01 61 3A 01 61 42 01 61 4A 01 61 52 01 61 5A 01 61 "
         "62 01 61 6A 01 61 72 01 61"},
        {"SearchMerchantProduct with four empty fields",
         [] { return SearchMerchantProduct::builder().setCellphone("").setAccessToken("").setType("").setKeyword("").build()->data(); },
         "0A 00 12 00 1A 00 22 00"},
        {"GetPlunderCoinStatistic: page is field 3",
         [] { return GetPlunderCoinStatistic::builder().setCellphone("").setAccessToken("").setPage("1").build()->data(); },
         "0A 00 12 00 1A 01 31"},
        {"GenerateFlowRedPacket: type under key 18, no token",
         [] {
             return GenerateFlowRedPacket::builder().setCellphone("1").setType("t").setCount("").setShareNumber("")
                 .setSplitType("").setSystem("").build()->data();
         },
         "0A 01 31 12 01 74 1A 00 22 00 2A 00 32 00"},
    };
    for (const auto& example : examples) EXPECT_EQ(hex(example.bytes()), example.expected) << example.what;
    EXPECT_EQ(GetNonFriendsState::builder().setCellphone("a").setAccessToken("")
                  .addItemList(GetNonFriendsState_ItemList::builder().setCellphone("c").build()).build()->serializedSize(),
              10);
}

TEST(RewardsMessages, RequiredFieldsAreChecked) {
    EXPECT_EQ(raisedName([] { GetMyNotices::builder().setCellphone("").setAccessToken("").clearCellphone().clearAccessToken().build(); }),
              "UninitializedMessage");
    EXPECT_EQ(raisedName([] { GetFavoriteMerchantCenterInfo::builder().setCellphone("").setArea("a").build(); }),
              "UninitializedMessage");
    EXPECT_EQ(raisedName([] { SetStealCoinBlackList::builder().setCellphone("1").setAccessToken("t").setTarget("2").build(); }),
              "UninitializedMessage");
    EXPECT_EQ(raisedName([] { ShakeLuckyDraw::builder().setCellphone("1").setAccessToken("t").build(); }), "UninitializedMessage");
}

TEST(RewardsMessages, CoinStateItemsKeepTheirOrderAndTheirCheck) {
    using Item = GetAvailableFlowCoinState_ItemList;
    auto item = [](const char* number) { return Item::builder().setCellphone(number).build(); };

    const auto none = GetAvailableFlowCoinState::builder().setCellphone("1").setAccessToken("t").build();
    EXPECT_TRUE(GetAvailableFlowCoinState::parseFromData(none->data())->itemListList().empty());

    auto two = GetAvailableFlowCoinState::builder();
    two.setCellphone("1").setAccessToken("t").addItemList(item("a")).addItemList(item("b"));
    const auto parsed = GetAvailableFlowCoinState::parseFromData(two.clone().build()->data());
    ASSERT_EQ(parsed->itemListList().size(), 2);
    EXPECT_EQ(parsed->itemListAtIndex(1).cellphone(), "b");

    auto builder = GetAvailableFlowCoinState::builder();
    builder.setCellphone("1").setAccessToken("t").addItemList(item("own")).mergeFrom(*two.build());
    ASSERT_EQ(builder.itemListList().size(), 3);
    EXPECT_EQ(builder.itemListAtIndex(0).cellphone(), "own");
    EXPECT_EQ(builder.itemListAtIndex(2).cellphone(), "b");

    builder.addItemList(Item::builder().buildPartial());  // an item without its number
    EXPECT_EQ(raisedName([&] { builder.build(); }), "UninitializedMessage");
}

TEST(RewardsMessages, ParsingKeepsAFieldItDoesNotKnow) {
    const platform::Bytes input = {0x0A, 0x00, 0x12, 0x00, 0x22, 0x01, 0x39, 0x1A, 0x01, 0x31};
    const auto parsed = GetPlunderCoinStatistic::parseFromData(input);
    EXPECT_EQ(parsed->page(), "1");
    EXPECT_EQ(hex(parsed->data()), "0A 00 12 00 1A 01 31 22 01 39");
}

TEST(RewardsMessages, SomeClassesHaveNoDelimitedParse) {
    static_assert(!hasDelimitedParse<GetMyFriends>);
    static_assert(!hasDelimitedParse<GetMyNotices>);
    static_assert(!hasDelimitedParse<GetMyTasks>);
    static_assert(!hasDelimitedParse<AcceptTask>);
    static_assert(!hasDelimitedParse<GetStoreGoods>);
    static_assert(!hasDelimitedParse<GetMerchantMainPageInfo>);
    static_assert(!hasDelimitedParse<GetMerchantMainPageInfoNew>);
    static_assert(!hasDelimitedParse<GetFavoriteMerchantCenterInfo>);
    static_assert(!hasDelimitedParse<GetGoodsClassificationListInfo>);
    static_assert(!hasDelimitedParse<ExchangeFlowCoupons>);
    static_assert(!hasDelimitedParse<GetFlowRedPacketTokenRecord>);
    static_assert(!hasDelimitedParse<GenerateFlowRedPacket>);
    static_assert(!hasDelimitedParse<ShakeLuckyDraw>);
    static_assert(!hasDelimitedParse<TakeMidAutumnFlowActivity>);
    static_assert(!hasDelimitedParse<GetPlunderCoinStatistic>);
    static_assert(!hasDelimitedParse<SetStealCoinBlackList>);
    static_assert(hasDelimitedParse<AddOrDelFriends>);
    static_assert(hasDelimitedParse<GetAvailableFlowCoinState>);
    static_assert(hasDelimitedParse<CheckTreasureBox>);
}

TEST(RewardsMessages, TravelUnderTheirMessageTypes) {
    using messages::Transport;
    const auto& registry = messages::MessageTypeRegistry::shared();
    // Roots whose digits point elsewhere.
    EXPECT_EQ(registry.descriptorFor("2.50.1"), CheckTreasureBox::descriptor());
    EXPECT_EQ(registry.descriptorFor("2.39.1"), ShakeLuckyDraw::descriptor());
    EXPECT_EQ(registry.descriptorFor("7.10.1"), GetMyTasks::descriptor());
    // One class under two types, with the same bytes.
    EXPECT_EQ(registry.typesOf("GetActivityListInfo"), (std::vector<std::string>{"5.1.1", "5.40.1"}));
    // Reply names that depart from the rule.
    EXPECT_EQ(registry.replyNameFor("7.3.1"), "getNoneFriendsStateRsp");
    EXPECT_EQ(registry.replyNameFor("6.4.1"), "getFlowEarningsListInfoRsp");
    EXPECT_EQ(registry.replyNameFor("7.1.1"), "addOrDelFriendsRsp");
    EXPECT_EQ(registry.descriptorFor("getMerchantShakeWhitUserProperty", Transport::PlainJson),
              GetMerchantShakeWhitUserProperty::descriptor());
}

}  // namespace

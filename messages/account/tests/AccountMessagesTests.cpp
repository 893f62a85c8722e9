// The account messages: the byte examples of their schemas and their types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/account/CheckBossPassword2541.pb.h"
#include "messages/account/FindbackPassword.pb.h"
#include "messages/account/GetAppVersion171.pb.h"
#include "messages/account/GetInfoCenterInfoLists1451.pb.h"
#include "messages/account/GetSmsCode121.pb.h"
#include "messages/account/ModuleUsedStatisticInfo1151.pb.h"
#include "messages/account/OpenApp181.pb.h"
#include "messages/account/SetOrCancelHead1431.pb.h"
#include "messages/account/StartPageImageAndPopWindowInfo1231.pb.h"
#include "messages/account/UpdatePassword1221.pb.h"
#include "messages/core/MessageTypeRegistry.h"
#include "messages/tests/MessageTestSupport.h"

using messages::testing::ByteExample;
using messages::testing::hex;
using messages::testing::raisedName;

namespace {

// Each row pairs a builder chain with the exact bytes it must give. A key byte is the field number
// times 8 plus 2 for length-prefixed data, so 0A, 12, 1A and 22 open fields 1 to 4. Several rows
// call the setters out of field order, so they pass only if the field number decides the place.
TEST(AccountMessages, EncodeAsTheirExamplesSay) {
    const std::vector<ByteExample> examples = {
        {"GetAppVersion puts type first",
         [] { return GetAppVersion::builder().setCellphone("13800000000").setType("ios").build()->data(); },
         "0A 03 69 6F 73 12 0B 31 33 38 30 30 30 30 30 30 30 30"},
        {"FindbackPassword ends with an empty checkCode",
         [] {
             // A setter called with no argument still marks its field as present, which is why the
             // bytes end with key 22 and length 00 instead of stopping after field 3.
             return FindbackPassword::builder().setCellphone("1").setPassword("p").setSmsCode("").setCheckCode().build()->data();
         },
         "0A 01 31 12 01 70 1A 00 22 00"},
        {"UpdatePassword: the new password, then the current one",
         [] { return UpdatePassword::builder().setOldPassword("old").setPassword("new").setCellphone("1").build()->data(); },
         "0A 01 31 12 03 6E 65 77 1A 03 6F 6C 64"},
        {"CheckBossPassword carries the token under key 18",
         [] {
             // The token is field 2 and pushes the password to field 3: 12 01 74 is "t", 1A 01 70
             // is "p".
             return CheckBossPassword::builder().setCellphone("1").setAccessToken("t").setPassword("p").setSmsCode("9").build()->data();
         },
         "0A 01 31 12 01 74 1A 01 70 22 01 39"},
        {"OpenApp with its two required fields only",
         [] { return OpenApp::builder().setCellphone("1").setType("ios").build()->data(); }, "0A 01 31 12 03 69 6F 73"},
        {"OpenApp with all four",
         [] {
             // versionCode is field 3 and version field 4, so "35" comes before "2.0" although it
             // is set after it.
             return OpenApp::builder().setVersion("2.0").setVersionCode("35").setType("ios").setCellphone("1").build()->data();
         },
         "0A 01 31 12 03 69 6F 73 1A 02 33 35 22 03 32 2E 30"},
        {"SetOrCancelHead for a cancel without a pick",
         [] { return SetOrCancelHead::builder().setCellphone("1").setAccessToken("t").setHeadId("0").setOperation("0").build()->data(); },
         "0A 01 31 12 01 74 1A 01 30 22 01 30"},
        {"UsedStatisticInfo abc / 3",
         [] { return UsedStatisticInfo::builder().setModuleName("abc").setTimes("3").build()->data(); },
         "0A 03 61 62 63 12 01 33"},
        {"ModuleUsedStatisticInfo embeds it under key 18",
         [] {
             // The inner message is the eight bytes of the row above, hence 12 08 and then those
             // bytes unchanged.
             return ModuleUsedStatisticInfo::builder().setCellphone("1")
                 .addItemList(UsedStatisticInfo::builder().setModuleName("abc").setTimes("3").build()).build()->data();
         },
         "0A 01 31 12 08 0A 03 61 62 63 12 01 33"},
    };
    // The builders run here, not while the table is filled. A mismatch is reported with the row's
    // name and the loop goes on to the next row.
    for (const auto& example : examples) EXPECT_EQ(hex(example.bytes()), example.expected) << example.what;
}

TEST(AccountMessages, OptionalFieldsAreNotRequired) {
    // OpenApp needs only its first two fields; an unset version is not written.
    EXPECT_EQ(OpenApp::builder().setCellphone("1").setType("ios").build()->hasVersion(), false);
    // An optional field does not make up for a required one: version is set, type is not, and
    // build raises.
    EXPECT_EQ(raisedName([] { OpenApp::builder().setCellphone("1").setVersion("2").build(); }), "UninitializedMessage");
    // The builder is kept in a variable so that one required field can be set and the other,
    // times, left out.
    auto item = UsedStatisticInfo::builder();
    item.setModuleName("a");
    EXPECT_EQ(raisedName([&] { item.build(); }), "UninitializedMessage");
}

// A message is looked up by its type string together with its transport; replyNameFor gives the
// name of the reply that belongs to the type.
TEST(AccountMessages, TravelUnderTheirMessageTypes) {
    const auto& registry = messages::MessageTypeRegistry::shared();
    EXPECT_EQ(registry.descriptorFor("1.2.1"), GetSmsCode::descriptor());
    // The root's digits are no guide: this one travels as "1.46.1".
    EXPECT_EQ(registry.descriptorFor("1.46.1"), GetInfoCenterInfoLists::descriptor());
    // descriptorFor returns null for a type it does not know, so this line also relies on "1.45.1"
    // being registered.
    EXPECT_EQ(registry.descriptorFor("1.45.1")->full_name(), "GetRedPointsList");
    EXPECT_EQ(registry.replyNameFor("1.21.1"), "loginNewRsp");
    EXPECT_EQ(registry.replyNameFor("1.8.1"), "openAppRsp");
    // The same string is found as plain JSON and not under the default transport below, so a
    // caller has to pass the transport for such messages.
    EXPECT_EQ(registry.descriptorFor("startPageImageAndPopWindowInfo", messages::Transport::PlainJson),
              StartPageImageAndPopWindowInfo::descriptor());
    EXPECT_EQ(registry.descriptorFor("startPageImageAndPopWindowInfo"), nullptr);
    // An unknown type is answered with null, not with an exception.
    EXPECT_EQ(registry.descriptorFor("9.99.1"), nullptr);
}

}  // namespace

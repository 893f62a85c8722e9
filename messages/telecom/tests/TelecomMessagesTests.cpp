// The telecom messages that other subsystems send.
#include <gtest/gtest.h>

#include "messages/core/MessageTypeRegistry.h"
#include "messages/telecom/GetMyDataFlowAccount2101.pb.h"
#include "messages/telecom/GetMyFreeDataFlowNew2181.pb.h"
#include "messages/core/MessageSupport.h"
#include "messages/tests/MessageTestSupport.h"

using messages::testing::hex;
using messages::testing::raisedName;

namespace {

TEST(TelecomMessages, CarryPhoneNumberAndToken) {
    EXPECT_EQ(hex(GetMyDataFlowAccount::builder().setAccessToken("t").setCellphone("1").build()->data()),
              "0A 01 31 12 01 74");
    EXPECT_EQ(hex(GetMyFreeDataFlowNew::builder().setCellphone("").setAccessToken("").build()->data()), "0A 00 12 00");
    EXPECT_EQ(raisedName([] { GetMyDataFlowAccount::builder().setCellphone("1").build(); }), "UninitializedMessage");
    EXPECT_TRUE(GetMyDataFlowAccount2101Root::extensionRegistry().empty());
}

TEST(TelecomMessages, TravelUnderTheirMessageTypes) {
    const auto& registry = messages::MessageTypeRegistry::shared();
    EXPECT_EQ(registry.descriptorFor("2.10.1"), GetMyDataFlowAccount::descriptor());
    EXPECT_EQ(registry.descriptorFor("2.18.1"), GetMyFreeDataFlowNew::descriptor());
    EXPECT_EQ(registry.replyNameFor("2.10.1"), "getMyDataFlowAccountRsp");
}

}  // namespace

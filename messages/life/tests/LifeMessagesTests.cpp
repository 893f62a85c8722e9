// The life-service messages: the byte examples of their schemas, the classes
// without a delimited parse, and their message types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/core/MessageTypeRegistry.h"
#include "messages/life/AddCarinfo.pb.h"
#include "messages/life/AddLisenceinfo.pb.h"
#include "messages/life/ChargeFinishNotice3151.pb.h"
#include "messages/life/ChargeWaterElectronicGasAccount331.pb.h"
#include "messages/life/GetBusAccountInfo341.pb.h"
#include "messages/life/GetCarDetailinfo.pb.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "messages/life/GetChargeDiscountInfo3131.pb.h"
#include "messages/life/GetPersonalCarbonFootprintInfo3231.pb.h"
#include "messages/life/GetPxpulicServiceAccountInfo351.pb.h"
#include "messages/life/GetSocialAccountVerifyCode3171.pb.h"
#include "messages/life/GetWaterElectronicGasAccountInfo321.pb.h"
#include "messages/life/GetWaterElectronicGasCompany311.pb.h"
#include "messages/life/Ivhs.pb.h"
#include "messages/life/QueryIllegalPicture.pb.h"
#include "messages/life/QueryLifeModuleList3181.pb.h"
#include "messages/life/QueryLifeModuleTipsList3191.pb.h"
#include "messages/life/QueryPublicServicePayRecord3251.pb.h"
#include "messages/life/QueryPublicServicePayRecordDetail3261.pb.h"
#include "messages/life/QuerySessionId.pb.h"
#include "messages/tests/MessageTestSupport.h"

using messages::testing::hasDelimitedParse;
using messages::testing::ByteExample;
using messages::testing::hex;
using messages::testing::raisedName;

namespace {

const std::string kPhone = "13800000000";  // 31 33 38 30 30 30 30 30 30 30 30
const std::string kPhoneHex = "31 33 38 30 30 30 30 30 30 30 30";

TEST(LifeMessages, EncodeAsTheirExamplesSay) {
    const std::vector<ByteExample> examples = {
        {"QueryLifeModuleList: 15 + n bytes for an 11-digit number and an n-byte token",
         [] { return QueryLifeModuleList::builder().setCellphone(kPhone).setAccessToken("tok").build()->data(); },
         "0A 0B " + kPhoneHex + " 12 03 74 6F 6B"},
        {"an empty token is still written",
         [] { return QueryLifeModuleTipsList::builder().setCellphone("1").setAccessToken("").build()->data(); },
         "0A 01 31 12 00"},
        {"GetWaterElectronicGasCompany for the gas bills",
         [] { return GetWaterElectronicGasCompany::builder().setCellphone("1").setAccessToken("t").setType("gas").build()->data(); },
         "0A 01 31 12 01 74 1A 03 67 61 73"},
        {"GetWaterElectronicGasAccountInfo ends with save \"1\"",
         [] {
             return GetWaterElectronicGasAccountInfo::builder().setCellphone("1").setAccessToken("t").setPubsysId("p")
                 .setAccount("a").setType("water").setSave("1").build()->data();
         },
         "0A 01 31 12 01 74 1A 05 77 61 74 65 72 22 01 61 2A 01 70 32 01 31"},
        {"ChargeWaterElectronicGasAccount writes payment (7) before selectId (8)",
         [] {
             return ChargeWaterElectronicGasAccount::builder().setCellphone("1").setAccessToken("2").setType("3")
                 .setAccount("4").setPubsysId("5").setSequenceId("6").setSelectId("8").setPayment("7").build()->data();
         },
         "0A 01 31 12 01 32 1A 01 33 22 01 34 2A 01 35 32 01 36 3A 01 37 42 01 38"},
        {"GetPXPulicServiceAccountInfo is the two keyed strings",
         [] { return GetPXPulicServiceAccountInfo::builder().setCellphone("1").setAccessToken("t").build()->data(); },
         "0A 01 31 12 01 74"},
        {"QueryPublicServicePayRecord: type, date and dateType in number order",
         [] {
             return QueryPublicServicePayRecord::builder().setCellphone("1").setAccessToken("t").setType("gas")
                 .setDate("2014").setDateType("0").build()->data();
         },
         "0A 01 31 12 01 74 1A 03 67 61 73 22 04 32 30 31 34 2A 01 30"},
        {"the list for all kinds carries an empty type",
         [] {
             return QueryPublicServicePayRecord::builder().setCellphone("1").setAccessToken("t").setDate("2014")
                 .setDateType("0").setType("").build()->data();
         },
         "0A 01 31 12 01 74 1A 00 22 04 32 30 31 34 2A 01 30"},
        {"QueryPublicServicePayRecordDetail with no snid in the record",
         [] { return QueryPublicServicePayRecordDetail::builder().setCellphone("1").setAccessToken("t").setSnid("").build()->data(); },
         "0A 01 31 12 01 74 1A 00"},
        {"GetBusAccountInfo always saves \"0\"",
         [] { return GetBusAccountInfo::builder().setCellphone("1").setAccessToken("t").setAccount(" 12 ").setSave("0").build()->data(); },
         "0A 01 31 12 01 74 1A 04 20 31 32 20 22 01 30"},
        {"AddCarinfo: the car first, the identity pair last",
         [] {
             return AddCarinfo::builder().setCellphone("1").setAccessToken("t").setCarNum("A12345").setCarType("02")
                 .setEngineNum("B7X390").build()->data();
         },
         "0A 06 41 31 32 33 34 35 12 02 30 32 1A 06 42 37 58 33 39 30 22 01 31 2A 01 74"},
        {"GetCarIllegalinfo with the same car has the same bytes",
         [] {
             return GetCarIllegalinfo::builder().setCellphone("1").setAccessToken("t").setCarNum("A12345").setCarType("02")
                 .setEngineNum("B7X390").build()->data();
         },
         "0A 06 41 31 32 33 34 35 12 02 30 32 1A 06 42 37 58 33 39 30 22 01 31 2A 01 74"},
        {"GetCarDetailinfo starts with the phone number, the plate under 1A",
         [] {
             return GetCarDetailinfo::builder().setCellphone("1").setAccessToken("t").setCarNum("A12345").setCarType("02")
                 .setEngineNum("B7X").build()->data();
         },
         "0A 01 31 12 01 74 1A 06 41 31 32 33 34 35 22 02 30 32 2A 03 42 37 58"},
        {"QueryIllegalPicture puts the violation id between car type and phone number",
         [] {
             return QueryIllegalPicture::builder().setCellphone("1").setAccessToken("t").setCarNum("A").setCarType("02")
                 .setIllegalId("9").build()->data();
         },
         "0A 01 41 12 02 30 32 1A 01 39 22 01 31 2A 01 74"},
        {"a first violation order ends with an empty coreNum",
         [] {
             return QuerySessionId::builder().setCellphone("1").setAccessToken("t").setIllegalId("9").setType("1")
                 .setCoreNum("").build()->data();
         },
         "0A 01 31 12 01 74 1A 01 31 22 01 39 2A 00"},
        {"AddLisenceinfo: the file number under 1A before the licence number",
         [] { return AddLisenceinfo::builder().setCellphone("1").setAccessToken("t").setRecordNum(" r ").setId("i").build()->data(); },
         "0A 01 31 12 01 74 1A 03 20 72 20 22 01 69"},
        {"Ivhs: source, cellphone, token",
         [] { return Ivhs::builder().setToken("t").setCellphone("1").setSource("s").build()->data(); },
         "0A 01 73 12 01 31 1A 01 74"},
    };
    for (const auto& example : examples) EXPECT_EQ(hex(example.bytes()), example.expected) << example.what;
}

TEST(LifeMessages, RequiredFieldsAndUnknownFields) {
    EXPECT_EQ(raisedName([] { QueryLifeModuleList::builder().setCellphone("1").build(); }), "UninitializedMessage");
    EXPECT_EQ(raisedName([] { Ivhs::builder().setSource("s").setCellphone("1").build(); }), "UninitializedMessage");

    // A field 8 that ChargeFinishNotice does not know is kept and written back after field 7.
    auto bytes = ChargeFinishNotice::builder().setCellphone("1").setAccessToken("2").setType("3").setAccount("4")
                     .setPubsysId("5").setSequenceId("6").setPayment("7").build()->data();
    bytes.insert(bytes.begin(), {0x42, 0x01, 0x38});
    EXPECT_EQ(hex(ChargeFinishNotice::parseFromData(bytes)->data()),
              "0A 01 31 12 01 32 1A 01 33 22 01 34 2A 01 35 32 01 36 3A 01 37 42 01 38");
}

TEST(LifeMessages, SomeClassesHaveNoDelimitedParse) {
    static_assert(!hasDelimitedParse<QueryLifeModuleList>);
    static_assert(!hasDelimitedParse<QueryLifeModuleTipsList>);
    static_assert(hasDelimitedParse<GetChargeDiscountInfo>);
    static_assert(!hasDelimitedParse<QueryPublicServicePayRecordDetail>);
    static_assert(hasDelimitedParse<QueryPublicServicePayRecord>);
    static_assert(!hasDelimitedParse<GetSocialAccountVerifyCode>);
    static_assert(!hasDelimitedParse<GetPersonalCarbonFootprintInfo>);
    static_assert(hasDelimitedParse<AddCarinfo>);
}

TEST(LifeMessages, TravelUnderTheirMessageTypes) {
    using messages::Transport;
    const auto& registry = messages::MessageTypeRegistry::shared();
    EXPECT_EQ(registry.descriptorFor("getCarIllegalinfo"), GetCarIllegalinfo::descriptor());
    EXPECT_EQ(registry.replyNameFor("3.2.1"), "getWaterElectronicGasAccountInfoRsp");
    EXPECT_EQ(registry.replyNameFor("3.4.1"), "getBusAccountInfoRsp");
    EXPECT_EQ(registry.typesOf("QuerySessionId"), (std::vector<std::string>{"8.26.1", "querySessionId"}));
    // The plain-JSON operations whose content keys are a message's fields.
    EXPECT_EQ(registry.descriptorFor("addCarinfo", Transport::PlainJson), AddCarinfo::descriptor());
    EXPECT_EQ(registry.descriptorFor("3.15.1", Transport::PlainJson), ChargeFinishNotice::descriptor());
    EXPECT_EQ(registry.descriptorFor("3.15.1"), nullptr);
    EXPECT_EQ(registry.replyNameFor("chargeWaterElectronicGasAccount", Transport::PlainJson),
              "chargeWaterElectronicGasAccountRsp");
}

}  // namespace

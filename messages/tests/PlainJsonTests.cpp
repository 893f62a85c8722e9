// Plain-JSON request bodies written from their schemas, and replies read into theirs.
#include <gtest/gtest.h>

#include <google/protobuf/dynamic_message.h>

#include "messages/core/MessageTypeRegistry.h"
#include "messages/core/PlainJson.h"
#include "messages/life/ChargeFinishNotice3151.pb.h"
#include "messages/life/ChargeWaterElectronicGasAccount331.pb.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "messages/life/GetWaterElectronicGasAccountInfo321.pb.h"
#include "messages/account/GetPayAccountInfo391.pb.h"
#include "messages/rewards/GetAvailableFlowCoinState2201.pb.h"
#include "messages/rewards/GetNonFriendsState731.pb.h"
#include "messages/rewards/QueryGrowupStatus7121.pb.h"
#include "platform/foundation/Value.h"

namespace {

using messages::MessageTypeRegistry;
using messages::Transport;

TEST(PlainJson, TheContentHasEveryFieldByItsSchemaNameInTheSchemasOrder) {
    auto notice = ChargeFinishNotice::builder()
                      .setCellphone("13800000000")
                      .setAccessToken("token")
                      .setType("1")
                      .setAccount("8800123456")
                      .setPubsysId("126")
                      .setSequenceId("S1")
                      .setPayment("50.40")
                      .build();
    const auto content = messages::plainJsonContent(*notice);
    EXPECT_EQ(content.dump(), platform::Value({{"cellphone", "13800000000"}, {"accessToken", "token"}, {"type", "1"},
                                               {"account", "8800123456"}, {"pubsysId", "126"}, {"sequenceId", "S1"},
                                               {"payment", "50.40"}})
                                  .dump());
    EXPECT_EQ(MessageTypeRegistry::shared().typesOf(ChargeFinishNotice::descriptor()->full_name(), Transport::PlainJson),
              std::vector<std::string>{"3.15.1"});
}

// Every schema of the plain-JSON path, with each of its fields set, gives a
// content of exactly its fields; one left unset is left out, not sent empty.
TEST(PlainJson, EverySchemaOfThePathWritesExactlyItsFields) {
    google::protobuf::DynamicMessageFactory factory;
    int schemas = 0;
    for (const auto& entry : MessageTypeRegistry::shared().entries()) {
        if (entry.transport != Transport::PlainJson) continue;
        ++schemas;
        SCOPED_TRACE(entry.type);
        std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(entry.descriptor)->New());
        const auto& reflection = *message->GetReflection();
        std::vector<std::string> names;
        for (int i = 0; i < entry.descriptor->field_count(); ++i) {
            const auto* field = entry.descriptor->field(i);
            ASSERT_EQ(field->cpp_type(), google::protobuf::FieldDescriptor::CPPTYPE_STRING) << field->name();
            if (i == 0) continue;  // left unset
            reflection.SetString(message.get(), field, "v" + std::to_string(i));
            names.push_back(field->name());
        }
        const auto content = messages::plainJsonContent(*message);
        std::vector<std::string> keys;
        for (const auto& [key, value] : content.items()) {
            keys.push_back(key);
            EXPECT_TRUE(value.is_string());
        }
        EXPECT_EQ(keys, names);
        const auto types = MessageTypeRegistry::shared().typesOf(entry.descriptor->full_name(), Transport::PlainJson);
        EXPECT_NE(std::find(types.begin(), types.end(), entry.type), types.end());
    }
    EXPECT_GT(schemas, 0);
}

// A reply's values are read as the service writes them: numbers and booleans
// as their text, the service's null markers as no value at all.
TEST(PlainJson, AReplyIsReadIntoItsSchemaLeniently) {
    using Bill = GetWaterElectronicGasAccountInfo::Reply;
    const struct {
        platform::Value given;
        std::optional<std::string> read;
    } cases[] = {
        {"50.40", "50.40"}, {"", ""},          {"(null)", std::nullopt}, {nullptr, std::nullopt},
        {12, "12"},         {-3, "-3"},        {50.0, "50"},             {50.4, "50.4"},
        {true, "1"},        {false, "0"},      {platform::Value::object(), std::nullopt},
        {platform::Value::array({1}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.dump());
        const auto bill = messages::readPlainJson<Bill>(platform::Value{{"totalCharge", c.given}, {"unknown", "x"}});
        EXPECT_EQ(bill.hasTotalCharge(), c.read.has_value());
        EXPECT_EQ(bill.totalCharge(), c.read.value_or(""));
        EXPECT_FALSE(bill.hasUserName());
    }
    EXPECT_EQ(messages::readPlainJson<Bill>(platform::Value::array()).ByteSizeLong(), 0u);
    EXPECT_EQ(messages::readPlainJson<Bill>(platform::Value("x")).ByteSizeLong(), 0u);
}

// A number field takes a JSON integer of its width; a number written as text
// only under Plain, and only when it is digits alone.
TEST(PlainJson, ANumberFieldIsReadFromAJsonIntegerAndUnderPlainFromDigits) {
    const struct {
        platform::Value given;
        std::optional<std::int32_t> plain;
        std::optional<std::int32_t> textOnly;
    } cases[] = {
        {3, 3, 3},
        {-7, -7, -7},
        {0, 0, 0},
        {2147483647, 2147483647, 2147483647},
        {2147483648LL, std::nullopt, std::nullopt},
        {18446744073709551615ULL, std::nullopt, std::nullopt},
        {"12", 12, std::nullopt},
        {"-3", -3, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {" 12", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, std::nullopt},
        {3.0, std::nullopt, std::nullopt},
        {3.5, std::nullopt, std::nullopt},
        {true, std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
        {platform::Value::array({1}), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.dump());
        const platform::Value content{{"insectNum", c.given}};
        for (const auto& [rule, expected] : {std::pair{messages::TextRule::Plain, c.plain},
                                             std::pair{messages::TextRule::TextOnly, c.textOnly},
                                             std::pair{messages::TextRule::AsSent, c.textOnly}}) {
            const auto read = messages::readPlainJson<QueryGrowupStatusRsp>(content, rule);
            EXPECT_EQ(read.hasInsectNum(), expected.has_value());
            EXPECT_EQ(read.insectNum(), expected.value_or(0));
        }
    }
    // Written back as the JSON number it was read from.
    const auto read = messages::readPlainJson<QueryGrowupStatusRsp>(platform::Value{{"insectNum", 4}});
    EXPECT_EQ(messages::plainJsonContent(read).dump(), R"({"insectNum":4,"itemList":[]})");
}

// A list field takes each object of its array, in order, and passes over the
// rest; what a reply lists reads back as it was written.
TEST(PlainJson, AListIsReadFromTheObjectsOfItsArray) {
    const platform::Value content = {
        {"cellphone", "13800000000"},
        {"itemList", platform::Value::array({{{"cellphone", "139"}}, "stray", {{"cellphone", 140}}, nullptr})}};
    const auto read = messages::readPlainJson<GetAvailableFlowCoinState>(content);
    ASSERT_EQ(read.itemListList().size(), 2);
    EXPECT_EQ(read.itemListAtIndex(0).cellphone(), "139");
    EXPECT_EQ(read.itemListAtIndex(1).cellphone(), "140");
    EXPECT_EQ(messages::plainJsonContent(read)["itemList"].size(), 2u);
    EXPECT_TRUE(messages::readPlainJson<GetAvailableFlowCoinState>(platform::Value{{"itemList", "x"}}).itemListList().empty());
}

// An embedded message is an object of its own: read from one and written as
// one; a missing one, or one that is no object, leaves the field unset.
TEST(PlainJson, AnEmbeddedMessageIsReadAndWrittenAsAnObject) {
    const platform::Value content = {{"order", {{"orderid", "KY1"}, {"sumprice", 67}, {"extra", "x"}}}};
    const auto detail = messages::readPlainJson<QueryOrderAndTicketInfoRsp>(content, messages::TextRule::AsSent);
    ASSERT_TRUE(detail.hasOrder());
    EXPECT_EQ(detail.order().orderid(), "KY1");
    EXPECT_EQ(detail.order().sumprice(), "67");
    EXPECT_FALSE(detail.order().hasStatus());
    EXPECT_EQ(messages::plainJsonContent(detail).dump(),
              platform::Value({{"order", {{"orderid", "KY1"}, {"sumprice", "67"}}}}).dump());

    for (const platform::Value& order : {platform::Value("KY1"), platform::Value(nullptr), platform::Value::array({content["order"]})}) {
        SCOPED_TRACE(order.dump());
        EXPECT_FALSE(messages::readPlainJson<QueryOrderAndTicketInfoRsp>(platform::Value{{"order", order}}).hasOrder());
    }
    EXPECT_FALSE(messages::readPlainJson<QueryOrderAndTicketInfoRsp>(platform::Value::object()).hasOrder());
    EXPECT_EQ(messages::plainJsonContent(QueryOrderAndTicketInfoRsp()).dump(), "{}");
    // An empty object is an order with nothing told, and is written back.
    const auto empty = messages::readPlainJson<QueryOrderAndTicketInfoRsp>(platform::Value{{"order", platform::Value::object()}});
    EXPECT_TRUE(empty.hasOrder());
    EXPECT_EQ(messages::plainJsonContent(empty).dump(), R"({"order":{}})");

    // In a list, each item's own object; the builder sets and clears it.
    const auto page = messages::readPlainJson<QueryOrderInfoListRsp>(
        platform::Value{{"resultList", platform::Value::array({content, platform::Value::object(), {{"order", 5}}})}});
    ASSERT_EQ(page.resultListList().size(), 3);
    EXPECT_EQ(page.resultListAtIndex(0).order().orderid(), "KY1");
    EXPECT_FALSE(page.resultListAtIndex(1).hasOrder());
    EXPECT_FALSE(page.resultListAtIndex(2).hasOrder());
    auto builder = QueryOrderAndTicketInfoRsp::builder();
    EXPECT_TRUE(builder.setOrder(detail.order()).hasOrder());
    EXPECT_EQ(builder.order().orderid(), "KY1");
    EXPECT_FALSE(builder.clearOrder().hasOrder());
    EXPECT_EQ(builder.setOrder(std::make_shared<const CoachOrder>(detail.order())).build()->order().sumprice(), "67");
}

// The request names its reply's type and schema, and the type is the one the
// registry tells the sender to wait for.
// A key that cannot name a field is the field's json_name, read and written
// alike; a field without one keeps its name as it stands, underscores and all.
TEST(PlainJson, AFieldsKeyIsItsJsonNameWhereTheSchemaGivesOne) {
    const platform::Value state = {{"cellphone", "139"}, {"register", "1"}, {"isRegister", "2"}};
    const auto read = messages::readPlainJson<GetNonFriendsState::Reply>(
        platform::Value{{"itemList", platform::Value::array({state})}});
    ASSERT_EQ(read.itemlist_size(), 1);
    EXPECT_EQ(read.itemlist(0).isRegister(), "1");
    EXPECT_EQ(messages::plainJsonContent(read.itemlist(0)).dump(), R"({"cellphone":"139","register":"1"})");

    const auto account = messages::readPlainJson<GetPayAccountInfo::Reply>(
        platform::Value{{"current_account_balance", "3.50"}, {"currentAccountBalance", "9"}});
    EXPECT_EQ(account.current_account_balance(), "3.50");
    EXPECT_EQ(messages::plainJsonContent(account).dump(), R"({"current_account_balance":"3.50"})");
}

TEST(PlainJson, ARequestNamesItsReplysTypeAndSchema) {
    static_assert(std::is_same_v<GetWaterElectronicGasAccountInfo::Reply, GetWaterElectronicGasAccountInfoRsp>);
    static_assert(std::is_same_v<ChargeWaterElectronicGasAccount::Reply, ChargeWaterElectronicGasAccountRsp>);
    const auto& registry = MessageTypeRegistry::shared();
    EXPECT_EQ(registry.replyNameFor("3.2.1"), GetWaterElectronicGasAccountInfo::replyType);
    EXPECT_EQ(registry.replyNameFor("chargeWaterElectronicGasAccount", Transport::PlainJson),
              ChargeWaterElectronicGasAccount::replyType);
    EXPECT_EQ(GetWaterElectronicGasAccountInfoRsp::descriptor()->name(), "GetWaterElectronicGasAccountInfoRsp");
    // A reply schema is not a request: it travels under no type of its own.
    EXPECT_TRUE(registry.typesOf(GetWaterElectronicGasAccountInfoRsp::descriptor()->full_name()).empty());
}

}  // namespace

// Every message type the registry knows, sent once through the sender to the
// message-port stand-in, which decodes it by its type and answers from its
// fixture. The messages are filled by reflection, so new types are covered
// without a new line here.
#include <cstdio>
#include <map>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "app/transport/tests/ChannelTestSupport.h"
#include "messages/account/GetAppVersion171.pb.h"
#include "messages/account/PxhardWareInfo.pb.h"
#include "messages/core/MessageTypeRegistry.h"
#include "platform/ui/Device.h"
#include "sandbox/msgport/MsgPortStandIn.h"

using channeltest::BlockCalls;
using messages::MessageTypeRegistry;
using messages::Transport;
using platform::Value;

namespace {

// Every required field set (a text named after its field), required messages
// filled the same way, and one filled item in every repeated message field.
void fill(google::protobuf::Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated())
                fill(*reflection->AddMessage(&message, field));
            else if (field->is_required())
                fill(*reflection->MutableMessage(&message, field));
        } else if (field->is_required() && field->type() == google::protobuf::FieldDescriptor::TYPE_STRING) {
            reflection->SetString(&message, field, field->name() + "-value");
        }
    }
}

platform::Bytes filledBytes(const google::protobuf::Descriptor* descriptor) {
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(descriptor)->New());
    fill(*message);
    EXPECT_TRUE(message->IsInitialized()) << descriptor->full_name() << ": " << message->InitializationErrorString();
    std::string bytes = message->SerializeAsString();
    return platform::Bytes(bytes.begin(), bytes.end());
}

Value filledContent(const google::protobuf::Descriptor* descriptor) {
    Value content = Value::object();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        if (field->is_required()) content[field->name()] = field->name() + "-value";
    }
    return content;
}

class EveryMessageTypeTest : public channeltest::StandInTest<sandbox::MsgPortStandIn> {
protected:
    EveryMessageTypeTest() : StandInTest("transport.server_base_url") {}
    void SetUp() override {
        StandInTest::SetUp();
        // The sender's full time-outs: these tests wait out none, and on a loaded
        // machine the stand-in's first answers outlast a twentieth of them.
        platform::Settings::shared().set("transport.timeout_scale", 1.0);
    }
};

TEST_F(EveryMessageTypeTest, EachTypeIsDecodedByTheStandInAndAnsweredFromItsFixture) {
    const auto entries = MessageTypeRegistry::shared().entries();
    ASSERT_GT(entries.size(), 100u);
    // One after the other, so that no request waits behind the others for a server thread.
    for (const auto& entry : entries) {
        ASSERT_NE(entry.descriptor, nullptr) << entry.type;
        EXPECT_TRUE(sandbox::MsgPortStandIn::hasFixture(entry.type)) << "no fixture for " << entry.type;
        const bool plain = entry.transport == Transport::PlainJson;
        const std::string what = (plain ? "plain-JSON " : "message port ") + entry.type;
        BlockCalls block;
        if (plain)
            PostUtil::create()->msgTypeContentCallBack(entry.type, filledContent(entry.descriptor), block.block());
        else
            PostUtil::create()->newMsgTypeContentCallBack(entry.type, filledBytes(entry.descriptor), block.block());
        ASSERT_TRUE(waitFor([&] { return !block.calls.empty(); })) << what;
        ASSERT_EQ(block.calls[0].second, "1") << what;
        const Value& reply = *block.calls[0].first;
        // The services keep what a number does: an unfollow of one not
        // followed, a kill on a garden without pests and a share claim without
        // a prize are refused by the growth game's, a donation from a number
        // without coins by the coin service, and the unbinding of a
        // driving licence never bound by the vehicles'.
        static const std::map<std::string, std::string> counted = {
            {"7.1.1", "11"}, {"7.14.1", "11"}, {"7.16.1", "5"}, {"2.13.1", "4"}, {"deleteLisenceinfo", "-2"}};
        if (entry.type == sandbox::MsgPortStandIn::kBillOrderType) {
            // A bill's order is the fixture's with a serial of its own, given as it is made.
            Value expected = sandbox::MsgPortStandIn::fixtureReply(entry.type);
            EXPECT_NE(reply["content"].value("snId", ""), expected["content"].value("snId", "")) << what;
            expected["content"]["snId"] = reply["content"].value("snId", "");
            EXPECT_EQ(reply, expected) << what;
        } else if (entry.type == "7.3.1") {
            // The contacts' game states are answered for the numbers asked: the
            // one asked here has no garden.
            Value expected = sandbox::MsgPortStandIn::fixtureReply(entry.type);
            expected["content"]["itemList"] = Value::array({{{"cellphone", "cellphone-value"}, {"balance", "0"},
                                                             {"level", "0"}, {"register", "0"}, {"isFriend", "0"}}});
            EXPECT_EQ(reply, expected) << what;
        } else if (entry.type == "2.21.1" || entry.type == "7.4.1") {
            // The game answers from the asking number's own state: coins taken
            // leave its own balance (none, for a number with no garden), and
            // its notices are addressed to it.
            Value expected = sandbox::MsgPortStandIn::fixtureReply(entry.type);
            if (entry.type == "2.21.1") {
                expected["content"]["balance"] = "";
            } else {
                for (auto& notice : expected["content"]["itemList"]) notice["receiver"] = "cellphone-value";
            }
            EXPECT_EQ(reply, expected) << what;
        } else if (entry.type == sandbox::MsgPortStandIn::kFundDetailType ||
                   entry.type == sandbox::MsgPortStandIn::kLoanDetailType) {
            // A yearly list holds the rows of the year asked alone: none is of "year-value".
            EXPECT_EQ(reply, sandbox::MsgPortStandIn::fixtureReply(entry.type, filledContent(entry.descriptor))) << what;
        } else if (!counted.count(entry.type)) {
            EXPECT_EQ(reply, sandbox::MsgPortStandIn::fixtureReply(entry.type)) << what;
        }
        EXPECT_EQ(reply["msgType"], entry.replyName) << what;
        // The service refuses a sign-in of a number, and a bill, a transit card, a
        // petrol card, a car, a driving licence and a penalty notice it does not
        // know, the paid notices and the housing-fund account and loan of a
        // number that has none, a
        // payment record's detail of a serial it never gave and the garden of a
        // number that has none (the filled fields name no sample subscriber, who
        // binds a car freely).
        static const std::map<std::string, std::string> refused = {
            {"1.21.1", "6"}, {"3.2.1", "3"}, {"3.4.1", "3"}, {"3.34.1", "3"},
            {"getCarDetailinfo", "-2"}, {"getCarIllegalinfo", "-2"}, {"addLisenceinfo", "-2"},
            {"queryPeccByPunish", "-2"}, {"queryPeccByPunishLog", "-2"}, {"3.39.1", "3"}, {"3.41.1", "3"}, {"3.26.1", "3"}, {"7.12.1", "3"}};
        const auto known = refused.find(entry.type);
        const auto count = counted.find(entry.type);
        const std::string expected = known != refused.end() ? known->second : count != counted.end() ? count->second : "0";
        EXPECT_EQ(reply["content"]["resultCode"], expected) << what << ": " << reply.dump();
    }
    // The stand-in read every field the sender set.
    std::size_t portEntries = 0;
    for (const auto& entry : entries) portEntries += entry.transport == Transport::MessagePort;
    EXPECT_EQ(server.decoded().size(), portEntries);
    for (const auto& message : server.decoded()) {
        if (message.fields.has("cellphone")) {
            EXPECT_EQ(message.fields["cellphone"], "cellphone-value") << message.msgType;
        }
    }
    EXPECT_EQ(server.plainJsonDecoded().size(), entries.size() - portEntries);
}

TEST_F(EveryMessageTypeTest, AnUnknownTypeIsRefusedNotGuessed) {
    BlockCalls port, plain;
    PostUtil::create()->newMsgTypeContentCallBack("9.99.1", platform::Bytes{0x0A, 0x01, 0x31}, port.block());
    PostUtil::create()->msgTypeContentCallBack("noSuchOperation", {{"cellphone", "1"}}, plain.block());
    ASSERT_TRUE(waitFor([&] { return !port.calls.empty() && !plain.calls.empty(); }));
    for (const auto* calls : {&port, &plain}) {
        ASSERT_EQ(calls->calls[0].second, "1");
        const Value& reply = *calls->calls[0].first;
        EXPECT_EQ(reply["content"]["resultCode"], "-1");
        EXPECT_NE(reply["content"]["resultMsg"].get<std::string>().find("unknown message type"), std::string::npos);
    }
    EXPECT_TRUE(server.decoded().empty());
    EXPECT_TRUE(server.plainJsonDecoded().empty());
}

TEST_F(EveryMessageTypeTest, StartUpMessagesReachTheServerAsTheirSendersBuildThem) {
    // The hardware report carries the system version read as one single-precision number.
    char version[32];
    std::snprintf(version, sizeof version, "%f", static_cast<float>(platform::Device::currentDevice().systemVersionNumber()));
    auto hardware = PXHardwareInfo::builder()
                        .setCellphone("13800000000")
                        .setSystem("ios")
                        .setVersion(version)
                        .setVendor("apple")
                        .setModel("iPhone9,1")
                        .build()
                        ->data();
    auto appVersion = GetAppVersion::builder().setType("ios").setCellphone("13800000000").build()->data();
    BlockCalls block;
    PostUtil::create()->newMsgTypeContentCallBack("1.13.1", hardware, block.block());
    PostUtil::create()->newMsgTypeContentCallBack("1.7.1", appVersion, block.block());
    ASSERT_TRUE(waitFor([&] { return block.calls.size() == 2; }));
    for (const auto& message : server.decoded()) {
        if (message.msgType == "1.13.1") {
            EXPECT_EQ(message.fields["version"], "10.300000");
        }
        if (message.msgType == "1.7.1") {
            const platform::Bytes start{0x0A, 0x03, 'i', 'o', 's', 0x12};
            EXPECT_TRUE(std::equal(start.begin(), start.end(), message.content.begin()));
        }
    }
}

}  // namespace

// Plain-JSON request bodies written from their schemas.
#include <gtest/gtest.h>

#include <google/protobuf/dynamic_message.h>

#include "messages/core/MessageTypeRegistry.h"
#include "messages/core/PlainJson.h"
#include "messages/life/ChargeFinishNotice3151.pb.h"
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

}  // namespace

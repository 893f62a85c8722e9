#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include "messages/core/MessageTypeRegistry.h"

namespace {

using google::protobuf::DescriptorProto;
using google::protobuf::FileDescriptorProto;
using messages::MessageTypeRegistry;
using messages::Transport;

const google::protobuf::Descriptor* fileDescriptor() { return FileDescriptorProto::descriptor(); }
const google::protobuf::Descriptor* messageDescriptor() { return DescriptorProto::descriptor(); }

TEST(MessageTypeRegistry, AClashKeepsTheFirstBindingAndIsRecorded) {
    MessageTypeRegistry registry;
    registry.add({"1.1.1", Transport::MessagePort, "aRsp", &fileDescriptor});
    registry.add({"1.1.1", Transport::MessagePort, "aRsp", &fileDescriptor});  // the same binding again
    EXPECT_TRUE(registry.conflicts().empty());

    registry.add({"1.1.1", Transport::MessagePort, "bRsp", &messageDescriptor});
    EXPECT_EQ(registry.descriptorFor("1.1.1"), FileDescriptorProto::descriptor());
    EXPECT_EQ(registry.replyNameFor("1.1.1"), "aRsp");
    ASSERT_EQ(registry.conflicts().size(), 1u);
    EXPECT_NE(registry.conflicts()[0].find("google.protobuf.DescriptorProto"), std::string::npos);
}

TEST(MessageTypeRegistry, TheTwoPathsAreSeparateTables) {
    MessageTypeRegistry registry;
    registry.add({"op", Transport::PlainJson, "opRsp", &messageDescriptor});
    EXPECT_EQ(registry.descriptorFor("op"), nullptr);
    EXPECT_EQ(registry.descriptorFor("op", Transport::PlainJson), DescriptorProto::descriptor());
    EXPECT_EQ(registry.typesOf("google.protobuf.DescriptorProto", Transport::PlainJson), std::vector<std::string>{"op"});
    EXPECT_FALSE(registry.entryFor("missing").has_value());
}

}  // namespace

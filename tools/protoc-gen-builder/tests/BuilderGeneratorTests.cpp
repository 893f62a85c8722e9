#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <google/protobuf/compiler/command_line_interface.h>
#include <google/protobuf/compiler/cpp/generator.h>

#include "platform/testing/TestSupport.h"
#include "tools/protoc-gen-builder/BuilderGenerator.h"
#include "tools/protoc-gen-builder/Naming.h"

namespace {

TEST(BuilderNaming, RootNamesFollowTheFileName) {
    struct Case {
        const char* file;
        const char* root;
    };
    for (const auto& c : std::vector<Case>{{"GetSmsCode121", "GetSmsCode121Root"},
                                           {"Pxmessage", "PxmessageRoot"},
                                           {"PXMessage", "PxmessageRoot"},
                                           {"GetRTFlow221", "GetRtflow221Root"},
                                           {"GetPXPulicServiceAccountInfo351", "GetPxpulicServiceAccountInfo351Root"},
                                           {"PxhardWareInfo", "PxhardWareInfoRoot"}}) {
        EXPECT_EQ(buildergen::rootClassName(c.file), c.root) << c.file;
    }
    EXPECT_EQ(buildergen::fileBaseName("messages/account/GetSmsCode121.proto"), "GetSmsCode121");
}

TEST(BuilderNaming, OperationAndReplyNames) {
    EXPECT_EQ(buildergen::camelCase("access_token"), "accessToken");
    EXPECT_EQ(buildergen::camelCase("accessToken"), "accessToken");
    EXPECT_EQ(buildergen::capitalised("snId"), "SnId");
    EXPECT_EQ(buildergen::defaultReplyName("GetSmsCode"), "getSmsCodeRsp");
    // The same identifier CMake's MAKE_C_IDENTIFIER makes for the index.
    EXPECT_EQ(buildergen::cIdentifier("messages/account/Get-Sms"), "messages_account_Get_Sms");
    EXPECT_EQ(buildergen::cIdentifier("1x"), "_1x");
    EXPECT_EQ(buildergen::protocAccessorName("typeId"), "typeid_");
    EXPECT_EQ(buildergen::protocAccessorName("accessToken"), "accesstoken");
}

// Runs protoc's C++ generator and ours in-process on one schema; returns the
// exit status and what protoc printed on stderr.
int generate(const std::string& schema, std::string& errors) {
    const auto dir = platform::testing::testHome() / "gen";
    std::filesystem::create_directories(dir / "out");
    std::ofstream(dir / "Sample.proto") << schema;

    google::protobuf::compiler::CommandLineInterface cli;
    google::protobuf::compiler::cpp::CppGenerator cpp;
    buildergen::BuilderGenerator builder;
    cli.RegisterGenerator("--cpp_out", &cpp, "");
    cli.RegisterGenerator("--builder_out", &builder, "");
    const std::string proto = "-I" + dir.string();
    const std::string cppOut = "--cpp_out=" + (dir / "out").string();
    const std::string builderOut = "--builder_out=" + (dir / "out").string();
    const std::string file = (dir / "Sample.proto").string();
    const char* argv[] = {"protoc", proto.c_str(), cppOut.c_str(), builderOut.c_str(), file.c_str()};
    ::testing::internal::CaptureStderr();
    const int status = cli.Run(5, argv);
    errors = ::testing::internal::GetCapturedStderr();
    return status;
}

TEST(BuilderGenerator, WritesBuilderAndRootIntoProtocsOutput) {
    std::string errors;
    ASSERT_EQ(generate("syntax = \"proto2\";\nmessage Sample { required string cellphone = 1; }\n", errors), 0) << errors;
    std::ifstream header(platform::testing::testHome() / "gen" / "out" / "Sample.pb.h");
    const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("class Sample_Builder {"), std::string::npos);
    EXPECT_NE(text.find("class SampleRoot {"), std::string::npos);
    EXPECT_NE(text.find("Sample_Builder& setCellphone("), std::string::npos);
}

// An embedded message is read, tested for and set like a text field, by its
// own class.
TEST(BuilderGenerator, AnEmbeddedMessageHasItsOperations) {
    std::string errors;
    ASSERT_EQ(generate("syntax = \"proto2\";\nmessage Child { optional string name = 1; }\n"
                       "message Sample { optional Child child = 1; optional Child typeId = 2; }\n",
                       errors),
              0)
        << errors;
    std::ifstream header(platform::testing::testHome() / "gen" / "out" / "Sample.pb.h");
    const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
    for (const char* operation : {"Sample_Builder& setChild(const ::Child& value);",
                                  "Sample_Builder& setChild(const ::std::shared_ptr<const ::Child>& value);",
                                  "Sample_Builder& clearChild();", "bool hasChild() const;",
                                  "inline const ::Child& Sample::typeId() const { return typeid_(); }"})
        EXPECT_NE(text.find(operation), std::string::npos) << operation;
}

// A number is handed out by value, never as a reference to a temporary.
TEST(BuilderGenerator, ANumberFieldHasItsOperations) {
    std::string errors;
    ASSERT_EQ(generate("syntax = \"proto2\";\nmessage Sample { optional int32 count = 1; optional int64 typeId = 2; }\n",
                       errors),
              0)
        << errors;
    std::ifstream header(platform::testing::testHome() / "gen" / "out" / "Sample.pb.h");
    const std::string text((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
    for (const char* operation : {"Sample_Builder& setCount(::std::int32_t value);", "::std::int32_t count() const;",
                                  "bool hasCount() const;", "Sample_Builder& clearCount();",
                                  "inline ::std::int64_t Sample::typeId() const { return typeid_(); }"})
        EXPECT_NE(text.find(operation), std::string::npos) << operation;
}

TEST(BuilderGenerator, RefusesWhatTheFamilyCannotCarry) {
    struct Case {
        const char* schema;
        const char* complaint;
    };
    for (const auto& c : std::vector<Case>{
             {"syntax = \"proto2\";\nmessage Sample { optional double count = 1; }\n", "only string"},
             {"syntax = \"proto2\";\nmessage Sample { repeated int32 count = 1; }\n", "only string"},
             {"syntax = \"proto3\";\nmessage Sample { string cellphone = 1; }\n", "proto2"},
             {"syntax = \"proto2\";\nmessage Sample { optional string data = 1; }\n", "\"data\" is taken"},
             {"syntax = \"proto2\";\nmessage Sample { optional Sample clear = 1; }\n", "\"clear\" is taken"},
             {"syntax = \"proto2\";\nmessage Sample { optional string item = 1; repeated Sample itemList = 2;"
              " optional string itemListList = 3; }\n",
              "is taken"}}) {
        std::string errors;
        EXPECT_NE(generate(c.schema, errors), 0) << c.schema;
        EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
    }
}

}  // namespace

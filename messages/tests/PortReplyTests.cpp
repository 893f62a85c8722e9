// Replies of the message port read and written through the head and the
// reply's own schema.
#include <gtest/gtest.h>

#include "messages/reply/PortReply.h"

namespace {

using messages::TextRule;
using platform::Value;

TEST(PortReply, ReadsTheEnvelopeTheHeadAndTheContentThroughTheirSchemas) {
    const Value reply{{"msgType", "getThingRsp"},
                      {"content", {{"resultCode", "0"}, {"resultMsg", "成功"}, {"resultCode2", "x"}}}};
    const auto read = messages::readPortReply<ReplyHead>(&reply);
    EXPECT_EQ(read.msgType, "getThingRsp");
    EXPECT_TRUE(read.is("getThingRsp"));
    EXPECT_TRUE(read.succeeded());
    EXPECT_EQ(read.head.resultMsg(), "成功");
    EXPECT_EQ(read.content.resultCode(), "0");

    const auto raw = messages::readPortReply(&reply);
    EXPECT_EQ(raw.content, reply["content"]);
}

// What a screen sees of a reply that is missing, odd or refused.
TEST(PortReply, AMissingOrOddReplyReadsAsEmptyAndNotSucceeded) {
    const Value cases[] = {Value(), Value::array(), Value("x"), Value{{"msgType", 3}},
                           Value{{"content", "text"}}, Value{{"content", {{"resultCode", "7"}}}},
                           Value{{"content", {{"resultCode", Value()}}}}};
    for (const auto& reply : cases) {
        SCOPED_TRACE(reply.dump());
        const auto read = messages::readPortReply(&reply);
        EXPECT_FALSE(read.succeeded());
        EXPECT_TRUE(read.content.is_object());
        EXPECT_EQ(read.msgType, reply.is_object() && reply.contains("msgType") ? "3" : "");
    }
    EXPECT_FALSE(messages::readPortReply(nullptr).succeeded());
    EXPECT_TRUE(messages::replyContent(nullptr).empty());
}

TEST(PortReply, TheRulesReadTheHeadAsTheyReadAnyValue) {
    struct Case {
        Value code;
        bool plain;   // succeeded under the plain rule
        bool asSent;  // under the rule that keeps values as written
        bool textOnly;
        bool lenient;  // as written, "(null)" none
    } cases[] = {{"0", true, true, true, true},
                 {0, true, true, false, true},
                 {0.0, true, false, false, false},
                 {false, true, false, false, false},
                 {"(null)", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.dump());
        const Value reply{{"content", {{"resultCode", c.code}, {"resultMsg", "(null)"}}}};
        EXPECT_EQ(messages::readPortReply(&reply).succeeded(), c.plain);
        const auto asSent = messages::readPortReply(&reply, TextRule::AsSent);
        EXPECT_EQ(asSent.succeeded(), c.asSent);
        EXPECT_EQ(asSent.head.resultMsg(), "(null)");
        EXPECT_FALSE(messages::readPortReply(&reply).head.hasResultMsg());
        EXPECT_EQ(messages::readPortReply(&reply, TextRule::TextOnly).succeeded(), c.textOnly);
        const auto lenient = messages::readPortReply(&reply, TextRule::Lenient);
        EXPECT_EQ(lenient.succeeded(), c.lenient);
        EXPECT_FALSE(lenient.head.hasResultMsg());
    }
}

// Readers on another JSON library find the same keys the writers write.
TEST(PortReply, TheKeysAreThoseTheWriterWrites) {
    const Value written = messages::portReply("payRsp", messages::replyHead("3", "无账单"));
    const auto& keys = messages::replyKeys();
    EXPECT_EQ(written.at(keys.msgType), "payRsp");
    EXPECT_EQ(written.at(keys.content).at(keys.resultCode), "3");
    EXPECT_EQ(written.at(keys.content).at(keys.resultMsg), "无账单");

    const Value request = messages::plainRequest("payment", "2027-01-02 08:00:00", Value{{"account", "1"}});
    EXPECT_EQ(request.dump(), R"({"msgType":"payment","createTime":"2027-01-02 08:00:00","content":{"account":"1"}})");
    EXPECT_EQ(request.at(keys.createTime), "2027-01-02 08:00:00");
}

// The envelope alone, as a channel without a head or a moment sends its
// operation: written in that order and read back only whole.
TEST(PortReply, AMessageInTheEnvelopeAloneIsReadOnlyWhole) {
    const Value written = messages::portMessage("queryseatinfo", Value{{"tyid", "1"}});
    EXPECT_EQ(written.dump(), R"({"msgType":"queryseatinfo","content":{"tyid":"1"}})");
    const auto read = messages::readPortMessage(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->msgType, "queryseatinfo");
    EXPECT_EQ(read->content, Value({{"tyid", "1"}}));
    EXPECT_TRUE(messages::readPortMessage(messages::portMessage("", Value::object())));

    for (const char* odd : {R"([])", R"("x")", R"({"content":{}})", R"({"msgType":"a"})", R"({"msgType":1,"content":{}})",
                            R"({"msgType":"a","content":[]})", R"({"msgType":"a","content":null})"})
        EXPECT_FALSE(messages::readPortMessage(Value::parse(odd))) << odd;
    EXPECT_FALSE(messages::readPortMessage(Value::parse("{", nullptr, false)));
}

TEST(PortReply, WritesTheHeadFirstThenTheContentAndReadsBackTheSame) {
    ReplyHead content;  // any schema's message: its fields follow the head
    content.set_resultmsg("ignored: the head's own words win");
    const Value written = messages::portReply("payRsp", messages::replyHead("3", "无账单"),
                                              Value{{"snId", "S1"}, {"resultCode", "9"}});
    EXPECT_EQ(written.dump(), R"({"msgType":"payRsp","content":{"resultCode":"3","resultMsg":"无账单","snId":"S1"}})");
    EXPECT_EQ(messages::portReply("payRsp", messages::replyHead("0", "成功"), content)["content"].dump(),
              R"({"resultCode":"0","resultMsg":"成功"})");

    const auto read = messages::readPortReply(&written);
    EXPECT_EQ(read.head.resultCode(), "3");
    EXPECT_EQ(read.content.value("snId", ""), "S1");

    Value fixture{{"msgType", "payRsp"}, {"content", {{"resultCode", "0"}, {"snId", "S1"}}}};
    EXPECT_TRUE(messages::replySucceeded(&fixture));
    messages::setReplyHead(fixture, messages::replyHead("-1", "拒绝"));
    EXPECT_EQ(fixture["content"].dump(), R"({"resultCode":"-1","snId":"S1","resultMsg":"拒绝"})");
    EXPECT_FALSE(messages::replySucceeded(&fixture));

    // A reply without a type (the session's end, whatever was asked) names none.
    EXPECT_EQ(messages::portReply("", messages::replyHead("1", "x")).dump(),
              R"({"content":{"resultCode":"1","resultMsg":"x"}})");
    Value odd{{"msgType", "payRsp"}, {"content", "text"}};
    messages::writableReplyContent(odd)["snId"] = "S2";
    EXPECT_EQ(odd.dump(), R"({"msgType":"payRsp","content":{"snId":"S2"}})");
}

}  // namespace

// The chat and conversation list time texts against a stopped clock.
#include <gtest/gtest.h>

#include "DUZeruvuvoz/Utils/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"

namespace {

class UtilsListTimes : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::setNow(at("20260615180000000")); }
    void TearDown() override { platform::Clock::release(); }
    static platform::Date at(const std::string& text) {
        return *platform::DateFormatter("yyyyMMddHHmmssSSS").dateFromString(text);
    }
};

TEST_F(UtilsListTimes, ChatListTexts) {
    struct Case {
        const char* when;
        const char* text;
    } cases[] = {
        {"20260615175930000", " 1minute ago"}, {"20260615175500000", "5 minutes ago"},
        {"20260615140500000", "PM 2:5"},      {"20260615120000000", "AM 12:0"},
        {"20260615093000000", "AM 9:30"},     {"20260614220500000", "Yesterday 22:5"},
        {"20260301080000000", "3-1"},         {"20251231080000000", "2025-12-31"},
        {"20260620080000000", "6month20day"}, {"20270101080000000", "2027Year1month1day"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::compareCurrentTimeForChatList(std::string(c.when)), c.text) << c.when;
    EXPECT_EQ(Utils::compareCurrentTimeForChatList(std::nullopt), "");
    EXPECT_EQ(Utils::compareCurrentTimeForChatList(std::string("")), "");
}

TEST_F(UtilsListTimes, ConversationListTexts) {
    struct Case {
        const char* when;
        const char* text;
    } cases[] = {
        {"20260615175930000", "17:59"}, {"20260614120000000", "yesterday"},
        {"20260614180000000", "14/6/2026"}, {"20260101080000000", "1/1/2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::compareCurrentTimeForConversationList(std::string(c.when)), c.text) << c.when;
}

}  // namespace

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/LogMask.h"

using platform::LogMask;

TEST(LogMask, TokensSecretsAndPhoneNumbers) {
    const std::vector<std::pair<std::string, std::string>> tokens = {
        {"ab12cdef", "ab12****"},
        {"ab12cdef0123456789", "ab12****"},
        {"ab12cde", "****"},  // too short to show anything
        {"中文令牌中文令牌", "中文令牌****"},  // whole characters, never half of one
        {"", ""},
    };
    for (const auto& [in, out] : tokens) EXPECT_EQ(LogMask::maskToken(in), out) << in;
    EXPECT_EQ(LogMask::maskToken("abcdef", 2), "ab****");

    EXPECT_EQ(LogMask::maskSecret("hunter2"), "******");
    EXPECT_EQ(LogMask::maskSecret("123456"), "******");
    EXPECT_EQ(LogMask::maskSecret("a very long password indeed"), "******");
    EXPECT_EQ(LogMask::maskSecret(""), "");

    const std::vector<std::pair<std::string, std::string>> phones = {
        {"13812345678", "138****5678"},
        {"138-1234-5678", "138****5678"},
        {"+8613812345678", "861****5678"},
        {"1234567", "****"},
        {"", ""},
    };
    for (const auto& [in, out] : phones) EXPECT_EQ(LogMask::maskPhone(in), out) << in;
}

TEST(LogMask, FieldsInQueryAndJsonTexts) {
    const std::vector<std::string> secrets = {"password", "smsCode"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cellphone=138&password=hunter2&smsCode=123456",
         "cellphone=138&password=******&smsCode=******"},
        {"POST /login?PASSWORD=x1 done", "POST /login?PASSWORD=****** done"},
        {"mypassword=keep&password=", "mypassword=keep&password="},
        {R"({"password": "a \"quoted\" one", "smsCode":123456, "other":"password=x"})",
         R"({"password": "******", "smsCode":"******", "other":"password=******"})"},
        {R"({"password":null,"smsCode":{"nested":1}})", R"({"password":null,"smsCode":{"nested":1}})"},
        {R"(reply {"password":"cut off)", R"(reply {"password":"******)"},
        {"nothing to hide here", "nothing to hide here"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LogMask::maskFields(in, secrets), out) << in;

    EXPECT_EQ(LogMask::maskFields(R"({"cellphone":"13812345678","accessToken":"ab12cdefgh"})", {"cellphone"},
                                  &LogMask::maskPhone),
              R"({"cellphone":"138****5678","accessToken":"ab12cdefgh"})");
    EXPECT_EQ(LogMask::maskFields("accessToken=ab12cdefgh&x=1", {"accessToken"},
                                  [](std::string_view v) { return LogMask::maskToken(v); }),
              "accessToken=ab12****&x=1");
}

TEST(LogMask, FieldsChosenByARule) {
    auto rule = [](std::string_view name) { return name.find("Pwd") != std::string_view::npos; };
    EXPECT_EQ(LogMask::maskFields(R"({"userPwd":"x1","pwdHint":"y","n":1})", rule), R"({"userPwd":"******","pwdHint":"y","n":1})");
    EXPECT_EQ(LogMask::maskFields("a=1&newPwd=x2&Pwd", rule), "a=1&newPwd=******&Pwd");
}

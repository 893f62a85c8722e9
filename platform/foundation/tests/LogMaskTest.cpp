/*
 * Checks how personal data is masked before it reaches a log. The first tests cover maskers for a
 * single value, the next ones the functions that find named fields in query and JSON text and hand
 * their values to a masker, and the last ones maskLine, which masks both by field name and by the
 * shape of a number. mayChange is a quick test made ahead of maskLine, so the two are checked
 * together on the same lines.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/LogMask.h"

using platform::LogMask;

TEST(LogMask, TokensSecretsAndPhoneNumbers) {
    // Eight characters are the least that show their first four; with seven, nothing is shown.
    // Characters are counted, not bytes, so Chinese text keeps four whole ones.
    const std::vector<std::pair<std::string, std::string>> tokens = {
        {"ab12cdef", "ab12****"},
        {"ab12cdef0123456789", "ab12****"},
        {"ab12cde", "****"},  // too short to show anything
        {"中文令牌中文令牌", "中文令牌****"},  // whole characters, never half of one
        {"", ""},
    };
    for (const auto& [in, out] : tokens) EXPECT_EQ(LogMask::maskToken(in), out) << in;
    EXPECT_EQ(LogMask::maskToken("abcdef", 2), "ab****");

    // The mask has six stars whatever the length, so the text does not give away how long the
    // secret is. An empty one stays empty, which shows that none was there.
    EXPECT_EQ(LogMask::maskSecret("hunter2"), "******");
    EXPECT_EQ(LogMask::maskSecret("123456"), "******");
    EXPECT_EQ(LogMask::maskSecret("a very long password indeed"), "******");
    EXPECT_EQ(LogMask::maskSecret(""), "");

    // Separators and the plus sign are dropped before the first three and last four digits are
    // taken, so a country code moves the window: +86138... shows 861. Seven digits would be shown
    // in full that way, and are hidden altogether.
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
    // Names match whole and in either case: PASSWORD is masked, mypassword is not. A masked number
    // gains quotes so that the JSON stays valid, while null, nested objects and empty values are
    // left alone. An escaped quote does not end a value, and a value cut off before its closing
    // quote is masked up to the end of the text.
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
        // XML is no form of these fields, before the last equals sign or after it
        {R"({"password":"a"} <password>b</password> password=c <smsCode>d</smsCode>)",
         R"({"password":"******"} <password>b</password> password=****** <smsCode>d</smsCode>)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LogMask::maskFields(in, secrets), out) << in;

    // With a masker given, it replaces the fixed stars, and fields not on the list, here
    // accessToken, keep their value.
    EXPECT_EQ(LogMask::maskFields(R"({"cellphone":"13812345678","accessToken":"ab12cdefgh"})", {"cellphone"},
                                  &LogMask::maskPhone),
              R"({"cellphone":"138****5678","accessToken":"ab12cdefgh"})");
    EXPECT_EQ(LogMask::maskFields("accessToken=ab12cdefgh&x=1", {"accessToken"},
                                  [](std::string_view v) { return LogMask::maskToken(v); }),
              "accessToken=ab12****&x=1");
}

TEST(LogMask, FieldsChosenByARule) {
    // The rule sees the name as written, so its own search decides about case: userPwd and newPwd
    // match, pwdHint does not. The last Pwd has no equals sign and so no value to mask.
    auto rule = [](std::string_view name) { return name.find("Pwd") != std::string_view::npos; };
    EXPECT_EQ(LogMask::maskFields(R"({"userPwd":"x1","pwdHint":"y","n":1})", rule), R"({"userPwd":"******","pwdHint":"y","n":1})");
    EXPECT_EQ(LogMask::maskFields("a=1&newPwd=x2&Pwd", rule), "a=1&newPwd=******&Pwd");
}

TEST(LogMask, EachNameItsOwnMaskerAndOnlyAsMuchAsALineKeeps) {
    // Static because the rule hands out pointers to these maskers, which must still be valid when
    // they are used after it returns.
    static const LogMask::Masker token = [](std::string_view v) { return LogMask::maskToken(v); };
    static const LogMask::Masker phone = &LogMask::maskPhone;
    // A null pointer means that the field is not masked.
    auto rule = [](std::string_view name) -> const LogMask::Masker* {
        if (name == "token") return &token;
        if (name == "sender") return &phone;
        return nullptr;
    };
    // Holds the hard cases together: an escaped quote, the word sender inside a note, a number
    // without quotes, a query inside a JSON string, and a last value cut off after seven digits,
    // which is too short to show a part of.
    const std::string text =
        R"({"token":"d8e1b5c0a7f3926e","items":[{"sender":"13800001111","note":"a \"quoted\" sender"},)"
        R"({"sender":13800002222,"url":"http://x/?sender=13800003333&token=abcdefgh12"}],"sender":"1380000)";
    const std::string whole = LogMask::maskFieldsByRule(text, rule);
    EXPECT_EQ(whole,
              R"({"token":"d8e1****","items":[{"sender":"138****1111","note":"a \"quoted\" sender"},)"
              R"({"sender":"138****2222","url":"http://x/?sender=138****3333&token=abcd****"}],"sender":"****)");
    // Cut anywhere, even inside a value being masked, the bytes kept are those of the whole result.
    for (std::size_t limit = 0; limit <= whole.size() + 1; ++limit) {
        const std::string cut = LogMask::maskFieldsByRule(text, rule, limit);
        // The result may run past the limit but may not fall short of it, unless the whole text is
        // shorter. The caller therefore still has to cut it, as substr does below.
        ASSERT_GE(cut.size(), std::min(limit, whole.size())) << limit;
        EXPECT_EQ(cut.substr(0, limit), whole.substr(0, limit)) << limit;
    }
}

TEST(LogMask, IdentityCardAndMessageTexts) {
    EXPECT_EQ(LogMask::maskIdentity("330102199001011234"), "330****1234");
    EXPECT_EQ(LogMask::maskIdentity("33010219900101123X"), "330****123X");
    EXPECT_EQ(LogMask::maskIdentity("1234567"), "****");
    EXPECT_EQ(LogMask::maskIdentity(""), "");
    // Spaces do not count, so both ways of writing the card give the same last four digits.
    EXPECT_EQ(LogMask::maskCard("6222020200001234"), "****1234");
    EXPECT_EQ(LogMask::maskCard("6222 0202 0000 1234"), "****1234");
    EXPECT_EQ(LogMask::maskCard("1234"), "1234");  // the last four alone, as a screen shows them
    // Without four digits to show, the value is hidden whole.
    EXPECT_EQ(LogMask::maskCard("ab"), "****");
    // Counts characters: two Chinese ones, a comma, a space and the seven of "see you" make 11,
    // though the text has 15 bytes in UTF-8.
    EXPECT_EQ(LogMask::maskText("你好, see you"), "<11 chars>");
    EXPECT_EQ(LogMask::maskText(""), "");
}

// Each personal field is masked by its name, whatever its value looks like,
// in JSON, in query texts and as an XML element.
TEST(LogMask, EveryLineMasksPersonalFieldsByName) {
    // The name chooses the kind of mask: phone fields keep three and four characters, card fields
    // the last four, and message bodies just their length. The name must fit as a whole, so
    // phoneType and resultCode stay. Elements without content are unchanged, and an equals sign
    // elsewhere in the line must not keep JSON or XML fields from being found.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"sender":"13912345678","receiver":"139-1234-5678"})", R"({"sender":"139****5678","receiver":"139****5678"})"},
        {R"({"otherCellphone":"1391234","ownerPhone":"13912345678","linkPhone":"02112345678"})",
         R"({"otherCellphone":"****","ownerPhone":"139****5678","linkPhone":"021****5678"})"},
        {R"({"otherPhone": 13912345678, "phoneType":"mobile"})", R"({"otherPhone": "139****5678", "phoneType":"mobile"})"},
        {"msisdn=13912345678&userTelNumber=13912345678&x=1", "msisdn=139****5678&userTelNumber=139****5678&x=1"},
        {"<root><MSISDN>13912345678</MSISDN><ownerMSISDN>1391234</ownerMSISDN></root>",
         "<root><MSISDN>139****5678</MSISDN><ownerMSISDN>****</ownerMSISDN></root>"},
        {R"({"idCardNo":"330102199001011234","BNKIDNO":"33010219900101123X"})",
         R"({"idCardNo":"330****1234","BNKIDNO":"330****123X"})"},
        {"<CAPCRDNO>6222020200001234</CAPCRDNO><CRDNOLAST>1234</CRDNOLAST><BNKMBLNO>13800138000</BNKMBLNO>",
         "<CAPCRDNO>****1234</CAPCRDNO><CRDNOLAST>1234</CRDNOLAST><BNKMBLNO>138****8000</BNKMBLNO>"},
        {R"(<message to="a@b"><body>see you at 8</body></message>)", R"(<message to="a@b"><body><12 chars></body></message>)"},
        {R"({"smsContent":"验证码 123456","txt":"hello"})", R"({"smsContent":"<10 chars>","txt":"<5 chars>"})"},
        {"<empty/><body></body><sender>x</sender>", "<empty/><body></body><sender>****</sender>"},
        {R"({"resultCode":"0","name":"a"})", R"({"resultCode":"0","name":"a"})"},
        // fields before, after and between equals signs, and lines with none of the openers
        {R"(a=1 {"phone":"13812345678"})", R"(a=1 {"phone":"138****5678"})"},
        {R"({"x":"y"} msisdn=13912345678)", R"({"x":"y"} msisdn=139****5678)"},
        {"k=v <sender>x</sender> <body>hello</body>", "k=v <sender>****</sender> <body><5 chars></body>"},
        {"x <sender>13912345678</sender>=", "x <sender>139****5678</sender>="},
        {"1.2.1, post url :https://127.0.0.1:18443/interface/MsgPort", "1.2.1, post url :https://127.0.0.1:18443/interface/MsgPort"},
        {"plain words only", "plain words only"},
        {"msisdn=", "msisdn="},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(LogMask::maskLine(in), out) << in;
        // The log passes a line that this says nothing about to its sinks unmasked.
        if (in != out) {
            // Checked one way only: a line that changes must be announced, while one that stays
            // the same may be announced too and merely costs the full pass.
            EXPECT_TRUE(LogMask::mayChange(in)) << in;
        }
    }
    // Digits, dots and colons alone do not set off the full pass, so an ordinary line with an
    // address and a port is ruled out early.
    EXPECT_FALSE(LogMask::mayChange("1.2.1, post url :https://127.0.0.1:18443/interface/MsgPort"));
    EXPECT_FALSE(LogMask::mayChange("plain words only"));
}

// Numbers with a personal shape are masked wherever they stand; other numbers stay.
TEST(LogMask, EveryLineMasksPersonalNumbersByShape) {
    // Length and beginning decide together. Eleven digits starting with 138 are a phone number,
    // while 12812345678 stays; the 15 digits of an old identity number are masked, while
    // 123456789012345 stays. A grouped number loses its separators when masked. In %2213812345678
    // the 22 belongs to the escape, but in 50%13812345678 the percent sign is followed by a phone
    // number, which is masked whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"calls 13812345678|13900000000", "calls 138****5678|139****0000"},
        {"chat 13812345678@chat.pelix/phone to room 13812345678_13900000000",
         "chat 138****5678@chat.pelix/phone to room 138****5678_139****0000"},
        {"+8613812345678 and 138 1234 5678 and 138-1234-5678", "+861****5678 and 138****5678 and 138****5678"},
        {"id 330102199001011234, id 33010219900101123x, old id 330102900101123.",
         "id 330****1234, id 330****123x, old id 330****1123."},
        {"card 6222020200001234 or 6222 0202 0000 1234 or 1000113300001234567",
         "card ****1234 or ****1234 or ****4567"},
        // percent-escaped text: the escape's digits are no part of the number
        {"%5B%7B%22Phone%22%3A%2213812345678%22%2C%22IDCard%22%3A%22330102199001011234%22%7D%5D",
         "%5B%7B%22Phone%22%3A%22138****5678%22%2C%22IDCard%22%3A%22330****1234%22%7D%5D"},
        {"a%206222020200001234%20b 50%13812345678 %201234567", "a%20****1234%20b 50%138****5678 %201234567"},
        // not personal: too short or too long, another start, times and amounts
        {"12812345678 1381234567 138123456789 1766866571000 2026-12-27 20:16:11.123 98.50",
         "12812345678 1381234567 138123456789 1766866571000 2026-12-27 20:16:11.123 98.50"},
        {"order 123456789012345 at 20261227201611", "order 123456789012345 at 20261227201611"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(LogMask::maskLine(in), out) << in;
        if (in != out) {
            EXPECT_TRUE(LogMask::mayChange(in)) << in;
        }
    }
    // Short runs of digits, even one that starts like a phone number, and times must not set off
    // the full pass.
    EXPECT_FALSE(LogMask::mayChange("done in 1381234567 us, 12 of 138, at 20:16:11.123"));
    // The first group and the start of the second are enough here: 138 1234 has just seven digits,
    // yet the quick test has to say yes, since it leaves the exact decision to maskLine.
    for (const char* grouped : {"138 1234", "6222-0202", "13812345678"}) EXPECT_TRUE(LogMask::mayChange(grouped)) << grouped;
}

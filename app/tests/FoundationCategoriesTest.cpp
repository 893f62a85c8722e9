#include <gtest/gtest.h>

#include "app/ChineseInclude.h"
#include "app/KestalTelString.h"
#include "app/MutableOrderedDictionary.h"
#include "app/NSMutableArrayFilterElement.h"
#include "app/NSNullNullCast.h"
#include "app/NSStringUtils.h"
#include "platform/foundation/Value.h"

using platform::Value;

TEST(NSStringUtils, EmptyMeansNothingNullOrOnlyBlanks) {
    EXPECT_TRUE(NSStringUtils::isEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(NSStringUtils::isEmpty(std::optional<std::string>()));
    EXPECT_TRUE(NSStringUtils::isEmpty(Value()));
    EXPECT_TRUE(NSStringUtils::isEmpty(Value("   ")));
    EXPECT_TRUE(NSStringUtils::isEmpty("   "));
    EXPECT_TRUE(NSStringUtils::isEmpty(""));
    EXPECT_FALSE(NSStringUtils::isEmpty("\t"));
    EXPECT_FALSE(NSStringUtils::isEmpty(" \n "));
    EXPECT_FALSE(NSStringUtils::isEmpty(Value(0)));
    EXPECT_FALSE(NSStringUtils::isEmpty(std::string(" a ")));
}

TEST(NSStringUtils, TrimContainsAndPureNumber) {
    EXPECT_EQ(NSStringUtils::trim(" \tab c\t "), "ab c");
    EXPECT_EQ(NSStringUtils::trim("\n x \n"), "\n x \n");
    EXPECT_EQ(NSStringUtils::trimAll(" 138 0000 0000 "), "13800000000");
    EXPECT_FALSE(NSStringUtils::containsStr("abc", std::nullopt));
    EXPECT_FALSE(NSStringUtils::containsStr("abc", ""));
    EXPECT_TRUE(NSStringUtils::containsStr("abc", "bc"));
    struct Case {
        const char* text;
        bool pure;
    };
    for (auto c : {Case{"", true}, Case{"0123456789", true}, Case{"12a3", false}, Case{"１２", false}, Case{"-1", false}})
        EXPECT_EQ(NSStringUtils::isPureNumber(c.text), c.pure) << c.text;
}

TEST(NSStringUtils, DigestsAndBase64) {
    EXPECT_EQ(NSStringUtils::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(NSStringUtils::md5(std::string("a\0b", 3)), "0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(NSStringUtils::sha1("余额"), "51cc55073eb6eee7c92e970d1edb345f8ce2020e");
    EXPECT_EQ(NSStringUtils::base64Encode("余额 ok"), "5L2Z6aKdIG9r");
    EXPECT_EQ(NSStringUtils::base64Encode("   "), "");
    EXPECT_EQ(NSStringUtils::base64Decode("5L2Z 6aK\r\ndIG9r"), "余额 ok");
    EXPECT_EQ(NSStringUtils::base64Decode("  "), "");
    EXPECT_EQ(NSStringUtils::base64Decode("/w=="), std::nullopt);  // byte 0xFF is not UTF-8
    EXPECT_EQ(NSStringUtils::base64Decode("abc"), std::nullopt);
}

TEST(MutableOrderedDictionary, ParsesQueryPairs) {
    struct Case {
        const char* url;
        Value pairs;
    };
    const Case cases[] = {
        {"https://host/pay/query.do?card=123&sign=ab", {{"card", "123"}, {"sign", "ab"}}},
        {"card=123&sign=ab", {{"card", "123"}, {"sign", "ab"}}},
        {"/a?x=1&y=2?z=3", {{"x", "1"}, {"y", "2"}}},
        {"?a=&b=1=2&a=3", {{"a", "3"}, {"b", "1"}}},
        {"a=1&&flag&b=2&", {{"a", "1"}, {"b", "2"}}},  // pieces without "=" are skipped
        {"", Value::object()},
    };
    for (const auto& c : cases) EXPECT_EQ(MutableOrderedDictionary::parseDictWithURL(c.url), c.pairs) << c.url;
}

TEST(MutableOrderedDictionary, SortsKeysCaseSensitively) {
    Value d = {{"b", 1}, {"a", 2}, {"C", 3}, {"aa", 4}};
    Value sorted = MutableOrderedDictionary::sortMutableDictionary(d);
    std::vector<std::string> keys;
    for (auto it = sorted.begin(); it != sorted.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"C", "a", "aa", "b"}));
    EXPECT_EQ(sorted["aa"], 4);
}

TEST(ChineseInclude, CountsOnlyUnitsStrictlyInsideTheRange) {
    EXPECT_FALSE(ChineseInclude::isIncludeChineseInString("abc 123"));
    EXPECT_FALSE(ChineseInclude::isIncludeChineseInString(""));
    EXPECT_FALSE(ChineseInclude::isIncludeChineseInString("一"));  // U+4E00
    EXPECT_TRUE(ChineseInclude::isIncludeChineseInString("a丁"));  // U+4E01
}

TEST(KestalTelString, CodeOfABlockByPosition) {
    KestalTelString table;
    auto tels = table.telsArray();
    ASSERT_EQ(tels.size(), 8052u);
    EXPECT_EQ(table.codeWithTel(tels[0] + "1234"), "571");
    EXPECT_EQ(table.codeWithTel(tels[4310]).size(), 3u);
    EXPECT_EQ(table.codeWithTel(tels[4311] + "0000"), "");  // past the code list
    EXPECT_EQ(table.codeWithTel("1990000"), "");            // not a block of the province
    EXPECT_EQ(table.codeWithTel(tels[0].substr(0, 6)), "");
}

TEST(SmallCategories, DuplicatesGoAndNullReadsAsZero) {
    std::vector<std::string> names{"a", "b", "a", "c", "b"};
    EXPECT_EQ(NSMutableArrayFilterElement::filterTheSameElement(names).size(), 3u);
    Value list = Value::array({1, "1", 1, nullptr, nullptr});
    EXPECT_EQ(NSMutableArrayFilterElement::filterTheSameElement(list).size(), 3u);
    EXPECT_EQ(NSNullNullCast::intValue(Value()), 0);
    EXPECT_EQ(NSNullNullCast::floatValue(Value()), 0.0f);
    EXPECT_EQ(NSNullNullCast::intValue(Value("42abc")), 42);
    EXPECT_EQ(NSNullNullCast::intValue(Value(3.9)), 3);
}

TEST(NSStringUtils, MeasuresTextInTheSystemFont) {
    float one = NSStringUtils::getLabelWidthForFontSize("余额", 14);
    EXPECT_NEAR(one, 28, 3);  // CJK glyphs are about one em wide
    EXPECT_NEAR(NSStringUtils::getLabelWidthForFontSize("余额", 28), 2 * one, 2);
    EXPECT_GT(NSStringUtils::getLabelWidthForFontSize("余额查询", 14), one);
    EXPECT_EQ(NSStringUtils::getLabelWidthForFontSize("", 14), 0);
    float line = NSStringUtils::getLabelHeightForFontSizeFixedWidth("余额", 14, 200);
    float wrapped = NSStringUtils::getLabelHeightForFontSizeFixedWidth("余额查询余额查询余额查询", 14, 60);
    EXPECT_GT(line, 14);
    EXPECT_NEAR(wrapped, 3 * line, 2);
}

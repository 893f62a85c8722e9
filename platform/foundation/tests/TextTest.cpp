/*
 * Checks the text helpers against tables of inputs and exact results: UTF-8 and UTF-16 offsets,
 * ordering, case, trimming, pinyin, character sets and regular expressions. The tests share no
 * changing state, so they can run alone or in another order. Bad input is covered beside the good:
 * some calls replace it, some return no value and some throw, and callers depend on which.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Pinyin.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextEncoding.h"

using namespace platform;

namespace {
// "a", a grinning face (a surrogate pair in UTF-16, four bytes in UTF-8), "中".
const std::string kMixed = "a\xF0\x9F\x98\x80\xE4\xB8\xAD";
}  // namespace

// kMixed has 8 bytes and 4 UTF-16 units: "a" is byte 0 and unit 0, the face bytes 1 to 4 and units
// 1 to 2, "中" bytes 5 to 7 and unit 3. The numbers below follow from that layout.
TEST(Text, Utf16LengthsAndOffsets) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    // The last row is a three-byte sequence cut after two bytes; it counts as one unit, not one
    // for each byte.
    const std::vector<Case> lengths = {
        {"", 0}, {"abc", 3}, {"中国", 2}, {kMixed, 4}, {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4},
        {"\xFF", 1},  // an ill-formed byte counts as one replacement character
        {"\xE4\xB8", 1}};
    for (const auto& c : lengths) EXPECT_EQ(Text::utf16Length(c.text), c.units) << c.text;

    // UTF-16 offset -> byte offset; 2 lies inside the surrogate pair.
    const std::vector<std::pair<std::size_t, std::optional<std::size_t>>> toUtf8 = {
        {0, 0}, {1, 1}, {2, 1}, {3, 5}, {4, 8}, {5, std::nullopt}};
    // An offset inside the pair goes back to the start of its character. Offset 4, the end of the
    // text, is valid and gives byte 8; 5 is past it and gives no value.
    for (auto [u16, u8] : toUtf8) EXPECT_EQ(Text::utf8OffsetFromUtf16Offset(kMixed, u16), u8) << u16;
    // Bytes inside a character go back in the same way: byte 3 is within the face and gives unit
    // 1, byte 6 is within "中" and gives unit 3.
    const std::vector<std::pair<std::size_t, std::optional<std::size_t>>> toUtf16 = {
        {0, 0}, {1, 1}, {3, 1}, {5, 3}, {6, 3}, {8, 4}, {9, std::nullopt}};
    for (auto [u8, u16] : toUtf16) EXPECT_EQ(Text::utf16OffsetFromUtf8Offset(kMixed, u8), u16) << u8;

    EXPECT_EQ(Text::substringWithUtf16Range(kMixed, 1, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Text::substringWithUtf16Range(kMixed, 0, 2), "a");  // never half a pair
    EXPECT_EQ(Text::substringWithUtf16Range(kMixed, 3, 1), "中");
    // An empty range at the very end is valid and gives an empty text, unlike the next range,
    // which would end at unit 5 of 4.
    EXPECT_EQ(Text::substringWithUtf16Range(kMixed, 4, 0), "");
    EXPECT_FALSE(Text::substringWithUtf16Range(kMixed, 3, 2));
    // SIZE_MAX + 2 wraps round to 1, so a bounds check that simply added the two would accept this
    // range.
    EXPECT_FALSE(Text::substringWithUtf16Range(kMixed, SIZE_MAX, 2));

    EXPECT_EQ(Text::utf16(kMixed), (std::u16string{u'a', 0xD83D, 0xDE00, u'中'}));
    EXPECT_EQ(Text::utf8(Text::utf16(kMixed)), kMixed);
    EXPECT_TRUE(Text::isValidUtf8(kMixed));
    EXPECT_FALSE(Text::isValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
}

TEST(Text, CompareUtf16OrdersAsTheUnitsDo) {
    // Pairs in ascending order of their UTF-16 units; the last ones differ from UTF-8 byte order.
    const std::pair<std::string, std::string> ascending[] = {
        {"", "a"},      {"a", "ab"},         {"B", "a"},           {"amt", "cardid"},
        {"é", "中"},    {"中", "中文"},       {"\xF0\x9F\x98\x80", "\xEE\x80\x80"},  // U+1F600 before U+E000
        {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD"}, {"\xED\x9F\xBF", "\xF0\x90\x80\x80"},  // U+D7FF before U+10000
        {"中", "\xC0"},  // not UTF-8: as its conversion (U+FFFD) orders, not as its bytes
        {"\xE4\xB8" "a\xFF", "\xE4\xB8" "b"},  // not UTF-8, differing in ASCII after a cut sequence
    };
    for (const auto& [a, b] : ascending) {
        SCOPED_TRACE(a + " < " + b);
        // std::u16string compares unit by unit and so serves as the reference. The face starts
        // with unit D83D, below E000, although its first UTF-8 byte F0 is above EE.
        ASSERT_LT(Text::utf16(a), Text::utf16(b));  // the table holds
        EXPECT_LT(Text::compareUtf16(a, b), 0);
        EXPECT_GT(Text::compareUtf16(b, a), 0);
        EXPECT_EQ(Text::compareUtf16(a, a), 0);
    }
}

TEST(Text, CaseAndTrimming) {
    // "ß" becomes two letters, so the result can have more characters than the input.
    EXPECT_EQ(Text::uppercase("straße ǆ"), "STRASSE Ǆ");
    EXPECT_EQ(Text::lowercase("ÀB中"), "àb中");
    // Turkish has a dotted capital for "i", so the result depends on the locale passed in.
    EXPECT_EQ(Text::uppercase("istanbul", Locale("tr_TR")), "İSTANBUL");
    // Folding makes "ß" and "SS" equal, which lowercasing both texts would not.
    EXPECT_EQ(Text::caseFold("Straße"), Text::caseFold("STRASSE"));

    struct Case {
        std::string text, trimmed, trimmedWithNewlines;
    };
    // In the "\nabc \r\n" row the plain trim stops at the line breaks, so even the space before
    // "\r\n" stays. An ill-formed byte is content and is kept unchanged.
    const std::vector<Case> cases = {
        {"", "", ""},
        {" \t ", "", ""},
        {" \t中 国\xE3\x80\x80", "中 国", "中 国"},           // ideographic space
        {"\xC2\xA0" "abc" "\xC2\xA0", "abc", "abc"},        // no-break space
        {"\nabc \r\n", "\nabc \r\n", "abc"},
        {"\xE2\x80\xA8x\xC2\x85", "\xE2\x80\xA8x\xC2\x85", "x"},  // line separator, next line
        {" \xFF ", "\xFF", "\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::trimWhitespace(c.text), c.trimmed) << c.text;
        EXPECT_EQ(Text::trimWhitespaceAndNewlines(c.text), c.trimmedWithNewlines) << c.text;
    }
}

TEST(Pinyin, ChineseAndMixedText) {
    struct Case {
        const char* text;
        PinyinOptions options;
        const char* expected;
    };
    // The braces hold separateSyllables, then uppercase; empty braces separate and keep lower
    // case. Separation also puts a space between Chinese and Latin text, as in "wo de iPhone 6s".
    const std::vector<Case> cases = {
        {"中国", {}, "zhong guo"},
        {"中国", {false, false}, "zhongguo"},
        {"中国", {true, true}, "ZHONG GUO"},
        {"中国", {false, true}, "ZHONGGUO"},
        {"绿色", {false, false}, "luse"},  // ü loses its marks too
        {"我的iPhone 6s", {true, false}, "wo de iPhone 6s"},
        {"我的iPhone 6s", {false, false}, "wodeiPhone 6s"},
        {"张 三", {false, true}, "ZHANG SAN"},  // the text's own space stays
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pinyin::fromText(c.text, c.options), c.expected)
            << c.text << " " << c.options.separateSyllables << c.options.uppercase;
    }
}

TEST(TextEncoding, Gb18030RoundTripAndBadInput) {
    const std::string text = "中国移动 Kestal \xF0\x9F\x98\x80";
    const auto bytes = TextEncoding::gb18030FromUtf8(text);
    ASSERT_TRUE(bytes);
    // 中 D6D0, 国 B9FA: two bytes for common characters; the emoji takes four.
    EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 4), (Bytes{0xD6, 0xD0, 0xB9, 0xFA}));
    // Four Chinese characters take 8 bytes, " Kestal " with both its spaces takes 8, and the emoji
    // takes 4.
    EXPECT_EQ(bytes->size(), 8u + 8u + 4u);
    EXPECT_EQ(TextEncoding::utf8FromGb18030(*bytes), text);
    // Empty input succeeds with an empty text; the failures below give no value instead.
    EXPECT_EQ(TextEncoding::utf8FromGb18030(Bytes{}), "");

    EXPECT_FALSE(TextEncoding::utf8FromGb18030(std::string("\xD6")));          // cut short
    EXPECT_FALSE(TextEncoding::utf8FromGb18030(std::string("ab\xFF\x30")));    // not GB18030
    EXPECT_FALSE(TextEncoding::gb18030FromUtf8("ab\xC3"));                     // not UTF-8
    EXPECT_FALSE(TextEncoding::encode("\xF0\x9F\x98\x80", "GBK"));            // GBK lacks it
    // An unknown character set throws, while text that a known set cannot hold only gives no
    // value.
    EXPECT_THROW(TextEncoding::encode("x", "no-such-charset"), Exception);
}

TEST(Regex, ChineseTextMatchesGroupsAndReplacement) {
    const Regex hanOnly("^[\\u4e00-\\u9fa5]+$");
    EXPECT_TRUE(hanOnly.matches("中国移动"));
    EXPECT_FALSE(hanOnly.matches("中国a"));
    EXPECT_TRUE(Regex("移动").contains("中国移动"));
    // matches() needs the whole text to fit the pattern; contains() accepts a part of it.
    EXPECT_FALSE(Regex("移动").matches("中国移动"));

    const std::string text = "\xF0\x9F\x98\x80北京100，上海 200";
    const Regex cityCount("(\\p{Han}+)\\s?(\\d+)(x)?");
    const auto all = cityCount.allMatches(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text(), "北京100");
    EXPECT_EQ(all[0].group(1), "北京");
    EXPECT_EQ(all[0].group(2), "100");
    EXPECT_FALSE(all[0].group(3));  // took no part
    EXPECT_FALSE(all[0].group(9));
    // begin counts bytes, and the face before the match takes four; the utf16 fields count units,
    // where it takes two.
    EXPECT_EQ(all[0].range().begin, 4u);
    EXPECT_EQ(all[0].range().utf16Location, 2u);  // after the surrogate pair
    EXPECT_EQ(all[0].range().utf16Length, 5u);
    EXPECT_EQ(all[1].group(1), "上海");
    // Entry 2 is the digits, since entry 0 is the whole match. Units before "200": face 2, "北京100"
    // 5, comma 1, "上海" 2, space 1, which makes 11.
    EXPECT_EQ(all[1].groups[2]->utf16Location, 11u);
    EXPECT_EQ(cityCount.numberOfMatches("无"), 0u);
    EXPECT_EQ(cityCount.firstMatch(text, all[0].range().end)->group(1), "上海");

    // The optional space before 200 is part of the match and disappears with it; the comma lies
    // between the matches and stays.
    EXPECT_EQ(cityCount.replaceAll(text, "$2-$1"), "\xF0\x9F\x98\x80" "100-北京，200-上海");
    EXPECT_EQ(cityCount.replaceAll(text, [](const RegexMatch& m) { return "[" + *m.group(1) + "]"; }),
              "\xF0\x9F\x98\x80[北京]，[上海]");
    // There is an empty match before "a", the space itself, an empty match before "b" and one at
    // the end: four dashes.
    EXPECT_EQ(Regex("\\s*").replaceAll("a b", "-"), "-a--b-");  // empty matches advance
    EXPECT_THROW(cityCount.replaceAll(text, "$7"), Exception);

    EXPECT_TRUE(Regex("kestal", RegexOption::CaseInsensitive).matches("KESTAL"));
    EXPECT_TRUE(Regex("a.c", RegexOption::IgnoreMetacharacters).matches("a.c"));
    EXPECT_FALSE(Regex("a.c", RegexOption::IgnoreMetacharacters).matches("abc"));

    Error error;
    // compile() reports a bad pattern through its result and the error, whose message quotes the
    // pattern; the constructor throws.
    EXPECT_FALSE(Regex::compile("(unclosed", RegexOption::None, &error));
    EXPECT_EQ(error.domain, "Regex");
    EXPECT_NE(error.message.find("(unclosed"), std::string::npos);
    EXPECT_THROW(Regex("[z-a]"), Exception);
}

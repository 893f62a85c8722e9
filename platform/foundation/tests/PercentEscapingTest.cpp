/*
 * Runs a table of texts through percent escaping with two sets of allowed characters and two
 * charsets, then back again where the set permits it. Escapes stand for bytes in the named
 * charset, so one Chinese character takes three in UTF-8 and two in GB18030.
 */
#include <gtest/gtest.h>

#include "platform/foundation/PercentEscaping.h"

using platform::PercentEscaping;

TEST(PercentEscapingTest, EachSetKeepsItsCharactersAndEscapesTheRest) {
    struct Case {
        const char* what;
        std::string text;
        const char* allowed;
        const char* charset;
        std::string escaped;
    };
    const Case cases[] = {
        {"component: reserved signs escaped, & = ' kept", "a+b/c#d$e'f&g=h", PercentEscaping::kComponentAllowed, "UTF-8",
         "a%2Bb%2Fc%23d%24e'f&g=h"},
        {"component: the typographic apostrophe, blanks and the percent sign", "x\u2019 %", PercentEscaping::kComponentAllowed,
         "UTF-8", "x%E2%80%99%20%25"},
        {"component: Chinese as UTF-8 bytes", "南", PercentEscaping::kComponentAllowed, "UTF-8", "%E5%8D%97"},
        {"speed test: its signs kept, the percent sign too", "!$&'()*+,-./:;=?@_~%#[]", PercentEscaping::kSpeedTestAllowed,
         "GB18030", "!$&'()*+,-./:;=?@_~%#[]"},
        {"speed test: quotes, braces, blanks and line breaks", "{\"a\" : 1}\n", PercentEscaping::kSpeedTestAllowed,
         "GB18030", "%7B%22a%22%20:%201%7D%0A"},
        {"speed test: Chinese as GB18030 bytes", "南城", PercentEscaping::kSpeedTestAllowed, "GB18030", "%C4%CF%B3%C7"},
    };
    for (const auto& c : cases) {
        auto escaped = PercentEscaping::escape(c.text, c.allowed, c.charset);
        ASSERT_TRUE(escaped) << c.what;
        EXPECT_EQ(*escaped, c.escaped) << c.what;
        // A set that keeps the percent sign has no sure way back: the text "%41" would pass
        // through unchanged and then be unescaped to "A".
        if (std::string(c.allowed).find('%') == std::string::npos) {
            EXPECT_EQ(PercentEscaping::unescape(*escaped, c.charset), c.text) << c.what;
        }
    }
    // A percent sign starts an escape when two hex digits follow; "%zz" has none and "%4" just
    // one.
    EXPECT_EQ(PercentEscaping::unescape("100%zz%4"), "100%zz%4");  // no escape, left alone
    EXPECT_FALSE(PercentEscaping::unescape("%FF%FE"));              // bytes that are no UTF-8
}

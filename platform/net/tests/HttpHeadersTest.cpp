#include <gtest/gtest.h>

#include "platform/net/HttpHeaders.h"

using platform::HttpHeaders;

// Names match whatever their case, and only letters fold: characters that
// differ from each other by the case bit alone ('@' and '`', '[' and '{') or
// bytes beyond ASCII are other names.
TEST(HttpHeadersTest, NamesMatchWhateverTheirCaseAndOnlyLettersFold) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true}, {"SET-COOKIE", "Set-Cookie", true}, {"x-a1", "X-A1", true},
        {"Content-Type", "Content-Typ", false},  {"a@b", "a`b", false},             {"a[b", "a{b", false},
        {"a^b", "a~b", false},                   {"\xc3\x89", "\xc3\xa9", false},     {"", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpHeaders::sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(HttpHeaders::sameName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }

    HttpHeaders headers{{"Content-Type", "text/plain"}, {"X-Empty", ""}};
    EXPECT_TRUE(headers.contains("content-type"));
    EXPECT_TRUE(headers.contains("x-empty"));  // an empty value is still a field
    EXPECT_FALSE(headers.contains("Content"));
    EXPECT_EQ(headers.value("CONTENT-TYPE").value_or("none"), "text/plain");
}

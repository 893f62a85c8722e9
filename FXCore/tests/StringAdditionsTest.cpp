/*
 * Pins down exact results of the string helpers for queries, escaping, hashes and version order,
 * and of opening a file stream at an offset. Most checks are fixed input and output pairs, so they
 * also record the unusual cases callers may depend on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FXCore/X/Additions/NSInputStreamAdditions.h"
#include "FXCore/X/Additions/NSStringAdditions.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

TEST(NSStringAdditions, QueriesAndEncoding) {
    EXPECT_TRUE(NSStringAdditions::isWhitespaceAndNewlines(""));
    EXPECT_TRUE(NSStringAdditions::isWhitespaceAndNewlines(" \n\t\u3000"));
    EXPECT_FALSE(NSStringAdditions::isWhitespaceAndNewlines("  x "));

    // Repeated keys collect their values in order, and a key without '=' gets null. The empty pair
    // is skipped, "c=x=y" is dropped for its second '=', and '+' stays a plus sign.
    EXPECT_EQ(NSStringAdditions::queryContentsUsingEncoding("a=1&a=2;b&&c=x=y&d=%E4%B8%AD+"),
              platform::Value::parse(R"({"a":["1","2"],"b":[null],"d":["中+"]})"));

    platform::Value query = {{"k", "v?=w"}, {"z", "1"}};
    EXPECT_EQ(NSStringAdditions::stringByAddingQueryDictionary("http://h/p", query), "http://h/p?k=v%3F%3Dw&z=1");
    EXPECT_EQ(NSStringAdditions::stringByAddingQueryDictionary("http://h/p?x=1", query), "http://h/p?x=1&k=v%3F%3Dw&z=1");
    // An empty dictionary still adds the question mark.
    EXPECT_EQ(NSStringAdditions::stringByAddingQueryDictionary("p", platform::Value::object()), "p?");
    EXPECT_EQ(NSStringAdditions::stringByAddingURLEncodedQueryDictionary("p", {{"a b", "c/d"}}), "p?a%20b=c%2Fd");
    // Values must be strings here; a number raises instead of being converted.
    EXPECT_THROW(NSStringAdditions::stringByAddingURLEncodedQueryDictionary("p", {{"n", 1}}), std::exception);

    EXPECT_EQ(NSStringAdditions::urlEncoded(" ~_-.aZ9/!#$&'()*+,:;=?@[]中"),
              "%20~_-.aZ9%2F%21%23%24%26%27%28%29%2A%2B%2C%3A%3B%3D%3F%40%5B%5D%E4%B8%AD");
    EXPECT_EQ(NSStringAdditions::md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NSStringAdditions::sha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// Release parts compare as text, so "1.10" comes before "1.9", while alpha numbers compare as
// numbers: 3 is below 10, and 01 equals 1. A release ranks above its own alphas, and an alpha
// suffix that is not a number ranks below 1.
TEST(NSStringAdditions, VersionsCompareByReleaseAndAlphaNumber) {
    struct Case {
        const char* a;
        const char* b;
        FXComparisonResult result;
    } cases[] = {
        {"1.0", "1.0a3", FXOrderedDescending}, {"1.0a3", "1.0a10", FXOrderedAscending},
        {"1.10", "1.9", FXOrderedAscending},   {"2.4", "2.4", FXOrderedSame},
        {"2.4a1", "2.4a01", FXOrderedSame},    {"2.4ax", "2.4a1", FXOrderedAscending},
    };
    for (auto c : cases) EXPECT_EQ(NSStringAdditions::versionStringCompare(c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST(NSInputStreamAdditions, StartsPartWayIntoTheFile) {
    auto path = (platform::testing::testHome() / "body.bin").string();
    std::ofstream(path, std::ios::binary) << "0123456789abcdefghij";
    auto whole = NSInputStreamAdditions::inputStreamWithFileAtPathRequest(path, 0);
    EXPECT_EQ(platform::toString(whole->readAll()), "0123456789abcdefghij");
    auto tail = NSInputStreamAdditions::inputStreamWithFileAtPathRequest(path, 10);
    EXPECT_EQ(tail->length(), 10u);
    EXPECT_EQ(platform::toString(tail->readAll()), "abcdefghij");
    // An offset past the 20 bytes gives an empty stream, whereas a missing file gives none at all.
    EXPECT_EQ(NSInputStreamAdditions::inputStreamWithFileAtPathRequest(path, 99)->length(), 0u);
    EXPECT_FALSE(NSInputStreamAdditions::inputStreamWithFileAtPathRequest(path + ".missing", 0));
}

/*
 * Checks that bytes survive the trip through Base64 and hexadecimal text, that malformed text
 * gives an error value instead of bytes, and that generated identifiers and random numbers keep
 * their form and range. The tests share no state and can run in any order. Some of the random
 * checks rest on probability, with samples large enough that a failure by chance is negligible.
 */
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"
#include "platform/crypto/Uuid.h"

using namespace platform;

TEST(Base64, Rfc4648VectorsBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded);
        EXPECT_EQ(toString(Base64::decode(encoded).value()), plain);
    }
    // Covers zero and the bytes above 0x7F. 256 is 85 * 3 + 1, so the last group is padded as
    // well.
    const Bytes all = [] {
        Bytes b(256);
        for (int i = 0; i < 256; ++i) b[i] = static_cast<std::uint8_t>(i);
        return b;
    }();
    EXPECT_EQ(Base64::decode(Base64::encode(all)).value(), all);
}

TEST(Base64, LineBreaksAreWrittenAtTheLengthAskedAndIgnoredWhenReading) {
    const Bytes data(100, 0xFB);  // 136 characters
    const auto every64 = Base64::encode(data, Base64::LineLength::Every64);
    // 100 bytes make 34 groups of 4 characters. Those 136 fill lines of 64, 64 and 8, so there are
    // two breaks of two characters, the second at 64 + 2 + 64 = 130.
    EXPECT_EQ(every64.size(), 136u + 2 * 2);
    EXPECT_EQ(every64.substr(64, 2), "\r\n");
    EXPECT_EQ(every64.substr(130, 2), "\r\n");
    EXPECT_NE(every64.back(), '\n');
    const auto every76 = Base64::encode(data, Base64::LineLength::Every76, "\n");
    EXPECT_EQ(every76.find('\n'), 76u);
    // Lines of 76 and 60 need one break, here of one character.
    EXPECT_EQ(every76.size(), 137u);
    // Exactly one full line: no break at the end.
    EXPECT_EQ(Base64::encode(Bytes(48), Base64::LineLength::Every64).find('\r'), std::string::npos);
    for (const auto& text : {every64, every76, std::string("Zm9v\nYmFy"), std::string(" Zm9v\r\n\tYmFy \n")})
        EXPECT_TRUE(Base64::decode(text)) << text;
    EXPECT_EQ(Base64::decode(every64).value(), data);
    EXPECT_EQ(toString(Base64::decode(" Zm9v\r\n\tYmFy \n").value()), "foobar");
}

TEST(Base64, MalformedTextIsAnError) {
    // Missing, surplus or misplaced padding, data after padding, and characters outside the
    // standard alphabet, among them the URL-safe '-' and '_'.
    for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Z===", "=Zg=", "Zm=v", "Zg==Zg==", "Zm9v!", "Zm9v-_",
                            "Zm9v\x80"}) {
        SCOPED_TRACE(bad);
        auto decoded = Base64::decode(bad);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().code, static_cast<long>(CryptoErrorCode::BadEncoding));
    }
    // The explicit length keeps the NUL inside the text; a plain pointer would end it after "Zm".
    EXPECT_FALSE(Base64::decode(std::string_view("Zm\0v", 4)));
}

TEST(Hex, BothCasesAndErrors) {
    const Bytes data{0x00, 0x9f, 0xab, 0xff};
    EXPECT_EQ(Hex::encode(data), "009fabff");
    EXPECT_EQ(Hex::encode(data, Hex::Case::Upper), "009FABFF");
    EXPECT_EQ(Hex::decode("009FabfF").value(), data);
    EXPECT_EQ(Hex::decode("").value(), Bytes{});
    // Unlike Base64, hex text may not contain white space. "0x0a" has an even length, so it is the
    // 'x' that is refused.
    for (const char* bad : {"0", "abc", "zz", "0g", " 0a", "0a ", "0x0a"}) {
        SCOPED_TRACE(bad);
        auto decoded = Hex::decode(bad);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().code, static_cast<long>(CryptoErrorCode::BadEncoding));
    }
}

TEST(Uuid, VersionFourInUpperCaseCanonicalForm) {
    // The 4 is the version digit; 8, 9, A and B are the digits whose top two bits are 10, the
    // variant.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto id = Uuid::create();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Random, BytesAndBoundedNumbers) {
    EXPECT_EQ(Random::bytes(0).size(), 0u);
    EXPECT_NE(Random::bytes(32), Random::bytes(32));
    // No number lies below 0, so that bound gives 0 as well.
    EXPECT_EQ(Random::uniform(0), 0u);
    EXPECT_EQ(Random::uniform(1), 0u);
    std::set<std::uint32_t> values;
    // The chance that 500 draws miss one of the six values is about 6 * (5/6)^500, below 1e-38.
    for (int i = 0; i < 500; ++i) {
        auto v = Random::uniform(6);
        ASSERT_LT(v, 6u);
        values.insert(v);
    }
    EXPECT_EQ(values.size(), 6u);
}

/*
 * Checks HashTool against known digests of short texts. Stream digests come back as Base64 and
 * HMACs as lower-case hex, so the expected values differ in form. The shared tool is also driven
 * by hand through init, update and final, to show that the way the input is cut does not matter.
 */
#include <gtest/gtest.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/HashTool.h"
#include "SekvoSDK/InputStream.h"

using sekvo::InputStream;

namespace {
std::shared_ptr<InputStream> over(const std::string& text) { return InputStream::withData(platform::toBytes(text)); }
}  // namespace

// The second number is a length, in spite of the name: 0 and 31 give 31 characters, not 32, and 2
// and 4 give the four from index 2. The last case shows that hashing stops at the first zero byte,
// as the result is that of "abc".
TEST(HashTool, Md5CutTakesACountFromTheStart) {
    EXPECT_EQ(HashTool::md532BitLowerFromIndexToIndex("abc", 0, 31), "900150983cd24fb0d6963f7d28e17f7");
    EXPECT_EQ(HashTool::md532BitLowerFromIndexToIndex("abc", 2, 4), "0150");
    EXPECT_EQ(HashTool::md532BitLowerFromIndexToIndex(std::string("abc\0zzz", 7), 0, 32),
              "900150983cd24fb0d6963f7d28e17f72");
}

TEST(HashTool, StreamDigestsAreBase64AndCloseTheStream) {
    struct Case {
        std::string (*digest)(InputStream&);
        std::string empty, abc;
    } cases[] = {
        {HashTool::md5WithInputStream, "1B2M2Y8AsgTpgAmY7PhCfg==", "kAFQmDzST7DWlj99KOF/cg=="},
        {HashTool::sha1WithInputStream, "2jmj7l5rSw0yVb/vlWAYkK/YBwk=", "qZk+NkcGgWq6PiVxeFDCbJzQ2J0="},
        {HashTool::sha256WithInputStream, "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=",
         "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
    };
    for (const auto& c : cases) {
        auto empty = over("");
        EXPECT_EQ(c.digest(*empty), c.empty);
        EXPECT_EQ(empty->streamStatus(), sekvo::StreamStatus::Closed);
        auto abc = over("abc");
        EXPECT_EQ(c.digest(*abc), c.abc);
    }
    // Many 1024-byte pieces give the digest of the whole.
    std::string big(5000, 'x');
    auto stream = over(big);
    auto& tool = HashTool::sharedHashTool();
    // Init, updates and final work on state kept in the shared tool, so no other MD5 may be run on
    // it between them.
    tool.md5Init();
    tool.md5UpdateWithBufferLength(reinterpret_cast<const std::uint8_t*>(big.data()), 3000);
    tool.md5UpdateWithBufferLength(reinterpret_cast<const std::uint8_t*>(big.data()) + 3000, 2000);
    EXPECT_EQ(tool.md5Final(), HashTool::md5WithInputStream(*stream));
}

TEST(HashTool, HmacsMatchThePublishedVectorsAndLongKeysAreHashed) {
    const std::string data = "what do ya want for nothing?";
    // Reading uses a stream up, so the next HMAC gets a new one.
    auto s = over(data);
    EXPECT_EQ(HashTool::hmacMd5WithInputStreamWiehKey(*s, "Jefe"), "750c783e6ab0b503eaa86e310a5db738");
    s = over(data);
    EXPECT_EQ(HashTool::hmacSha1WithInputStreamWiehKey(*s, "Jefe"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    s = over(data);
    EXPECT_EQ(HashTool::hmacSha256WithInputStreamWiehKey(*s, "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    // A 65-byte key is replaced by its MD5; a 64-byte key is used as it is.
    std::string key65(65, 'k');
    // MD5 works on 64-byte blocks, so HMAC replaces a longer key by its 16-byte digest. The stream
    // digest is Base64 and has to be decoded to those raw bytes first.
    std::string hashedKey = platform::toString(sekvo::Base64::decode(HashTool::md5WithInputStream(*over(key65))));
    EXPECT_EQ(HashTool::hmacMd5WithInputStreamWiehKey(*over("m"), key65),
              HashTool::hmacMd5WithInputStreamWiehKey(*over("m"), hashedKey));
    std::string key64(64, 'k');
    EXPECT_NE(HashTool::hmacMd5WithInputStreamWiehKey(*over("m"), key64),
              HashTool::hmacMd5WithInputStreamWiehKey(*over("m"), platform::toString(sekvo::Base64::decode(
                                                                      HashTool::md5WithInputStream(*over(key64))))));
    // An empty key with an empty input is valid and still gives 16 bytes, written as 32 hex
    // characters.
    EXPECT_EQ(HashTool::hmacMd5WithInputStreamWiehKey(*over(""), "").size(), 32u);
}

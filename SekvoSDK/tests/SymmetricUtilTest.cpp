#include <gtest/gtest.h>

#include "SekvoSDK/SymmetricUtil.h"
#include "platform/crypto/Keychain.h"

namespace {
bool inAlphabet(const std::string& s) {
    for (char c : s)
        if (SymmetricUtil::alphabet().find(c) == std::string::npos) return false;
    return true;
}
}  // namespace

TEST(SymmetricUtil, KeyTextsHaveTheirLengthsAndAlphabet) {
    auto& util = SymmetricUtil::sharedSymmetricUtil();
    EXPECT_EQ(util.getSymmetricKeyStrKey_length(0, 0), "$");
    std::string sign = util.genSignAESKey();
    ASSERT_EQ(sign.size(), 33u);
    EXPECT_EQ(sign[16], '$');
    EXPECT_TRUE(inAlphabet(sign.substr(0, 16)) && inAlphabet(sign.substr(17)));
    EXPECT_NE(util.genSignAESKey(), sign);

    int des = 0, aes128 = 0, aes192 = 0, aes256 = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        std::string key = util.genLocalEncryptKey();
        auto dollar = key.find('$');
        ASSERT_NE(dollar, std::string::npos);
        std::size_t iv = dollar, k = key.size() - dollar - 1;
        ASSERT_TRUE(inAlphabet(key.substr(0, dollar)) && inAlphabet(key.substr(dollar + 1)));
        if (iv == 8 && k == 24) ++des;
        else if (iv == 16 && k == 16) ++aes128;
        else if (iv == 16 && k == 24) ++aes192;
        else if (iv == 16 && k == 32) ++aes256;
        else ADD_FAILURE() << key;
    }
    // Half, a quarter, an eighth, an eighth (well inside the spread of 2000 draws).
    EXPECT_NEAR(des, draws / 2, 150);
    EXPECT_NEAR(aes128, draws / 4, 120);
    EXPECT_NEAR(aes192, draws / 8, 90);
    EXPECT_NEAR(aes256, draws / 8, 90);
}

TEST(SymmetricUtil, KeychainKeyIsGeneratedCachedAndDeleted) {
    auto& util = SymmetricUtil::sharedSymmetricUtil();
    util.deleteSymmetricKey();
    util.setSymmetricKeyRef({});
    EXPECT_FALSE(util.getSymmetricKeyBytes());

    util.generateSymmetricKey();
    auto key = util.getSymmetricKeyBytes();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 16u);
    // The tag ends in two zero bytes; the item is found by it.
    auto tag = util.symmetricTag();
    ASSERT_GE(tag.size(), 2u);
    EXPECT_EQ(tag[tag.size() - 1], 0);
    EXPECT_EQ(tag[tag.size() - 2], 0);
    util.setSymmetricKeyRef({});
    EXPECT_EQ(util.getSymmetricKeyBytes(), key);
}

TEST(SymmetricUtil, EcbEncryptionTakesWholeBlocksOnly) {
    auto& util = SymmetricUtil::sharedSymmetricUtil();
    auto out = util.AES256EncryptWithKeyData("0123456789abcdef", platform::Bytes(32, 1));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), 32u);
    // ECB: equal blocks give equal cipher blocks.
    EXPECT_TRUE(std::equal(out->begin(), out->begin() + 16, out->begin() + 16));
    EXPECT_FALSE(util.AES256EncryptWithKeyData("0123456789abcdef", platform::Bytes(20, 1)));
    // Only the first 16 bytes of the key text key the cipher.
    EXPECT_EQ(util.AES256EncryptWithKeyData("0123456789abcdefXYZ", platform::Bytes(16, 1)),
              util.AES256EncryptWithKeyData("0123456789abcdef", platform::Bytes(16, 1)));
}

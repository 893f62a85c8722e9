#include <gtest/gtest.h>

#include "SekvoSDK/Base64.h"
#include "SekvoSDK/RSAUtil.h"
#include "SekvoTestSupport.h"

TEST(RSAUtil, PairLivesInTheKeychainAndIsReplacedWhole) {
    RSAUtil::deleteAsymmetricKeys();
    RSAUtil::deleteAsymmetricKeys();  // nothing stored: no failure
    EXPECT_FALSE(RSAUtil::getPublicKeyRef());
    EXPECT_FALSE(RSAUtil::privateKeyBits());

    RSAKeyRef pub, priv;
    RSAUtil::generateKeyPairRSAWithBlock([&](RSAKeyRef a, RSAKeyRef b) {
        pub = a;
        priv = b;
    });
    ASSERT_TRUE(pub && priv);
    EXPECT_EQ(RSAUtil::getPublicKeyRef()->der, pub->der);
    EXPECT_EQ(RSAUtil::privateKeyBits(), priv->der);
    auto old = RSAUtil::publicKeyBits();
    RSAUtil::generateKeyPairRSAWithBlock([](RSAKeyRef, RSAKeyRef) {});
    EXPECT_NE(RSAUtil::publicKeyBits(), old);
}

TEST(RSAUtil, EncryptsInSegmentsOfBlockSizeLessTwelve) {
    RSAKeyRef pub;
    RSAUtil::generateKeyPairRSAWithBlock([&](RSAKeyRef a, RSAKeyRef) { pub = a; });
    struct Case {
        std::size_t in, out;
    } cases[] = {{0, 0}, {116, 128}, {117, 256}, {232, 256}, {233, 384}};
    for (const auto& c : cases) {
        auto cipher = RSAUtil::encryptByRSAData(pub, platform::Bytes(c.in, 1));
        ASSERT_TRUE(cipher) << c.in;
        EXPECT_EQ(cipher->size(), c.out) << c.in;
    }
    EXPECT_FALSE(RSAUtil::encryptByRSAData(nullptr, platform::Bytes(3, 1)));
}

TEST(RSAUtil, CertificatesGiveTheirKeysAndAreCheckedAtTheirDates) {
    EVP_PKEY* key = sekvotest::newKey();
    platform::Bytes current = sekvotest::makeCertificate(key, key, "20200101000000Z", "20491231235959Z");
    platform::Bytes expired = sekvotest::makeCertificate(key, key, "20100101000000Z", "20110101000000Z");
    EXPECT_TRUE(RSAUtil::validateCertificate(current));
    EXPECT_FALSE(RSAUtil::validateCertificate(expired));
    EXPECT_FALSE(RSAUtil::validateCertificate(platform::toBytes("junk")));

    auto ref = RSAUtil::getSekvoPublicKeyRef(sekvo::Base64::encode(current));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->der.size(), 140u);
    EXPECT_TRUE(RSAUtil::encryptByRSAData(ref, platform::Bytes(10, 1)));
    EXPECT_FALSE(RSAUtil::getSekvoPublicKeyRef("not*base64"));
    EXPECT_FALSE(RSAUtil::getSekvoPublicKeyRef(sekvo::Base64::encode(std::string("plain"))));
    EVP_PKEY_free(key);
}

/*
 * Checks that a fixture certificate gives the same fields whether read from PEM or DER, and that
 * damaged or mistyped input gives an error.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Certificate.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/RsaKey.h"
#include "platform/crypto/tests/Fixtures.h"

using namespace platform;
using namespace std::chrono;

// The DER form is taken from the parsed PEM, so one set of expectations serves both objects.
TEST(Certificate, ReadsFieldsFromPemAndDer) {
    auto pem = Certificate::fromPem(fixtures::kCertificatePem);
    ASSERT_TRUE(pem) << pem.error();
    auto der = Certificate::fromDer(pem->der());
    ASSERT_TRUE(der) << der.error();
    for (const auto* cert : {&*pem, &*der}) {
        EXPECT_EQ(cert->subject(), "CN=测试证书,O=Dovra Kestal,C=CN");
        EXPECT_EQ(cert->issuer(), cert->subject());
        EXPECT_EQ(cert->subjectCommonName(), "测试证书");
        EXPECT_EQ(cert->serialNumberHex(), "1234ABCD");
        EXPECT_EQ(cert->notBefore(), system_clock::from_time_t(1798276815));
        EXPECT_EQ(cert->notAfter(), system_clock::from_time_t(2113636815));
        EXPECT_TRUE(cert->isValidAt(system_clock::from_time_t(1900000000)));
        // One second before notBefore, just outside the validity period.
        EXPECT_FALSE(cert->isValidAt(system_clock::from_time_t(1798276814)));
        EXPECT_EQ(Hex::encode(cert->publicKey().value().modulus(), Hex::Case::Upper), fixtures::kModulusHex);
        EXPECT_EQ(RsaKey::publicKeyFromDer(cert->publicKeyDer()).value().modulus(),
                  cert->publicKey().value().modulus());
    }
    EXPECT_EQ(Certificate::fromPem(pem->pem()).value().der(), pem->der());
}

TEST(Certificate, MalformedInputIsAnError) {
    auto der = Certificate::fromPem(fixtures::kCertificatePem).value().der();
    auto trailing = der;
    trailing.push_back(0);
    const Bytes truncated(der.begin(), der.begin() + static_cast<long>(der.size() / 2));
    // Trailing data is refused because the input must be exactly one certificate. The run of 0x30
    // bytes reads as a SEQUENCE claiming 48 bytes of content where only 38 follow.
    for (const auto& bad : {Bytes{}, truncated, trailing, Bytes(40, 0x30)}) EXPECT_FALSE(Certificate::fromDer(bad));
    // A proper PEM block, but of another type.
    EXPECT_FALSE(Certificate::fromPem(fixtures::kPrivateKeyPem));
}

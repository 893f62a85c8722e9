/*
 * Tests chain evaluation against certificates issued on the spot by the sandbox authority. The
 * fixture names that authority's file in the setting for extra anchors, and the tests then vary
 * the chain, the host, the clock and the setting.
 */
#include <gtest/gtest.h>

#include "platform/crypto/CertificateTrust.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "sandbox/SandboxCertificates.h"

using namespace platform;

namespace {

Certificate fromKit(const sandbox::Certificate& c) { return Certificate::fromPem(c.certificatePem()).value(); }

class CertificateTrustTest : public ::testing::Test {
protected:
    // One test moves the clock, so it is released after each test, even one that stopped early.
    void TearDown() override { Clock::release(); }
    const sandbox::CertificateAuthority& kit = sandbox::SandboxCertificates::shared().authority();
    platform::testing::ScopedSetting ca{"net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string()};
};

TEST_F(CertificateTrustTest, AChainToATrustedAnchorNamingTheHostIsAccepted) {
    auto leaf = fromKit(kit.issueServerCertificate({"login.example"}, {"127.0.0.1"},
                                                   sandbox::CertificateAuthority::KeyKind::Rsa2048));
    auto result = CertificateTrust::evaluate({leaf, fromKit(kit.certificate())}, std::string("127.0.0.1"));
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->der(), leaf.der());
    EXPECT_EQ(result->publicKey().value().bits(), 2048);
    // The leaf alone is enough, as the anchor comes from the setting and not from the chain. With
    // no host given, no name is checked.
    EXPECT_TRUE(CertificateTrust::evaluate({leaf}, std::string("login.example")));
    EXPECT_TRUE(CertificateTrust::evaluate({leaf}));
}

TEST_F(CertificateTrustTest, UntrustedExpiredOrMisnamedChainsAreRefused) {
    sandbox::CertificateAuthority stranger("Stranger");
    auto strangers = fromKit(stranger.issueServerCertificate({}, {"127.0.0.1"}));
    auto leaf = fromKit(kit.issueServerCertificate({"login.example"}, {"127.0.0.1"}));
    // Evaluated without a host, so the unknown authority is the only ground for refusal, even
    // though the chain brings its own root.
    EXPECT_FALSE(CertificateTrust::evaluate({strangers, fromKit(stranger.certificate())}));
    EXPECT_FALSE(CertificateTrust::evaluate({leaf}, std::string("127.0.0.2")));
    EXPECT_FALSE(CertificateTrust::evaluate({leaf}, std::string("other.example")));
    EXPECT_FALSE(CertificateTrust::evaluate({}));
    // Forty days ahead lies past the end of the leaf's validity.
    Clock::setNow(Clock::now().dateByAddingTimeInterval(40.0 * 24 * 3600));
    EXPECT_FALSE(CertificateTrust::evaluate({leaf}));
    {
        platform::testing::ScopedSetting none{"net.extra_ca_file", std::string()};
        // Back to real time, so that the refusal comes from the missing anchor and not from
        // expiry.
        Clock::release();
        EXPECT_FALSE(CertificateTrust::evaluate({leaf}));
    }
}

}  // namespace

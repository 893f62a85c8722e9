// The login server's encryption key is made once and kept owner-only in the
// sandbox root: a later start serves a chain for the same key, and a file
// that is gone or holds no 2048-bit private key gets a new one written over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/SettingOverride.h"
#include "sandbox/aas/LoginServerStandIn.h"

namespace fs = std::filesystem;
using sandbox::LoginServerState;

namespace {

// The modulus of the chain's leaf, the first certificate of its PEM.
platform::Bytes leafModulus(const LoginServerState& state) {
    // The text must outlive the BIO, which reads this buffer in place rather than a copy of it.
    const std::string pem = state.chainPem();
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    // One call reads one certificate, and the chain puts the leaf first, so the rest of the PEM is
    // left unread.
    X509* leaf = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!leaf) return {};
    // The certificate keeps ownership of the key this get0 call returns, so only the certificate
    // is freed here.
    auto key = platform::RsaKey::fromNative(X509_get0_pubkey(leaf));
    X509_free(leaf);
    return key ? key.value().modulus() : platform::Bytes{};
}

// Gives empty bytes for a missing file, unreadable PEM, a public key or another size, so equality
// with a 256-byte modulus proves that the file holds a private 2048-bit key.
platform::Bytes keptModulus() {
    auto key = platform::RsaKey::privateKeyFromPem(platform::Files::readText(LoginServerState::keyFile()).value_or(""));
    return key && key.value().isPrivate() && key.value().bits() == 2048 ? key.value().modulus() : platform::Bytes{};
}

class LoginKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error_code overload does not throw, so a key file that cannot be removed does not
        // abort the set-up.
        std::error_code ignored;
        fs::remove(LoginServerState::keyFile(), ignored);
    }
};

TEST_F(LoginKeyTest, IsMadeOnceKeptOwnerOnlyAndReadBack) {
    platform::Bytes first;
    {
        LoginServerState state;
        first = leafModulus(state);
        // 2048 bits are 256 bytes. Stopping here keeps an empty modulus from matching another
        // empty one below.
        ASSERT_EQ(first.size(), 256u);
        EXPECT_EQ(keptModulus(), first);
        const auto perms = fs::status(LoginServerState::keyFile()).permissions();
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        // A new chain is a new certificate of the same key.
        state.rotateChain();
        EXPECT_EQ(leafModulus(state), first);
    }
    // Taken once the first state is gone; an unchanged time after the second start shows that the
    // key was read, not written again.
    const auto written = fs::last_write_time(LoginServerState::keyFile());
    LoginServerState later;
    EXPECT_EQ(leafModulus(later), first);
    EXPECT_EQ(fs::last_write_time(LoginServerState::keyFile()), written);
}

TEST_F(LoginKeyTest, AFileHoldingNoSuchKeyGetsANewOne) {
    const std::string smaller = platform::RsaKey::generate(1024).value().privateKeyPem(platform::RsaPrivateKeyFormat::PKCS8).value();
    const platform::RsaKey other = platform::RsaKey::generate(2048).value();
    const std::string publicOnly = other.publicKeyPem(platform::RsaPublicKeyFormat::SubjectPublicKeyInfo);
    std::string cut = other.privateKeyPem(platform::RsaPrivateKeyFormat::PKCS8).value();
    // Half of the PEM keeps its opening line but loses its closing one.
    cut.resize(cut.size() / 2);
    struct Case {
        const char* what;
        std::string text;
    };
    // The file is not removed between cases, so each text replaces the good key that the case
    // before left behind.
    for (const Case& c : {Case{"empty", ""}, Case{"not a key", "sandbox\n"}, Case{"cut short", cut},
                          Case{"1024 bits", smaller}, Case{"a public key", publicOnly}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::Files::writeAtomically(LoginServerState::keyFile(), std::string_view(c.text)));
        LoginServerState state;
        const platform::Bytes served = leafModulus(state);
        EXPECT_EQ(served.size(), 256u);
        EXPECT_EQ(keptModulus(), served) << "the new key was not kept";
    }
}

TEST_F(LoginKeyTest, IsKeptInTheFolderTheSettingNames) {
    const fs::path folder = platform::Files::sandboxRoot() / "login-key-elsewhere";
    platform::overrideSetting("sandbox.login_key_dir", folder.string());
    EXPECT_EQ(LoginServerState::keyFile(), folder / "sandbox-login.key");
    // With the folder gone, the state has to create it before it can keep its key there.
    fs::remove_all(folder);
    LoginServerState state;
    EXPECT_EQ(keptModulus(), leafModulus(state));
    platform::overrideSetting("sandbox.login_key_dir", "");
    EXPECT_EQ(LoginServerState::keyFile().parent_path(), platform::Files::sandboxRootPath());
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/crypto/RsaKey.h"
#include "platform/foundation/Files.h"
#include "sandbox/KeptFile.h"
#include "sandbox/payment/PaymentStandIn.h"

namespace {

using platform::RsaKey;
using platform::RsaPrivateKeyFormat;
using platform::RsaPublicKeyFormat;
using sandbox::PaymentStandIn;

platform::Bytes publicOf(const RsaKey& key) { return key.publicKeyDer(RsaPublicKeyFormat::SubjectPublicKeyInfo); }

platform::Bytes serverKeyOfANewServer() {
    PaymentStandIn::Options options;
    options.port = 0;
    PaymentStandIn server(options);
    return publicOf(server.serverKey());
}

std::filesystem::path folderNamed(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

// A new process of the sandbox is the same payment server: the phone holds
// the public key it was given, so the keys come back from the folder, sealed
// there, and a folder with none gets this process's.
TEST(PaymentServerKeys, ANewProcessTakesTheKeysTheLastOneKept) {
    const auto first = folderNamed("payment-keys-first");
    PaymentStandIn::keepKeysIn(first);
    const auto own = serverKeyOfANewServer();
    const auto text = platform::Files::readText(first / "sandbox-payment-keys.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("PRIVATE KEY"), std::string::npos) << "the keys are kept sealed";

    // Another process's keys, as it left them.
    const auto other = folderNamed("payment-keys-other");
    const RsaKey server = RsaKey::generate(1024).value(), bank = RsaKey::generate(1024).value();
    {
        sandbox::KeptFile kept;
        ASSERT_TRUE(kept.open(other, "sandbox-payment-keys"));
        platform::Value keys = platform::Value::object();
        keys["server"] = kept.seal(server.privateKeyPem(RsaPrivateKeyFormat::PKCS8).value(), "server");
        keys["bank"] = kept.seal(bank.privateKeyPem(RsaPrivateKeyFormat::PKCS8).value(), "bank");
        kept.write(keys);
    }
    PaymentStandIn::keepKeysIn(other);
    EXPECT_EQ(serverKeyOfANewServer(), publicOf(server));

    // Back to the first folder's, which are this process's own.
    PaymentStandIn::keepKeysIn(first);
    EXPECT_EQ(serverKeyOfANewServer(), own);
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(other);
}

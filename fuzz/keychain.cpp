// The keychain file: read or moved aside, never a crash; an item set
// afterwards reads back.
#include "FuzzSupport.h"
#include "platform/crypto/Keychain.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = pelix_fuzz::storeFile("keychain.json", data, size);
    bool saved = false;
    {
        platform::Keychain keychain(file);
        keychain.items();
        keychain.keys();
        keychain.accounts("svc");
        saved = keychain.setPasswordText("svc", "fuzz", "secret");
    }
    if (saved) pelix_fuzz::require(platform::Keychain(file).passwordText("svc", "fuzz") == "secret");
    return 0;
}

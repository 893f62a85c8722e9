// The user-defaults file as found at start: read or moved aside, and what
// is saved afterwards reads back.
#include "FuzzSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = pelix_fuzz::storeFile("com.dovra.pelix.plist", data, size);
    bool saved = false;
    {
        platform::UserDefaults defaults(file);
        defaults.dictionaryRepresentation();
        defaults.stringForKey("userTelNumber");
        defaults.integerForKey("launches");
        defaults.boolForKey("agreed");
        defaults.setObjectForKey("13812345678", "fuzz.written");
        saved = defaults.synchronize();
    }
    if (saved) {
        platform::UserDefaults reopened(file);
        pelix_fuzz::require(reopened.stringForKey("fuzz.written") == "13812345678");
    }
    return 0;
}

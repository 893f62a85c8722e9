// The cloud framework's configuration archive as found at start, after it
// deciphered: read or ignored, never a crash; a save afterwards reads back.
#include "FXCore/X/Common/CommonUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FuzzSupport.h"
#include "platform/foundation/Value.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NimbraConfig config;
    auto sealed = FXAesUtil::encryptWithRawKey(platform::Bytes(data, data + size), CommonUtils::getSafeWorkerKey());
    platform::Files::writeAtomically(config.archivePath(), sealed.data(), sealed.size());
    config.load();
    auto items = config.itemsDic();
    pelix_fuzz::require(items != nullptr);
    items->snapshot();
    config.save();
    NimbraConfig reopened;
    reopened.load();
    return 0;
}

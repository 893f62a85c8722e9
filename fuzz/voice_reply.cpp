// The voice assistant's reading of its servers' replies: the coded reply
// (scrambled, then gzip) to its XML dictionary, and the recogniser's JSON.
#include "FuzzSupport.h"
#include "VemoriSDK/ISRDataHelper.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/foundation/Value.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Bytes bytes(data, data + size);
    const std::string text(pelix_fuzz::text(data, size));
    VMFrameUtil::dictionaryFromXmlData(bytes);
    if (auto plain = VMFrameUtil::decompressData(bytes)) VMFrameUtil::dictionaryFromXmlData(*plain);
    // The stamp that keys the scrambling comes with the request; any will do.
    if (auto plain = VMFrameUtil::decodeDataAndXor(bytes, "20261227212400")) VMFrameUtil::dictionaryFromXmlData(*plain);
    ISRDataHelper::stringFromJson(text);
    ISRDataHelper::stringFromABNFJson(text);
    ISRDataHelper::stringFromAsr(text);
    return 0;
}

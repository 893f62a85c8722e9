// The contacts backup's reading of a vCard: the record it gives, written
// back to a card and read once more.
#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Utils/VCard.h"
#include "FuzzSupport.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string card(pelix_fuzz::text(data, size));
    auto contact = VCard::generateContactInfoWithStandVcard(card);
    if (!contact) return 0;
    auto again = VCard::generateContactInfoWithStandVcard(VCard::generateStandVCardStringWithContactInfo(contact));
    pelix_fuzz::require(again != nullptr);
    return 0;
}

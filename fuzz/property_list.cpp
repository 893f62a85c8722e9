// Property lists in either form: a clear error or a value that can be
// written again and read back.
#include "FuzzSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

using platform::PropertyList;

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = PropertyList::tryParse(platform::Bytes(data, data + size));
    if (!value) return 0;
    for (auto format : {PropertyList::Format::Xml, PropertyList::Format::Binary}) {
        if (!PropertyList::isPropertyList(*value)) break;
        auto written = PropertyList::serialize(*value, format);
        pelix_fuzz::require(PropertyList::tryParse(written).has_value());
    }
    return 0;
}

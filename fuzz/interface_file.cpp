// Interface files: a clear error or a view tree that lays out.
#include "FuzzSupport.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

// Parses the input as JSON, then builds and lays out its views. Only platform::Exception counts as
// a refusal; any other exception escapes and ends the run.
PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = platform::Value::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        for (const auto& view : platform::InterfaceFile::loadDocument(document, nullptr, "fuzz")) {
            // Marks the view first, so that layoutIfNeeded has work to do.
            view->setNeedsLayout();
            view->layoutIfNeeded();
        }
    } catch (const platform::Exception&) {
    }
    return 0;
}

// Web documents: what the HTML reader finds, handed to the page's script
// as JSON (the page prelude's inputs), and the addresses it names.
#include "FuzzSupport.h"
#include "platform/ui/web/WebAddress.h"
#include "platform/ui/web/WebDocument.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const charsets[] = {"", "UTF-8", "GBK", "ISO-8859-1"};
    if (size == 0) return 0;
    const std::string html(pelix_fuzz::text(data + 1, size - 1));
    auto document = platform::WebDocument::parseHTML(html, "https://127.0.0.1/page.html", charsets[data[0] % 4]);
    platform::Value page{{"title", document.title},
                         {"bodyText", document.text},
                         {"elements", document.elementsValue()}};
    auto json = page.dump(-1, ' ', false, platform::Value::error_handler_t::replace);
    pelix_fuzz::require(!platform::Value::parse(json, nullptr, false).is_discarded());
    for (const auto& script : document.scripts)
        if (script.src) platform::WebAddress::parse(*script.src);
    platform::WebAddress::parse(document.baseHref);
    platform::WebAddress::parse(html);
    return 0;
}

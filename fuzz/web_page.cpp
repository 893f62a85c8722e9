// Web pages as the web view reads them: the HTML5 reader builds the
// document, the engine styles and lays it out at the phone's width and paints
// its first screen, and the script side's operations (selectors, innerHTML,
// boxes, the element under a point) run on it with parts of the input.
#include <cairo.h>

#include "FuzzSupport.h"
#include "platform/foundation/Value.h"
#include "platform/ui/web/WebDom.h"
#include "platform/ui/web/WebScriptDom.h"
#include "platform/ui/web/layout/PageLayout.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte splits the rest: a page, then what its script would pass (a selector, a fragment).
    const std::string input(pelix_fuzz::text(data + 1, size - 1));
    const std::size_t cut = input.empty() ? 0 : data[0] % (input.size() + 1);
    const std::string page = input.substr(0, cut), extra = input.substr(cut);

    auto dom = platform::WebDom::parse(page);
    platform::PageLayout::Resources resources;  // no pictures or style sheets arrive
    platform::PageLayout layout(resources);
    auto lay = [&] {
        std::string numbered;
        dom->document()->writeForLayout(numbered);
        layout.load(numbered, 320, 568);
    };
    lay();
    platform::WebScriptDom script(dom, {[&]() -> platform::PageLayout& { lay(); return layout; }, {}, {}});
    const long document = dom->document()->id();
    for (const char* op : {"queryAll", "query"}) {
        try {
            script.call({op, document, extra});
        } catch (const std::invalid_argument&) {
        }
    }
    if (auto body = dom->body()) {
        script.call({"setInnerHTML", body->id(), extra});
        script.call({"rect", body->id()});
        script.call({"outerHTML", dom->documentElement()->id()});
    }
    for (const auto& item : layout.items()) {
        pelix_fuzz::require(item.frame.width() >= 0 && item.frame.height() >= 0);
        layout.nodeAt(item.frame.center());
        layout.frameOf(item.node);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 568);
    cairo_t* cr = cairo_create(surface);
    layout.draw(cr, platform::Rect(0, 0, 320, 568));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}

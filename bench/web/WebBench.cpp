// A 5 KB operator page read, styled, laid out at the phone's width and
// painted: the web view's way (its document, then the engine through the
// adapter) beside bare litehtml with a minimal Cairo and Pango container
// doing the same drawing.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <litehtml.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/harness/Harness.h"
#include "bench/web/BareLitehtml.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/web/WebDom.h"
#include "platform/ui/web/layout/PageLayout.h"
#include "platform/ui/web/layout/UserAgentStyle.h"

using namespace platform;

namespace {

// The operator's page: a banner, a notice, the bills of the month, a table and links.
const std::string& operatorPage() {
    // Built at the first call and kept, so later rounds on both sides read the very same bytes
    // without paying for the building.
    static const std::string page = [] {
        std::string html =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>本月账单</title><style>"
            "body{margin:0;background-color:#f4f6f9;color:#333;font-size:15px;line-height:1.5}"
            ".banner{background-color:#005eb8;color:#fff;padding:8px 12px}h1{font-size:18px;color:#005eb8;margin:12px}"
            ".card{background-color:#fff;border:1px solid #dde3ea;border-radius:6px;margin:10px 12px;padding:10px 12px}"
            ".amount{color:#e4393c;font-weight:bold}.note{color:#888;font-size:13px}"
            "table{width:100%;border-collapse:collapse}td{border-bottom:1px solid #dde3ea;padding:6px 4px}"
            "a{color:#005eb8}</style></head><body><div class=\"banner\">Dovra科斯塔尔</div><h1>本月账单</h1>";
        html += "<div class=\"card\">";
        // Twenty-four bills, from 11.50 to 34.50.
        for (int i = 1; i <= 24; ++i)
            html += "<p>第" + std::to_string(i) + "项 套餐内语音与流量费用 <span class=\"amount\">" + std::to_string(10 + i) +
                    ".50元</span></p>";
        html += "</div><div class=\"card\"><table>";
        // The year turns over after the twelfth row: i = 12 gives month 12 of 2025, i = 13 gives
        // month 1 of 2026, and the last row, 18, gives month 6.
        for (int i = 1; i <= 18; ++i)
            html += "<tr><td>" + std::to_string(2025 + i / 13) + "年" + std::to_string(1 + (i - 1) % 12) + "月</td><td>话费</td><td class=\"amount\">" + std::to_string(50 + i) +
                    ".00元</td></tr>";
        html += "</table></div><div class=\"card\"><ul>";
        for (int i = 1; i <= 14; ++i) html += "<li><a href=\"/bill/" + std::to_string(i) + ".html\">查看第" + std::to_string(i) + "月的详单</a></li>";
        html += "</ul><p class=\"note\">账单以营业系统记录为准，如有疑问请拨打客服热线10086。</p></div></body></html>";
        return html;
    }();
    return page;
}

// The parsed page, the numbered text and the layout are all made and destroyed inside the loop, so
// a round carries the full cost of a page with nothing kept from the round before.
void BM_PageLayoutDrawsTheOperatorPage(benchmark::State& state) {
    // Called ahead of the loop, so that any work of its first use stays out of the measured
    // rounds.
    RunLoop::main();
    PageLayout::Resources none;
    for (auto _ : state) {
        // As the web view takes a page off the network, asking whether it was cut short.
        bool cut = false;
        auto dom = WebDom::parse(operatorPage(), &cut);
        benchmark::DoNotOptimize(cut);
        std::string numbered;
        // The layout reads this text, written back from the parsed document, and not the page's
        // own source.
        dom->document()->writeForLayout(numbered);
        PageLayout layout(none);
        layout.load(numbered, kWidth, kHeight);
        cairo_t* cr = cairo_create(screenSurface());
        // Turns points into the surface's pixels. The scale belongs to the cairo_t, which is new
        // each round, so it does not add up over rounds.
        cairo_scale(cr, 2, 2);
        layout.draw(cr, Rect(0, 0, kWidth, kHeight));
        cairo_destroy(cr);
        // Uses a result of the layout, so that the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(layout.contentSize().height);
    }
    // Counted in UTF-8 bytes, where each Chinese character of the page takes three.
    state.counters["page_bytes"] = static_cast<double>(operatorPage().size());
}
BENCHMARK(BM_PageLayoutDrawsTheOperatorPage)->Unit(benchmark::kMillisecond);

// The container stays for all rounds, while the document is made again in each, to match the other
// side's fresh parse and layout.
void BM_BareLitehtmlDrawsTheOperatorPage(benchmark::State& state) {
    RunLoop::main();
    BareContainer container;
    for (auto _ : state) {
        auto document = litehtml::document::createFromUTF8(operatorPage().c_str(), &container, &bareContext());
        document->render(kWidth);
        cairo_t* cr = cairo_create(screenSurface());
        cairo_scale(cr, 2, 2);
        const litehtml::position clip(0, 0, kWidth, kHeight);
        // The cairo_t goes in as the integer handle that BareContainer casts back. The clip is the
        // same first screen that the other side passes to its draw.
        document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
        // Comes before cairo_destroy, so that no layout from this round's cairo_t is left for the
        // next round's text.
        container.endDraw();
        cairo_destroy(cr);
        benchmark::DoNotOptimize(document->height());
    }
}
BENCHMARK(BM_BareLitehtmlDrawsTheOperatorPage)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_PAIR(BM_PageLayoutDrawsTheOperatorPage, BM_BareLitehtmlDrawsTheOperatorPage,
                 "a 5 KB operator page read, styled, laid out at 320 points and its first screen painted",
                 "bare litehtml with a minimal Cairo and Pango container");

PELIX_BENCH_MAIN();

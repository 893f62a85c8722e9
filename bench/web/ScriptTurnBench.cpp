// One script turn on a long statement page (about 300 KB of tables): a
// script changes one line's words, one row's class, or appends a row, and
// the web view's engine lays the page out again and paints its first
// screen, beside bare litehtml laying out and painting its kept document of
// the same page again.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>
#include <string>

#include "bench/harness/Harness.h"
#include "bench/web/BareLitehtml.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/WebEngine.h"
#include "platform/ui/web/WebView.h"
#include "platform/ui/web/layout/PageLayout.h"

namespace {

// A year's statement: twelve months of records, and a clock line at the top.
const std::string& statementPage() {
    static const std::string page = [] {
        std::string html =
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>body{margin:0;font-size:14px;color:#333}"
            "h1{font-size:18px;color:#005eb8;margin:8px}table{width:100%;border-collapse:collapse}"
            "td{border-bottom:1px solid #dde3ea;padding:4px 2px}.amount{color:#e4393c}</style></head><body>"
            "<h1>年度账单</h1><p>更新时间 <span id=\"clock\">00:00:00</span></p>";
        for (int month = 1; html.size() < 300 * 1024; ++month) {
            html += "<h2>" + std::to_string(1 + (month - 1) % 12) + "月</h2><table>";
            for (int i = 1; i <= 40; ++i)
                html += "<tr><td>" + std::to_string(month) + "-" + std::to_string(i) + "</td><td>本地通话 主叫 " +
                        std::to_string(i % 7 + 1) + "分钟</td><td class=\"amount\">" + std::to_string(i % 9) + ".20元</td></tr>";
            html += "</table>";
        }
        return html + "</body></html>";
    }();
    return page;
}

void paintFirstScreen(const std::function<void(cairo_t*)>& paint) {
    cairo_t* cr = cairo_create(screenSurface());
    cairo_scale(cr, 2, 2);
    paint(cr);
    cairo_destroy(cr);
}

// Each turn runs the script made for its count, then lays out and paints.
void scriptTurns(benchmark::State& state, const std::function<std::string(long)>& script) {
    auto engine = WebEngine::create();
    engine->loadHTMLStringBaseURL(statementPage(), "https://portal.example/statement.html");
    while (engine->isLoading()) RunLoop::main().runFor(std::chrono::milliseconds(5));
    engine->layout(kWidth, kHeight);
    const auto read = engine->layout(kWidth, kHeight).pagesRead();
    long tick = 0;
    for (auto _ : state) {
        engine->stringByEvaluatingJavaScriptFromString(script(++tick));
        PageLayout& layout = engine->layout(kWidth, kHeight);
        paintFirstScreen([&](cairo_t* cr) { layout.draw(cr, Rect(0, 0, kWidth, kHeight)); });
        benchmark::DoNotOptimize(layout.contentSize().height);
    }
    state.counters["page_bytes"] = static_cast<double>(statementPage().size());
    state.counters["pages_read"] = static_cast<double>(engine->layout(kWidth, kHeight).pagesRead() - read);
}

void BM_ScriptTurnOnAStatementPage(benchmark::State& state) {
    scriptTurns(state, [](long tick) { return "document.getElementById('clock').textContent = '00:00:" + std::to_string(tick % 60) + "'"; });
}
BENCHMARK(BM_ScriptTurnOnAStatementPage)->Unit(benchmark::kMillisecond);

// A row of the first screen marked and unmarked, as a tap on a record would.
void BM_ClassChangeOnAStatementPage(benchmark::State& state) {
    scriptTurns(state, [](long tick) {
        return std::string("document.querySelector('table tr').className = '") + (tick % 2 ? "amount" : "") + "'";
    });
}
BENCHMARK(BM_ClassChangeOnAStatementPage)->Unit(benchmark::kMillisecond);

// A record appended to the first month's table, as a live list grows.
void BM_AppendedRowOnAStatementPage(benchmark::State& state) {
    scriptTurns(state, [](long tick) {
        return "var r = document.createElement('tr'); r.innerHTML = '<td>新-" + std::to_string(tick) +
               "</td><td>本地通话 主叫 1分钟</td><td class=\"amount\">0.20元</td>';"
               "document.querySelector('table tbody').appendChild(r)";
    });
}
BENCHMARK(BM_AppendedRowOnAStatementPage)->Unit(benchmark::kMillisecond);

void BM_BareLitehtmlRendersItsKeptStatementPage(benchmark::State& state) {
    BareContainer container;
    auto document = litehtml::document::createFromUTF8(statementPage().c_str(), &container, &bareContext());
    for (auto _ : state) {
        document->render(kWidth);
        paintFirstScreen([&](cairo_t* cr) {
            const litehtml::position clip(0, 0, kWidth, kHeight);
            document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
            container.endDraw();
        });
        benchmark::DoNotOptimize(document->height());
    }
}
BENCHMARK(BM_BareLitehtmlRendersItsKeptStatementPage)->Unit(benchmark::kMillisecond);

double processSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// A page left open with a clock that ticks every second, shown in a window
// of the phone: the share of a core the whole process spends on it.
void BM_IdlePageWithAOneSecondClock(benchmark::State& state) {
    auto window = std::make_shared<Window>(Rect(0, 0, kWidth, kHeight));
    window->makeKeyAndVisible();
    auto view = std::make_shared<WebView>(window->bounds());
    window->addSubview(view);
    std::string page = "<h1>话费余额</h1><p>更新时间 <span id=clock>00:00:00</span></p>";
    for (int i = 0; i < 40; ++i) page += "<p>第" + std::to_string(i) + "项 套餐内语音与流量费用 <b>10.50元</b></p>";
    page += "<script>var n = 0; setInterval(function () { document.getElementById('clock').textContent = '00:00:' + (++n % 60); }, 1000);</script>";
    view->loadHTMLStringBaseURL(page, "https://portal.example/");
    RunLoop::main().runFor(std::chrono::seconds(2));
    double share = 0;
    for (auto _ : state) {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = processSeconds();
        RunLoop::main().runFor(std::chrono::seconds(10));
        share = (processSeconds() - cpu) / std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    state.counters["core_share"] = share;
    state.counters["ticks"] = std::stod("0" + view->stringByEvaluatingJavaScriptFromString("n"));
    state.counters["layouts"] = static_cast<double>(view->engine()->layoutCount());
    view->removeFromSuperview();
}
BENCHMARK(BM_IdlePageWithAOneSecondClock)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

PELIX_BENCH_PAIR(BM_ScriptTurnOnAStatementPage, BM_BareLitehtmlRendersItsKeptStatementPage,
                 "one script turn on a 300 KB statement page: a line's words changed, the page laid out again and its first screen painted",
                 "bare litehtml laying out and painting its kept document of the page again");

PELIX_BENCH_PAIR(BM_ClassChangeOnAStatementPage, BM_BareLitehtmlRendersItsKeptStatementPage,
                 "one script turn on a 300 KB statement page: a row's class changed, the page laid out again and its first screen painted",
                 "bare litehtml laying out and painting its kept document of the page again");
PELIX_BENCH_PAIR(BM_AppendedRowOnAStatementPage, BM_BareLitehtmlRendersItsKeptStatementPage,
                 "one script turn on a 300 KB statement page: a row appended to a table, the page laid out again and its first screen painted",
                 "bare litehtml laying out and painting its kept document of the page again");

PELIX_BENCH_MAIN();

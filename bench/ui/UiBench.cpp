// The screens' costs: laying out and rendering a screen of 200 views to PNG,
// and scrolling a 10,000-row table from top to bottom (the counter "cells"
// is how many cell objects the table ever made: what shows plus a few).
#include <benchmark/benchmark.h>

#include "bench/harness/Harness.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// 50 rows of a label, a button, an image and a coloured box: 200 views.
std::shared_ptr<View> makeScreen() {
    auto root = std::make_shared<View>(Screen::mainScreen().bounds());
    root->setBackgroundColor(Color::white());
    // One image is shared by all 50 image views of the screen, so each built screen pays for
    // making it once.
    auto img = Image::imageWithColor(Color::rgb(0, 145, 234), {20, 20}, 2);
    for (int i = 0; i < 50; ++i) {
        // The rows stand in two columns of 25. Row 24 ends the first column at y = 4 + 24 * 22 =
        // 532, and row 25 opens the second at x = 160, y = 4.
        double y = 4 + (i % 25) * 22, x = i < 25 ? 0 : 160;
        auto label = std::make_shared<Label>(Rect{x + 4, y, 70, 20});
        label->setText("第" + std::to_string(i) + "项 余额");
        label->setFont(Font::systemFontOfSize(12));
        auto button = std::make_shared<Button>(Rect{x + 76, y, 40, 20});
        button->setTitleForState("查看");
        button->setBackgroundColor(Color::rgb(0, 145, 234));
        button->layer()->setCornerRadius(4);
        auto image = std::make_shared<ImageView>(Rect{x + 118, y, 20, 20});
        image->setImage(img);
        auto box = std::make_shared<View>(Rect{x + 140, y + 5, 10, 10});
        box->setBackgroundColor(Color::rgb(255, 59, 48));
        box->layer()->setCornerRadius(5);
        // The list's type is spelled out because the four pointers have different types, from
        // which a bare braced list could not deduce one.
        for (auto& v : std::initializer_list<std::shared_ptr<View>>{label, button, image, box}) root->addSubview(v);
    }
    return root;
}

// The tree is built inside the timed loop, so each iteration includes making the views and renders
// ones never drawn before.
void BM_LayoutAndRender200ViewsToPng(benchmark::State& state) {
    RunLoop::main();
    for (auto _ : state) {
        auto screen = makeScreen();
        Bytes png = Renderer::pngOfView(*screen);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_LayoutAndRender200ViewsToPng)->Unit(benchmark::kMillisecond);

// The counterpart of the fresh-screen case: one tree is kept for the whole run, and its first
// render happens before the timing starts.
void BM_RerenderUnchangedScreen(benchmark::State& state) {
    RunLoop::main();
    auto screen = makeScreen();
    Renderer::imageOfView(*screen);
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::imageOfView(*screen).get());
}
BENCHMARK(BM_RerenderUnchangedScreen)->Unit(benchmark::kMillisecond);

class TenThousandRows : public TableViewDataSource {
public:
    long tableViewNumberOfRowsInSection(TableView&, long) override { return 10000; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& p) override {
        // A reused cell still carries its former row's state, so both labels are set on every
        // call. The identifier must be the same in the look-up and in the new cell, or cells would
        // not be found again and the "cells" counter would grow with the rows scrolled.
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        cell->textLabel()->setText("第 " + std::to_string(p.row) + " 行");
        cell->detailTextLabel()->setText("详情");
        return cell;
    }
};

void BM_ScrollTenThousandRowTable(benchmark::State& state) {
    RunLoop::main();
    auto rows = std::make_shared<TenThousandRows>();
    std::size_t cells = 0;
    for (auto _ : state) {
        auto table = std::make_shared<TableView>(Rect{0, 0, 320, 568});
        table->setDataSource(rows);
        table->layoutIfNeeded();
        double end = table->maximumContentOffset().y;
        // Steps of 200 in a view 568 high overlap by 368, so no row is jumped over. The loop stops
        // short of the end: with an end of 1,000 the last step is 800, and the extra move after
        // the loop reaches 1,000.
        for (double y = 0; y < end; y += 200) {
            table->setContentOffset({0, y});
            table->layoutIfNeeded();
        }
        table->setContentOffset({0, end});
        table->layoutIfNeeded();
        cells = table->cellsCreated();
    }
    // This is the count of the last iteration's table, not a sum, since every iteration starts
    // with a new table.
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_ScrollTenThousandRowTable)->Unit(benchmark::kMillisecond);

}  // namespace

PELIX_BENCH_MAIN();

// Row heights of 1,000 chat lines of the video detail panel against Pango
// measuring the same texts in the application's font and the same width: the panel's part on
// top of the text measuring itself.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "bench/harness/Harness.h"
#include "TelvixLibrary/chat/STBubbleMessage.h"
#include "TelvixLibrary/detail/VideoDetailViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/kit/ChatBubbleCell.h"

namespace {

std::vector<std::shared_ptr<STBubbleMessage>> lines() {
    std::vector<std::shared_ptr<STBubbleMessage>> out;
    auto avatar = platform::Image::imageWithColor(platform::Color::white(), platform::Size{10, 10});
    for (int i = 0; i < 1000; ++i) {
        std::string text = "第" + std::to_string(i) + "条 这部电影真好看";
        for (int k = 0; k < i % 7; ++k) text += "，演员的表演很自然 great acting";
        out.push_back(STBubbleMessage::messageWithStringFromImageType(text, "1380000" + std::to_string(i), avatar, i % 2));
    }
    return out;
}

void BM_ChatRowHeights1000(benchmark::State& state) {
    const auto all = lines();
    for (auto _ : state) {
        double total = 0;
        for (const auto& line : all) total += VideoDetailViewController::chatRowHeight(*line, 360, 50);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ChatRowHeights1000)->Unit(benchmark::kMillisecond);

void BM_PangoMeasures1000(benchmark::State& state) {
    const auto all = lines();
    PangoContext* context = platform::TextLayout::measuringContext();
    // The font the panel measures with, as the application names it to Pango.
    PangoFontDescription* font =
        pango_font_description_from_string(platform::Font::systemFontOfSize(14).pangoDescription().c_str());
    const int width = int(platform::ChatBubbleCell::textWidth(360, 50, true) * PANGO_SCALE);
    for (auto _ : state) {
        int total = 0;
        for (const auto& line : all) {
            PangoLayout* layout = pango_layout_new(context);
            pango_layout_set_font_description(layout, font);
            pango_layout_set_width(layout, width);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_text(layout, line->message().c_str(), -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            total += h;
            g_object_unref(layout);
        }
        benchmark::DoNotOptimize(total);
    }
    pango_font_description_free(font);
}
BENCHMARK(BM_PangoMeasures1000)->Unit(benchmark::kMillisecond);

}  // namespace
PELIX_BENCH_PAIR(BM_ChatRowHeights1000, BM_PangoMeasures1000, "row heights of 1,000 chat lines", "Pango measuring the same texts in the same font");
PELIX_BENCH_MAIN();

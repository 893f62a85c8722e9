// One screenshot capture of the simulated phone (320 x 568 points at scale
// 2) to PNG, as the plug-in's feedback prompt takes it, against Cairo and
// libpng drawing a surface of the same size with similar content and
// encoding it.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <png.h>

#include <memory>
#include <vector>

#include "bench/harness/Harness.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {

// The rows are 36 points high and start 40 apart, which leaves gaps of 4: the first covers 70 to
// 106, the last 510 to 546, inside the screen's 568.
struct Screen {
    std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
    std::shared_ptr<RuvexBaseViewController> page = std::make_shared<RuvexBaseViewController>();
    Screen() {
        window->makeKeyAndVisible();
        window->setRootViewController(std::make_shared<platform::NavigationController>(page));
        for (int i = 0; i < 12; ++i) {
            auto row = std::make_shared<platform::Label>(platform::Rect{15, 70.0 + 40 * i, 290, 36});
            row->setText("招商银行储蓄卡(尾号6222) 付款 " + std::to_string(i));
            row->setBackgroundColor(platform::Color::white());
            page->view()->addSubview(row);
        }
    }
};

void BM_ScreenshotCapture(benchmark::State& state) {
    // Built once, outside the loop, so only the capture is timed. The capture is a static call
    // that is handed neither window nor page, so the screen has to outlive the loop.
    Screen screen;
    for (auto _ : state) benchmark::DoNotOptimize(RuvexBaseViewController::dataWithScreenshotInPNGFormat());
}
BENCHMARK(BM_ScreenshotCapture)->Unit(benchmark::kMillisecond);

// Libpng calls this with each piece of the encoded file, which need not match a row of the
// picture. The io pointer is the vector given to png_set_write_fn, and the pieces are appended in
// order.
void writeRow(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void BM_CairoAndLibpng(benchmark::State& state) {
    // 320 x 568 points at scale 2.
    const int w = 640, h = 1136;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        // From here on coordinates are in points: the bar at 20 to 64 covers pixel rows 40 to 128.
        cairo_scale(cr, 2, 2);
        cairo_set_source_rgb(cr, 0.9725, 0.9725, 0.9725);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0.52, 0.81);
        cairo_rectangle(cr, 0, 20, 320, 44);
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, 15, 70.0 + 40 * i, 290, 36);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            // Text is placed by its baseline, here 22 points below the top of its row and 5 in
            // from its left edge.
            cairo_move_to(cr, 20, 92.0 + 40 * i);
            cairo_set_font_size(cr, 17);
            cairo_show_text(cr, "Bank card 6222 pay");
        }
        // Cairo may still hold drawing back; the flush must come before the pixels are read
        // directly.
        cairo_surface_flush(surface);
        std::vector<unsigned char> out;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(png, &out, writeRow, nullptr);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // ARGB32 pixels are native 32-bit words, so on a little-endian machine their bytes lie as
        // B, G, R, A, and without this red and blue would change places. Cairo's colours are
        // premultiplied by alpha, which makes no difference here because the first paint leaves
        // every pixel opaque.
        png_set_bgr(png);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Rows are found by Cairo's stride, which it may pad beyond the width's 4 bytes a pixel.
        for (int y = 0; y < h; ++y) png_write_row(png, data + y * stride);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        benchmark::DoNotOptimize(out.data());
        cairo_destroy(cr);
        // The surface owns the pixels that data points to, so it goes only after the last row is
        // written.
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BM_CairoAndLibpng)->Unit(benchmark::kMillisecond);

}  // namespace

// With no measure named, this pair compares CPU time.
PELIX_BENCH_PAIR(BM_ScreenshotCapture, BM_CairoAndLibpng, "a screenshot of the phone (640 x 1136 pixels) to PNG", "Cairo and libpng");
PELIX_BENCH_MAIN();

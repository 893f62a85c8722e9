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
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/web/WebDom.h"
#include "platform/ui/web/layout/PageLayout.h"
#include "platform/ui/web/layout/UserAgentStyle.h"

using namespace platform;

namespace {

constexpr int kWidth = 320, kHeight = 568;

// The operator's page: a banner, a notice, the bills of the month, a table and links.
const std::string& operatorPage() {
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
        for (int i = 1; i <= 24; ++i)
            html += "<p>第" + std::to_string(i) + "项 套餐内语音与流量费用 <span class=\"amount\">" + std::to_string(10 + i) +
                    ".50元</span></p>";
        html += "</div><div class=\"card\"><table>";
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

// ---- the bare side: litehtml with the least a Cairo and Pango container needs ----

struct BareFont {
    PangoFontDescription* description;
    PangoLayout* layout;
};

class BareContainer : public litehtml::document_container {
public:
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style italic, unsigned int,
                                   litehtml::font_metrics* fm) override {
        auto* f = new BareFont{pango_font_description_from_string(Font::systemFontOfSize(size).pangoDescription().c_str()), nullptr};
        pango_font_description_set_absolute_size(f->description, size * PANGO_SCALE);
        pango_font_description_set_weight(f->description, static_cast<PangoWeight>(weight));
        pango_font_description_set_style(f->description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        f->layout = pango_layout_new(TextLayout::measuringContext());
        pango_layout_set_font_description(f->layout, f->description);
        PangoFontMetrics* m = pango_context_get_metrics(TextLayout::measuringContext(), f->description, nullptr);
        fm->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
        fm->descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
        fm->height = fm->ascent + fm->descent;
        fm->x_height = fm->ascent / 2;
        pango_font_metrics_unref(m);
        return reinterpret_cast<litehtml::uint_ptr>(f);
    }
    void delete_font(litehtml::uint_ptr h) override {
        auto* f = reinterpret_cast<BareFont*>(h);
        g_object_unref(f->layout);
        pango_font_description_free(f->description);
        delete f;
    }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr h) override {
        auto* f = reinterpret_cast<BareFont*>(h);
        pango_layout_set_text(f->layout, text, -1);
        int w = 0, height = 0;
        pango_layout_get_size(f->layout, &w, &height);
        return static_cast<int>(std::lround(w / double(PANGO_SCALE)));
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr h, litehtml::web_color c,
                   const litehtml::position& pos) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto* f = reinterpret_cast<BareFont*>(h);
        if (!layout_) layout_ = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout_, f->description);
        pango_layout_set_text(layout_, text, -1);
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        cairo_move_to(cr, pos.x, pos.y);
        pango_cairo_show_layout(cr, layout_);
    }
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_arc(cr, m.pos.x + m.pos.width / 2.0, m.pos.y + m.pos.height / 2.0, m.pos.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override { sz.width = sz.height = 0; }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        if (!bg.color.alpha) return;
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_set_source_rgba(cr, bg.color.red / 255.0, bg.color.green / 255.0, bg.color.blue / 255.0, bg.color.alpha / 255.0);
        cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        cairo_fill(cr);
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto side = [&](const litehtml::border& s, double x, double y, double w, double h) {
            if (s.width <= 0 || s.style == litehtml::border_style_none) return;
            cairo_set_source_rgba(cr, s.color.red / 255.0, s.color.green / 255.0, s.color.blue / 255.0, s.color.alpha / 255.0);
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
        };
        side(b.top, p.x, p.y, p.width, b.top.width);
        side(b.bottom, p.x, p.bottom() - b.bottom.width, p.width, b.bottom.width);
        side(b.left, p.x, p.y, b.left.width, p.height);
        side(b.right, p.right() - b.right.width, p.y, b.right.width, p.height);
    }
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, kWidth, kHeight); }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = kWidth;
        media.height = media.device_height = kHeight;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }
    void endDraw() {
        if (layout_) g_object_unref(layout_);
        layout_ = nullptr;
    }

private:
    PangoLayout* layout_ = nullptr;
};

litehtml::context& bareContext() {
    static litehtml::context* c = [] {
        auto* context = new litehtml::context();
        context->load_master_stylesheet(userAgentStyleSheet());
        return context;
    }();
    return *c;
}

// The visible screen of the page, at the phone's scale.
cairo_surface_t* screenSurface() {
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * 2, kHeight * 2);
    return s;
}

void BM_PageLayoutDrawsTheOperatorPage(benchmark::State& state) {
    RunLoop::main();
    PageLayout::Resources none;
    for (auto _ : state) {
        // As the web view takes a page off the network, asking whether it was cut short.
        bool cut = false;
        auto dom = WebDom::parse(operatorPage(), &cut);
        benchmark::DoNotOptimize(cut);
        std::string numbered;
        dom->document()->writeForLayout(numbered);
        PageLayout layout(none);
        layout.load(numbered, kWidth, kHeight);
        cairo_t* cr = cairo_create(screenSurface());
        cairo_scale(cr, 2, 2);
        layout.draw(cr, Rect(0, 0, kWidth, kHeight));
        cairo_destroy(cr);
        benchmark::DoNotOptimize(layout.contentSize().height);
    }
    state.counters["page_bytes"] = static_cast<double>(operatorPage().size());
}
BENCHMARK(BM_PageLayoutDrawsTheOperatorPage)->Unit(benchmark::kMillisecond);

void BM_BareLitehtmlDrawsTheOperatorPage(benchmark::State& state) {
    RunLoop::main();
    BareContainer container;
    for (auto _ : state) {
        auto document = litehtml::document::createFromUTF8(operatorPage().c_str(), &container, &bareContext());
        document->render(kWidth);
        cairo_t* cr = cairo_create(screenSurface());
        cairo_scale(cr, 2, 2);
        const litehtml::position clip(0, 0, kWidth, kHeight);
        document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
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

/*
 * Gives litehtml a container that measures text with Pango and paints with Cairo, together with
 * one parsed style sheet context and one drawing surface that the benchmarks share. While a
 * document is made and laid out, litehtml takes font handles from create_font and measures with
 * them through text_width. While it draws, the cairo_t travels as the hdc argument and is cast
 * back in the drawing methods. Text drawing keeps a layout of its own between calls, so a caller
 * ends a draw with endDraw before it destroys the cairo_t.
 */
#pragma once
// Bare litehtml with the least a Cairo and Pango container needs: the raw
// side of the web view's benchmarks.
#include <cairo.h>
#include <litehtml.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/web/layout/UserAgentStyle.h"

namespace {

using namespace platform;

// The screen in points. Painting happens at twice this scale, so screenSurface is 640 by 1136
// pixels.
constexpr int kWidth = 320, kHeight = 568;

// What a font handle points at. It owns both members from create_font until delete_font gives them
// back. The layout serves measuring alone; draw_text borrows just the description.
struct BareFont {
    PangoFontDescription* description;
    PangoLayout* layout;
};

class BareContainer : public litehtml::document_container {
public:
    // The family name and the decoration flags are ignored: whatever the page asks for, the system
    // font comes back in the wanted size, weight and slant. The result is a BareFont pointer in
    // the guise of an integer.
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style italic, unsigned int,
                                   litehtml::font_metrics* fm) override {
        auto* f = new BareFont{pango_font_description_from_string(Font::systemFontOfSize(size).pangoDescription().c_str()), nullptr};
        // An absolute size is in device units and not in points, so no screen resolution is
        // multiplied in: 16 becomes 16 * 1024 = 16384 Pango units.
        pango_font_description_set_absolute_size(f->description, size * PANGO_SCALE);
        // CSS weights and PangoWeight use the same numbers (400 normal, 700 bold), so a cast is
        // enough.
        pango_font_description_set_weight(f->description, static_cast<PangoWeight>(weight));
        pango_font_description_set_style(f->description, italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        f->layout = pango_layout_new(TextLayout::measuringContext());
        pango_layout_set_font_description(f->layout, f->description);
        PangoFontMetrics* m = pango_context_get_metrics(TextLayout::measuringContext(), f->description, nullptr);
        // Rounded up to whole pixels, so that no part of a line is lost to the fraction. The
        // height is the sum of the rounded values: 14.3 up and 3.6 down become 15 and 4, a height
        // of 19.
        fm->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(m) / double(PANGO_SCALE)));
        fm->descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(m) / double(PANGO_SCALE)));
        fm->height = fm->ascent + fm->descent;
        // An estimate, not measured from the font: an ascent of 15 gives 7.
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
    // Measures on the font's own layout, so no layout is made for each piece of text. The width is
    // rounded to the nearest pixel: 15872 units are 15.5 pixels and count as 16.
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr h) override {
        auto* f = reinterpret_cast<BareFont*>(h);
        pango_layout_set_text(f->layout, text, -1);
        int w = 0, height = 0;
        pango_layout_get_size(f->layout, &w, &height);
        return static_cast<int>(std::lround(w / double(PANGO_SCALE)));
    }
    // Pango puts the layout's top left corner at the current point, so pos goes in as it is, with
    // no ascent added to reach the baseline.
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr h, litehtml::web_color c,
                   const litehtml::position& pos) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        auto* f = reinterpret_cast<BareFont*>(h);
        // Made at the first text of a draw and used for the rest of it. All fonts share it, which
        // is why the description is set again at each call.
        if (!layout_) layout_ = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout_, f->description);
        pango_layout_set_text(layout_, text, -1);
        cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
        cairo_move_to(cr, pos.x, pos.y);
        pango_cairo_show_layout(cr, layout_);
    }
    // Multiplies before dividing, as 96 / 72 alone would be 1 in whole numbers: 12 pt gives 16 px,
    // 10 pt gives 13.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    // Whatever marker the list asks for, a filled disc is drawn, as wide as the marker's box.
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_arc(cr, m.pos.x + m.pos.width / 2.0, m.pos.y + m.pos.height / 2.0, m.pos.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    // With no image loaded, each one reports a size of nothing.
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override { sz.width = sz.height = 0; }
    // Paints the plain colour over clip_box; background images and rounded corners are left out. A
    // fully transparent colour returns before Cairo is touched.
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        if (!bg.color.alpha) return;
        auto* cr = reinterpret_cast<cairo_t*>(hdc);
        cairo_set_source_rgba(cr, bg.color.red / 255.0, bg.color.green / 255.0, bg.color.blue / 255.0, bg.color.alpha / 255.0);
        cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        cairo_fill(cr);
    }
    // Each side is a filled rectangle, whatever its line style, and corner radii are ignored. Left
    // and right are painted last over the full height, so they win the corners. A right border of
    // 1 on a box at x 10, 100 wide, starts at 109.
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
    // Clipping is not done, so content that overflows its box is painted whole.
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, kWidth, kHeight); }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null leaves litehtml to make its own element for the tag.
        return nullptr;
    }
    // Viewport and device sizes are the same, so a media query on either gets the same answer. The
    // resolution agrees with the 96 in pt_to_px.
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
    // Drops the layout made from this draw's cairo_t, so that the next draw makes one from its
    // own. Does nothing when no text was drawn.
    void endDraw() {
        if (layout_) g_object_unref(layout_);
        layout_ = nullptr;
    }

private:
    PangoLayout* layout_ = nullptr;
};

// The style sheet is parsed at the first call alone and serves the documents made after it. The
// context is never deleted, so it outlives them.
inline litehtml::context& bareContext() {
    static litehtml::context* c = [] {
        auto* context = new litehtml::context();
        context->load_master_stylesheet(userAgentStyleSheet());
        return context;
    }();
    return *c;
}

// The visible screen of the page, at the phone's scale.
inline cairo_surface_t* screenSurface() {
    // One surface for the life of the program. Nothing clears it between paints: a new paint lands
    // on the old one.
    static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * 2, kHeight * 2);
    return s;
}

}  // namespace

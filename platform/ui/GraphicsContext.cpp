/*
 * Draws shapes, gradients, pictures and text through Cairo. Transform, clip, line style and the
 * path under construction live in Cairo's own state, while fill, stroke, alpha and shadow are
 * members applied at the moment of painting. Filling and stroking go from the current path through
 * withShadow, which may paint twice, to setSource. A living context is listed per thread, the
 * latest being the current one; those opened by beginImageContextWithOptions are also owned by a
 * second per-thread stack until endImageContext.
 */
#include "platform/ui/GraphicsContext.h"

#include <cmath>
#include <functional>

#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace platform {
namespace {
// Each thread's own: a stand-in draws its pictures on its server's threads
// while the main thread draws the screen.
std::vector<std::unique_ptr<GraphicsContext>>& imageStack() {
    // Owns the contexts opened by beginImageContextWithOptions, so popping one destroys it.
    thread_local std::vector<std::unique_ptr<GraphicsContext>> stack;
    return stack;
}
std::vector<GraphicsContext*>& currentStack() {
    // Plain pointers, owning nothing: the constructors add to it and the destructor removes,
    // whatever kind of context it is.
    thread_local std::vector<GraphicsContext*> stack;
    return stack;
}

// Hands back the pattern it was given, so that creation and stops fit in one expression. A colour
// without a location of its own gets the even spread: three colours with locations {0.2} land at
// 0.2, 0.5 and 1.
cairo_pattern_t* gradientStops(cairo_pattern_t* p, const Gradient& g) {
    std::size_t n = g.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A single colour sits at 0; without the n > 1 test it would be 0/0.
        double loc = i < g.locations.size() ? g.locations[i] : (n > 1 ? double(i) / double(n - 1) : 0);
        const Color& c = g.colors[i];
        cairo_pattern_add_color_stop_rgba(p, loc, c.red, c.green, c.blue, c.alpha);
    }
    return p;
}
}  // namespace

// The extra reference is what the destructor gives back, so the caller's own stays untouched. With
// owned_ left null, makeImage and takeImage yield null here.
GraphicsContext::GraphicsContext(cairo_t* cr) : cr_(cr) {
    cairo_reference(cr_);
    currentStack().push_back(this);
}

// Takes over the caller's reference to the surface. The scale goes into the transform, so callers
// draw in points: at scale 2 a rectangle 10 wide covers 20 pixels.
GraphicsContext::GraphicsContext(cairo_surface_t* owned, double scale)
    : cr_(cairo_create(owned)), owned_(owned), scale_(scale) {
    cairo_scale(cr_, scale, scale);
    currentStack().push_back(this);
}

GraphicsContext::~GraphicsContext() {
    auto& cur = currentStack();
    // Erased by value, not popped, because contexts need not die in the reverse order of their
    // making. The list is the calling thread's, so a context has to be destroyed on the thread
    // that made it, or its pointer stays behind there.
    std::erase(cur, this);
    cairo_destroy(cr_);
    if (owned_) cairo_surface_destroy(owned_);
}

std::unique_ptr<GraphicsContext> GraphicsContext::makeBitmap(Size size, double scale, bool opaque) {
    if (scale <= 0) scale = Screen::mainScreen().scale();
    // Rounded up so that a partial pixel still has room: 10.2 points at scale 2 is 20.4, so 21
    // pixels. An empty size gives one pixel.
    int w = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    auto* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
    // The constructor is private, which make_unique could not reach.
    return std::unique_ptr<GraphicsContext>(new GraphicsContext(s, scale));
}

// Copies the pixels, so drawing that goes on afterwards does not change the image. The new Image
// takes over the copy's reference.
ImagePtr GraphicsContext::makeImage() const {
    if (!owned_) return nullptr;
    cairo_surface_flush(owned_);
    int w = cairo_image_surface_get_width(owned_), h = cairo_image_surface_get_height(owned_);
    auto* copy = cairo_image_surface_create(cairo_image_surface_get_format(owned_), w, h);
    cairo_t* c = cairo_create(copy);
    cairo_set_source_surface(c, owned_, 0, 0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    return std::make_shared<Image>(copy, scale_);
}

ImagePtr GraphicsContext::takeImage() {
    if (!owned_) return nullptr;
    cairo_surface_flush(owned_);
    // The added reference belongs to the image; the context still drops its own when destroyed.
    return std::make_shared<Image>(cairo_surface_reference(owned_), scale_);
}

void GraphicsContext::beginImageContextWithOptions(Size size, bool opaque, double scale) {
    // Making the context also puts it on the current list, so it is the current one from here on.
    imageStack().push_back(makeBitmap(size, scale, opaque));
}

GraphicsContext* GraphicsContext::currentContext() {
    auto& cur = currentStack();
    return cur.empty() ? nullptr : cur.back();
}

// Reads the top of the image stack, not currentContext: a context made since on some other cairo_t
// does not alter the answer.
ImagePtr GraphicsContext::imageFromCurrentImageContext() {
    auto& st = imageStack();
    return st.empty() ? nullptr : st.back()->makeImage();
}

void GraphicsContext::endImageContext() {
    auto& st = imageStack();
    // Destroying the context takes it off the current list too. A call without a matching begin
    // does nothing.
    if (!st.empty()) st.pop_back();
}

void GraphicsContext::saveGState() { cairo_save(cr_); }
void GraphicsContext::restoreGState() { cairo_restore(cr_); }
void GraphicsContext::translateCTM(double x, double y) { cairo_translate(cr_, x, y); }
void GraphicsContext::scaleCTM(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void GraphicsContext::rotateCTM(double r) { cairo_rotate(cr_, r); }
void GraphicsContext::concatCTM(const AffineTransform& t) {
    // Cairo's matrix holds xx, yx, xy, yy, x0, y0, which is this same order: with a=0, b=1, c=-1,
    // d=0 the point (1, 0) goes to (0, 1).
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(cr_, &m);
}

void GraphicsContext::setLineCap(LineCap cap) {
    cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                            : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                     : CAIRO_LINE_CAP_BUTT);
}
void GraphicsContext::setLineJoin(LineJoin j) {
    cairo_set_line_join(cr_, j == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                             : j == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                    : CAIRO_LINE_JOIN_MITER);
}
void GraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
    // An empty list passes a count of 0, which turns dashing off.
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
}
void GraphicsContext::setShadow(Size offset, double blur, const Color& color) {
    shadow_.offset = offset, shadow_.blur = blur, shadow_.color = color;
}

// The context's alpha multiplies the colour's: 0.5 at alpha 0.5 paints at 0.25.
void GraphicsContext::setSource(const Color& c) { cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha * alpha_); }

// Runs paint twice when a shadow colour is set, so paint must be repeatable and must read fill_
// and stroke_ while it runs, not beforehand.
void GraphicsContext::withShadow(const std::function<void()>& paint) {
    if (!shadow_.color.isClear()) {
        // Cairo has no blur: the shadow is the shape offset in the shadow colour.
        cairo_save(cr_);
        cairo_translate(cr_, shadow_.offset.width, shadow_.offset.height);
        Color keepFill = fill_, keepStroke = stroke_;
        fill_ = stroke_ = shadow_.color;
        paint();
        fill_ = keepFill, stroke_ = keepStroke;
        cairo_restore(cr_);
    }
    paint();
}

void GraphicsContext::addArc(double x, double y, double radius, double start, double end, int clockwise) {
    // The negative arc runs through falling angles: from 0 to a quarter turn it sweeps three
    // quarters of the circle the other way.
    if (clockwise) cairo_arc_negative(cr_, x, y, radius, start, end);
    else cairo_arc(cr_, x, y, radius, start, end);
}

void GraphicsContext::addEllipseInRect(const Rect& r) { BezierPath::bezierPathWithOvalInRect(r).addTo(cr_); }

void GraphicsContext::fillPath(bool evenOdd) {
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Cairo fixes path points when they are added and uses the path up in filling. The copy is in
    // user coordinates, so adding it again under the shadow's translation moves it, and the second
    // pass still has a shape to fill.
    cairo_path_t* path = cairo_copy_path(cr_);
    withShadow([&] {
        cairo_new_path(cr_);
        cairo_append_path(cr_, path);
        setSource(fill_);
        cairo_fill(cr_);
    });
    cairo_path_destroy(path);
}

void GraphicsContext::strokePath() {
    cairo_path_t* path = cairo_copy_path(cr_);
    withShadow([&] {
        cairo_new_path(cr_);
        cairo_append_path(cr_, path);
        setSource(stroke_);
        cairo_stroke(cr_);
    });
    cairo_path_destroy(path);
}

void GraphicsContext::fillAndStrokePath(bool evenOdd) {
    cairo_path_t* path = cairo_copy_path(cr_);
    fillPath(evenOdd);
    // fillPath has used the path up, so it is put back for the stroke, which then lies over the
    // fill's edge.
    cairo_append_path(cr_, path);
    strokePath();
    cairo_path_destroy(path);
}

void GraphicsContext::fillRect(const Rect& r) {
    // Drops any path being built, which would otherwise be filled along with the rectangle.
    cairo_new_path(cr_);
    addRect(r);
    fillPath();
}
void GraphicsContext::strokeRect(const Rect& r) {
    cairo_new_path(cr_);
    addRect(r);
    strokePath();
}
void GraphicsContext::clearRect(const Rect& r) {
    cairo_save(cr_);
    // CLEAR empties the pixels instead of painting on them; the save and restore keep the operator
    // from reaching later drawing.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    addRect(r);
    cairo_fill(cr_);
    cairo_restore(cr_);
}
void GraphicsContext::fillEllipseInRect(const Rect& r) {
    cairo_new_path(cr_);
    addEllipseInRect(r);
    fillPath();
}
void GraphicsContext::strokeEllipseInRect(const Rect& r) {
    cairo_new_path(cr_);
    addEllipseInRect(r);
    strokePath();
}
void GraphicsContext::clip(bool evenOdd) {
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Narrows the present clip and uses up the path. Going back to a wider clip takes a saveGState
    // made before and its restoreGState.
    cairo_clip(cr_);
}
void GraphicsContext::clipToRect(const Rect& r) {
    cairo_new_path(cr_);
    addRect(r);
    cairo_clip(cr_);
}

void GraphicsContext::drawLinearGradient(const Gradient& g, Point start, Point end) {
    cairo_pattern_t* p = gradientStops(cairo_pattern_create_linear(start.x, start.y, end.x, end.y), g);
    cairo_set_source(cr_, p);
    // Paints the whole clip area, with the end colours carried on past start and end, so a caller
    // wanting a shape clips to it first.
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_pattern_destroy(p);
}

void GraphicsContext::drawRadialGradient(const Gradient& g, Point c0, double r0, Point c1, double r1) {
    cairo_pattern_t* p = gradientStops(cairo_pattern_create_radial(c0.x, c0.y, r0, c1.x, c1.y, r1), g);
    cairo_set_source(cr_, p);
    cairo_paint_with_alpha(cr_, alpha_);
    cairo_pattern_destroy(p);
}

void GraphicsContext::drawImageInRect(const Image& image, const Rect& r) { image.drawInRect(cr_, r, alpha_); }

void GraphicsContext::drawImageAsMaskInRect(const Image& image, const Rect& r) {
    // Makes a fresh tinted copy on each call. The fill's own alpha goes in here and the context's
    // alpha in the draw below.
    auto tinted = image.imageWithTintColor(fill_);
    tinted->drawInRect(cr_, r, alpha_);
}

void GraphicsContext::drawTextAtPoint(const std::string& text, Point p, const Font& font) {
    TextLayoutOptions o;
    o.font = font;
    // The layout takes one colour, so the context's alpha is folded into it.
    o.color = fill_.withAlpha(fill_.alpha * alpha_);
    TextLayout(text, o).draw(cr_, p);
}

void GraphicsContext::drawTextInRect(const std::string& text, const Rect& r, const Font& font, TextAlignment align,
                                     LineBreakMode mode) {
    TextLayoutOptions o;
    o.font = font;
    o.color = fill_.withAlpha(fill_.alpha * alpha_);
    o.width = r.width();
    o.alignment = align;
    o.lineBreakMode = mode;
    cairo_save(cr_);
    // Text running past the rectangle is cut off, not drawn outside it.
    clipToRect(r);
    TextLayout(text, o).draw(cr_, r.origin);
    cairo_restore(cr_);
}

void GraphicsContext::drawAttributedTextInRect(const AttributedString& text, const Rect& r) {
    TextLayoutOptions o;
    // Only the width is set: fill_ and alpha_ are not consulted here.
    o.width = r.width();
    cairo_save(cr_);
    clipToRect(r);
    TextLayout(text, o).draw(cr_, r.origin);
    cairo_restore(cr_);
}

}  // namespace platform

#pragma once
// Drawing on Cairo with the phone's context operations, top-left origin.
// Image contexts are a stack, as the phone's begin/end image context calls
// are, one for each thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Image.h"

namespace platform {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct Gradient {
    std::vector<Color> colors;
    std::vector<double> locations;  // empty: evenly spread
};

class GraphicsContext {
public:
    // Draws on `cr` without owning it.
    explicit GraphicsContext(cairo_t* cr);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    cairo_t* cairo() const { return cr_; }

    // The image context stack.
    static void beginImageContextWithOptions(Size size, bool opaque, double scale);  // scale 0: the screen's
    static GraphicsContext* currentContext();
    static ImagePtr imageFromCurrentImageContext();
    static void endImageContext();
    // A context of its own that yields an image (the bitmap context).
    static std::unique_ptr<GraphicsContext> makeBitmap(Size size, double scale, bool opaque = false);
    ImagePtr makeImage() const;  // for bitmap contexts
    // The bitmap itself as the image, without a copy, for a context that has
    // done drawing: what it would draw after this would show in the image.
    ImagePtr takeImage();

    void saveGState();
    void restoreGState();
    void translateCTM(double x, double y);
    void scaleCTM(double sx, double sy);
    void rotateCTM(double radians);
    void concatCTM(const AffineTransform& t);

    void setFillColor(const Color& c) { fill_ = c; }
    void setStrokeColor(const Color& c) { stroke_ = c; }
    void setLineWidth(double w) { cairo_set_line_width(cr_, w); }
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setLineDash(double phase, const std::vector<double>& lengths);
    void setAlpha(double a) { alpha_ = a; }
    void setShadow(Size offset, double blur, const Color& color);

    void beginPath() { cairo_new_path(cr_); }
    void moveToPoint(double x, double y) { cairo_move_to(cr_, x, y); }
    void addLineToPoint(double x, double y) { cairo_line_to(cr_, x, y); }
    void addCurveToPoint(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        cairo_curve_to(cr_, c1x, c1y, c2x, c2y, x, y);
    }
    // The flipped-context rule of the phone's context arcs: clockwise 1 turns
    // counter-clockwise on the screen. (BezierPath arcs turn as they say.)
    void addArc(double x, double y, double radius, double start, double end, int clockwise);
    void addRect(const Rect& r) { cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height()); }
    void addEllipseInRect(const Rect& r);
    void addPath(const BezierPath& p) { p.addTo(cr_); }
    void closePath() { cairo_close_path(cr_); }

    void fillPath(bool evenOdd = false);
    void strokePath();
    void fillAndStrokePath(bool evenOdd = false);
    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void clearRect(const Rect& r);
    void fillEllipseInRect(const Rect& r);
    void strokeEllipseInRect(const Rect& r);
    void clip(bool evenOdd = false);
    void clipToRect(const Rect& r);

    void drawLinearGradient(const Gradient& g, Point start, Point end);
    void drawRadialGradient(const Gradient& g, Point startCenter, double startRadius, Point endCenter,
                            double endRadius);
    void drawImageInRect(const Image& image, const Rect& r);
    // Paints the fill colour through the image's alpha (a one-colour image).
    void drawImageAsMaskInRect(const Image& image, const Rect& r);
    void drawTextAtPoint(const std::string& text, Point p, const Font& font);
    void drawTextInRect(const std::string& text, const Rect& r, const Font& font,
                        TextAlignment align = TextAlignment::Natural,
                        LineBreakMode mode = LineBreakMode::WordWrapping);
    void drawAttributedTextInRect(const AttributedString& text, const Rect& r);

private:
    GraphicsContext(cairo_surface_t* owned, double scale);
    void setSource(const Color& c);
    void withShadow(const std::function<void()>& paint);

    cairo_t* cr_;
    cairo_surface_t* owned_ = nullptr;
    double scale_ = 1;
    Color fill_ = Color::black();
    Color stroke_ = Color::black();
    double alpha_ = 1;
    struct {
        Size offset;
        double blur = 0;
        Color color = Color::clear();
    } shadow_;
};

}  // namespace platform

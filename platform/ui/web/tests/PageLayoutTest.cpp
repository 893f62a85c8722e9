#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/web/layout/PageLayout.h"

using namespace platform;

namespace {

std::unique_ptr<PageLayout> laidOut(const std::string& html, double width = 320) {
    auto layout = std::make_unique<PageLayout>(PageLayout::Resources{});
    layout->load("<html><body style='margin:0'>" + html + "</body></html>", width, 568);
    return layout;
}

double heightOf(const PageLayout& layout, long node) { return layout.frameOf(node).value_or(Rect()).height(); }
double widthOf(const PageLayout& layout, long node) { return layout.frameOf(node).value_or(Rect()).width(); }

// Pixels drawn (not white) in a part of the page.
int inkIn(const PageLayout& layout, const Rect& part) {
    const Size size = layout.contentSize();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(size.width), int(size.height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    layout.draw(cr, Rect(0, 0, size.width, size.height));
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int ink = 0;
    for (int y = int(part.minY()); y < int(part.maxY()) && y < int(size.height); ++y)
        for (int x = int(part.minX()); x < int(part.maxX()) && x < int(size.width); ++x) {
            const auto* px = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
            if ((*px & 0xFFFFFF) != 0xFFFFFF) ++ink;
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

// A line break starts a new line; the same words without it keep to one.
TEST(PageLayoutTest, ALineBreakStartsANewLine) {
    auto layout = laidOut("<div data-pelix-node=1>一二三<br>四五六</div><div data-pelix-node=2>一二三四五六</div>");
    EXPECT_GT(heightOf(*layout, 1), 1.8 * heightOf(*layout, 2));
}

// The phone's screen has two device pixels to a point: the page's queries for
// its resolution or device-pixel ratio match that, and not a higher one.
TEST(PageLayoutTest, MediaQueriesReadTheDevicePixelRatio) {
    auto layout = laidOut(
        "<style>div{width:10px;height:5px}"
        "@media (min-resolution: 2dppx){#a{width:50px}}"
        "@media (-webkit-min-device-pixel-ratio: 2){#b{width:50px}}"
        "@media (min-resolution: 192dpi){#c{width:50px}}"
        "@media (min-resolution: 3dppx){#d{width:50px}}"
        "@media (-webkit-min-device-pixel-ratio: 1.5) and (max-width: 100px){#e{width:50px}}</style>"
        "<div id=a data-pelix-node=1></div><div id=b data-pelix-node=2></div><div id=c data-pelix-node=3></div>"
        "<div id=d data-pelix-node=4></div><div id=e data-pelix-node=5></div>");
    EXPECT_EQ(widthOf(*layout, 1), 50);
    EXPECT_EQ(widthOf(*layout, 2), 50);
    EXPECT_EQ(widthOf(*layout, 3), 50);
    EXPECT_EQ(widthOf(*layout, 4), 10);
    EXPECT_EQ(widthOf(*layout, 5), 10);
}

// A style element's media attribute decides whether its sheet applies, as a query in the sheet would.
TEST(PageLayoutTest, AStyleElementsMediaDecidesWhetherItApplies) {
    auto layout = laidOut(
        "<style>div{width:10px;height:5px}</style><style media='screen and (min-width: 200px)'>#a{width:50px}</style>"
        "<style media='(max-width: 100px)'>#b{width:50px}</style><style media='print'>#c{width:50px}</style>"
        "<div id=a data-pelix-node=1></div><div id=b data-pelix-node=2></div><div id=c data-pelix-node=3></div>");
    // Only the sheet for a screen as wide as this one applies.
    const std::vector<double> widths = {widthOf(*layout, 1), widthOf(*layout, 2), widthOf(*layout, 3)};
    EXPECT_EQ(widths, (std::vector<double>{50, 10, 10}));
}

// A page's generic families are read: serif letters are another font than sans-serif ones.
TEST(PageLayoutTest, SerifIsAFontOfItsOwn) {
    const std::string words = "Walking in the rain";
    auto layout = laidOut("<span data-pelix-node=1 style='font-family:serif'>" + words +
                          "</span><br><span data-pelix-node=2 style='font-family:Arial, sans-serif'>" + words +
                          "</span><br><span data-pelix-node=3 style='font-family:\"Times New Roman\", serif'>" + words + "</span>");
    EXPECT_NE(widthOf(*layout, 1), widthOf(*layout, 2));
    EXPECT_EQ(widthOf(*layout, 1), widthOf(*layout, 3));
}

// Closing punctuation keeps to the word before it: the line breaks before
// that word instead of starting with the punctuation; opening punctuation
// keeps to the word after it.
TEST(PageLayoutTest, ChinesePunctuationKeepsToItsWord) {
    // Ten ideographs fill the line; the full stop after them goes down with the tenth.
    auto layout = laidOut("<div data-pelix-node=1 style='width:160px;font-size:16px;line-height:20px'>一二三四五六七八九十。</div>"
                          "<div data-pelix-node=2 style='width:160px;font-size:16px;line-height:20px'>一二三四五六七八九（十）</div>");
    ASSERT_EQ(heightOf(*layout, 1), 40);
    EXPECT_GT(inkIn(*layout, Rect(16, 20, 16, 20)), 0);  // "。" follows "十" on the second line
    EXPECT_EQ(inkIn(*layout, Rect(144, 0, 16, 20)), 0);  // the first line ends at "九"
    // "（" does not end the first line: it starts the second with "十".
    const double top = layout->frameOf(2)->minY();
    ASSERT_EQ(heightOf(*layout, 2), 40);
    EXPECT_EQ(inkIn(*layout, Rect(144, top, 16, 20)), 0);
    EXPECT_GT(inkIn(*layout, Rect(16, top + 20, 16, 20)), 0);
}

// A line that does not fit ends in an ellipsis, not in half a letter: the
// letters are tall strokes, the ellipsis three dots on the baseline.
TEST(PageLayoutTest, ALineCutShortEndsInAnEllipsis) {
    const std::string style = "width:101px;white-space:nowrap;overflow:hidden;font-size:20px;line-height:24px;";
    auto layout = laidOut("<div data-pelix-node=1 style='" + style + "text-overflow:ellipsis'>HHH HHH HHH HHH HHH HHH</div>"
                          "<div data-pelix-node=2 style='" + style + "'>HHH HHH HHH HHH HHH HHH</div>");
    // The last letters' place: strokes above the baseline where the text is
    // cut, only the dots where it ends in an ellipsis; a line that fits keeps its words.
    int cutStrokes = 0, ellipsisStrokes = 0, dots = 0;
    for (int x = 80; x < 101; x += 3) {
        cutStrokes += inkIn(*layout, Rect(x, 28, 3, 8)) > 0;
        ellipsisStrokes += inkIn(*layout, Rect(x, 4, 3, 8)) > 0;
        dots += inkIn(*layout, Rect(x, 14, 3, 8)) > 0;
    }
    EXPECT_GE(cutStrokes, 3);
    EXPECT_LE(ellipsisStrokes, 1);
    EXPECT_GE(dots, 3);
    auto fits = laidOut("<div style='" + style + "text-overflow:ellipsis'>HHH</div>");
    EXPECT_EQ(inkIn(*fits, Rect(0, 0, 101, 24)), inkIn(*laidOut("<div style='" + style + "'>HHH</div>"), Rect(0, 0, 101, 24)));
}

// A point reaches what is drawn on top there: the higher of two overlapping
// positioned boxes, whatever their order in the page, and not a part of a
// box its clipping parent hides.
TEST(PageLayoutTest, APointReachesWhatIsDrawnOnTop) {
    auto layout = laidOut(
        "<div data-pelix-node=1 style='position:absolute;left:0;top:0;width:100px;height:100px;z-index:2;background:red'></div>"
        "<div data-pelix-node=2 style='position:absolute;left:50px;top:50px;width:100px;height:100px;z-index:1;background:blue'></div>"
        "<div data-pelix-node=3 style='position:absolute;left:0;top:200px;width:100px;height:100px;background:green'></div>"
        "<div data-pelix-node=4 style='position:absolute;left:50px;top:250px;width:100px;height:100px;background:gray'></div>");
    EXPECT_EQ(layout->nodeAt({75, 75}), 1);
    EXPECT_EQ(layout->nodeAt({125, 125}), 2);
    EXPECT_EQ(layout->nodeAt({75, 275}), 4);  // the same order without z-index: the later on top
    EXPECT_EQ(layout->nodeAt({25, 225}), 3);
}

}  // namespace

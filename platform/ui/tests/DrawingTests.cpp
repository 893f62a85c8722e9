// Geometry, text measurement, images and drawing.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf16.h"

using namespace platform;

// Checks geometry, UTF-16 offsets, colours, text layout, image coding and bitmap drawing by
// working out a result and reading it back. Drawing tests paint into a bitmap context, make an
// image of it and sample single pixels, whose coordinates count pixels and not points. The
// paragraph test draws on a plain cairo surface instead and has a helper turn the inked rows into
// column ranges, one for each line of text. Tolerances leave room for font metrics, antialiasing
// and lossy coding. Image contexts that a test begins must also be ended there, because the
// thread's stack outlives the test and the last test expects to leave it empty.
TEST(Geometry, RectsTransformsAndConversions) {
    Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_TRUE(r.contains({10, 20}));
    // The left and top edges belong to the rect, the right edge does not: x = 110 equals maxX and
    // is outside.
    EXPECT_FALSE(r.contains({110, 20}));
    // The overlap runs from x 50 to 110 and from y 20 to 40, which gives 60 by 20.
    EXPECT_EQ(r.intersection({50, 0, 100, 40}), Rect(50, 20, 60, 20));
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersection({20, 20, 5, 5}).isEmpty());
    // Each inset of 5 moves the origin by 5 and takes 10 off the width and the height.
    EXPECT_EQ(r.inset({5, 5, 5, 5}), Rect(15, 25, 90, 40));
    AffineTransform t = AffineTransform::translation(5, 7).scaled(2, 2);
    Point p = t.apply(Point{1, 1});
    // The round trip tests the inverse without depending on whether the scale or the translation
    // applies first.
    Point back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);
    EXPECT_EQ(rectFromValue(toValue(r)), r);
}

TEST(Utf16, OffsetsCountSurrogatePairsAsTwo) {
    // The literal is split before b because b is a hex digit and would be read as part of the \x80
    // escape.
    std::string s = "a余\xF0\x9F\x98\x80" "b";  // a, one CJK character, an emoji, b
    // One unit each for a, the ideograph and b, and two for the emoji make 5, while the UTF-8 text
    // has 9 bytes.
    EXPECT_EQ(utf16::length(s), 5u);
    EXPECT_EQ(utf16::substring(s, {1, 1}), "余");
    // Offset 4 lies just behind the emoji, which fills units 2 and 3. The answer 2 lets a caller
    // step back or delete without splitting the pair.
    EXPECT_EQ(utf16::unitsOfCharacterBefore(s, 4), 2u);
    EXPECT_EQ(utf16::replace(s, {2, 2}, "x"), "a余xb");
    // An offset past the end is held to the end of the bytes.
    EXPECT_EQ(utf16::byteOffset(s, 100), s.size());
}

TEST(Color, HexTexts) {
    auto c = Color::fromHex("0091ea");
    ASSERT_TRUE(c);
    // Lower-case digits are accepted, but the text comes back in upper case.
    EXPECT_EQ(c->hex(), "0091EA");
    EXPECT_FALSE(Color::fromHex("zz0000"));
    // Five digits are refused just as letters outside the hex range are; the result is then empty.
    EXPECT_FALSE(Color::fromHex("12345"));
}

TEST(Text, ChineseMeasuresWiderThanLatinInTheSystemFont) {
    Font f = Font::systemFontOfSize(14);
    Size cjk = TextLayout::sizeWithFont("余额查询", f);
    Size latin = TextLayout::sizeWithFont("abcd", f);
    EXPECT_GT(latin.width, 10);
    EXPECT_GT(cjk.width, latin.width);
    // Four ideographs are about four ems.
    EXPECT_NEAR(cjk.width, 56, 4);
    EXPECT_GT(f.lineHeight(), 14);
    // Twice the font size should give about twice the width; 1.8 leaves room for rounding of the
    // glyph widths.
    EXPECT_GT(TextLayout::sizeWithFont("abcd", Font::systemFontOfSize(28)).width, latin.width * 1.8);
}

TEST(Text, NamedFontsMapToWeightsAndWrappingGrowsHeight) {
    EXPECT_EQ(Font::fontWithNameSize("HelveticaNeue-Light", 15).weight(), FontWeight::Light);
    EXPECT_EQ(Font::fontWithNameSize("Helvetica-Bold", 15).weight(), FontWeight::Bold);
    EXPECT_EQ(Font::fontWithNameSize("STHeitiSC-Medium", 15).weight(), FontWeight::Medium);
    // The third matrix entry, 0.2, shifts x in proportion to y. That slant makes the font count as
    // italic.
    EXPECT_TRUE(Font::fontWithNameMatrix("Helvetica", 15, {1, 0, 0.2, 1, 0, 0}).isItalic());
    EXPECT_GT(TextLayout::sizeWithFont("WWWW", Font::boldSystemFontOfSize(15)).width,
              TextLayout::sizeWithFont("WWWW", Font::fontWithNameSize("HelveticaNeue-Light", 15)).width);

    std::string longText = "这是一段很长的文字，用来检查换行之后高度是否增加。";
    Size one = TextLayout::sizeWithFont(longText, Font::systemFontOfSize(14));
    // A height of 0 sets no limit. The text is some 25 ems of 14 points, about 350 wide, so a
    // limit of 100 needs at least four lines.
    Size wrapped = TextLayout::sizeWithFontConstrainedToSize(longText, Font::systemFontOfSize(14), {100, 0});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, one.height * 2);
}

// A font file's family draws the text: in a monospaced face four narrow
// letters are as wide as four wide ones, which the system font never makes.
TEST(Text, AFontFileGivesItsFamilyWhoseFacesDrawTheText) {
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    const auto family = Font::registerFontFile(mono);
    // This is asserted because the family is dereferenced below.
    ASSERT_EQ(family, "DejaVu Sans Mono");
    // Registering the same file twice gives the same family again and no error.
    EXPECT_EQ(Font::registerFontFile(mono), family);
    const Font font = Font::fontWithFamilySize(*family, 20);
    // A reverse search limited to position 0 tests the beginning only: the description must start
    // with the family and a comma.
    EXPECT_EQ(font.pangoDescription().rfind("DejaVu Sans Mono, ", 0), 0u) << font.pangoDescription();
    EXPECT_NEAR(TextLayout::sizeWithFont("iiii", font).width, TextLayout::sizeWithFont("WWWW", font).width, 0.5);
    const Font system = Font::systemFontOfSize(20);
    EXPECT_GT(TextLayout::sizeWithFont("WWWW", system).width, TextLayout::sizeWithFont("iiii", system).width + 10);
    EXPECT_FALSE(Font::registerFontFile("/no/such/font.ttf"));
    const auto text = std::filesystem::temp_directory_path() / "pelix-not-a-font.ttf";
    // The unnamed stream is destroyed at the end of this statement, so the text is written and the
    // file closed before the font code opens it.
    std::ofstream(text) << "no font here";
    EXPECT_FALSE(Font::registerFontFile(text.string()));
    std::filesystem::remove(text);
}

TEST(Text, AttributedRangesAttachmentsAndCharacterIndex) {
    AttributedString s("点击这里查看详情");
    TextAttributes link;
    link.link = "https://example.invalid/detail";
    link.underlineStyle = UnderlineStyle::Single;
    link.foregroundColor = Color::systemBlue();
    // The range is a start and a length: units 4 to 7, the last four characters.
    s.addAttributes(link, {4, 4});
    Range eff;
    EXPECT_TRUE(s.attributesAtIndex(5, &eff).link);
    // The range handed back covers the whole run with these attributes, not just the part from the
    // index asked for.
    EXPECT_EQ(eff, (Range{4, 4}));
    EXPECT_FALSE(s.attributesAtIndex(1).link);

    TextLayoutOptions o;
    o.font = Font::systemFontOfSize(14);
    TextLayout layout(s, o);
    double w = layout.size().width;
    // With eight characters of equal width, 0.8 of the line is 6.4 characters in, which falls on
    // index 6 and so inside the link.
    auto idx = layout.characterIndexAtPoint({w * 0.8, 5});
    ASSERT_TRUE(idx);
    EXPECT_GE(*idx, 4u);
    EXPECT_TRUE(s.attributesAtIndex(*idx).link);

    auto att = std::make_shared<TextAttachment>();
    att->image = Image::imageWithColor(Color::red_(), {30, 30});
    AttributedString withImage("a");
    // The attachment takes part in the text like a character, so the line must be wider than the
    // 30-point picture and at least as high.
    withImage.append(AttributedString::attachmentString(att));
    TextLayout imgLayout(withImage, o);
    EXPECT_GT(imgLayout.size().width, 30);
    EXPECT_GE(imgLayout.size().height, 30);

    // Replacing text keeps the runs on the characters they covered.
    s.replaceCharactersInRange({0, 2}, "请点");
    EXPECT_TRUE(s.attributesAtIndex(4).link);
}

TEST(Text, TabStopsAndHeadIndentMoveText) {
    ParagraphStyle p;
    p.headIndent = 20;
    // A single line takes its indent from this field; the head indent applies to the lines after
    // the first.
    p.firstLineHeadIndent = 20;
    TextAttributes a;
    a.paragraphStyle = p;
    TextLayoutOptions o;
    o.font = Font::systemFontOfSize(14);
    double plain = TextLayout(AttributedString("abc"), o).size().width;
    double indented = TextLayout(AttributedString("abc", a), o).size().width;
    EXPECT_NEAR(indented - plain, 20, 0.5);
    ParagraphStyle tabs;
    // The text after the tab starts at 100 or later, so the line is at least that wide.
    tabs.tabStops = {100};
    TextAttributes t;
    t.paragraphStyle = tabs;
    EXPECT_GE(TextLayout(AttributedString("a\tb", t), o).size().width, 100);
    // At a right-aligned stop the text after the tab ends there.
    ParagraphStyle right;
    right.rightTabStops = {100};
    TextAttributes r;
    r.paragraphStyle = right;
    // The three letters are set to the left of the stop and end on it, so the width is about 100
    // and not 100 plus the letters.
    const double ended = TextLayout(AttributedString("a\tbbb", r), o).size().width;
    EXPECT_NEAR(ended, 100, 1.5);
}

namespace {
// The columns where ink falls, for each band of inked rows from the top.
std::vector<std::pair<int, int>> inkBands(cairo_surface_t* surface) {
    // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // A row may take more bytes than four per pixel, so rows are stepped by the stride and not by
    // the width.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::pair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < h; ++y) {
        // These starting values let the first inked pixel set both ends, and a row without ink is
        // known by hi staying at -1.
        int lo = w, hi = -1;
        // Byte 3 of a pixel is its alpha on a little-endian machine. Only values above 96 of 255
        // count as ink, which leaves out the faint edges of glyphs.
        for (int x = 0; x < w; ++x)
            if (data[y * stride + x * 4 + 3] > 96) lo = std::min(lo, x), hi = std::max(hi, x);
        if (hi < 0) {
            inBand = false;
            continue;
        }
        // A blank row closes a band, and the next inked row opens a new one. Further rows only
        // widen it: columns 5 to 20 followed by 3 to 18 give 3 to 20. Two lines whose ink touches
        // would merge into one band.
        if (!inBand) bands.emplace_back(lo, hi);
        bands.back() = {std::min(bands.back().first, lo), std::max(bands.back().second, hi)};
        inBand = true;
    }
    return bands;
}
}  // namespace

TEST(Text, EachParagraphKeepsItsOwnStyle) {
    constexpr double kWidth = 300;
    auto styled = [](TextAlignment align, double head = 0, std::vector<double> right = {}) {
        ParagraphStyle p;
        p.alignment = align;
        p.headIndent = head;  // the lines after the first
        p.rightTabStops = std::move(right);
        // The extra spacing keeps blank rows between the lines, which the band count needs.
        p.lineSpacing = 6;
        TextAttributes a;
        a.paragraphStyle = p;
        return a;
    };
    // Each piece brings its own newline, so a paragraph's style covers its end as well.
    AttributedString text("违法行为告知书\n", styled(TextAlignment::Center));
    text.append(AttributedString("当事人：\n", styled(TextAlignment::Left)));
    // The stop is at 300 - 54 = 246, so the second column ends there and not at the right edge.
    text.append(AttributedString("姓名\t张三\n", styled(TextAlignment::Left, 100, {kWidth - 54})));
    text.append(AttributedString("发证机关\t市公安局交通警察支队第一大队第二中队值班室\n",
                                 styled(TextAlignment::Left, 100, {kWidth - 54})));
    text.append(AttributedString("交警支队", styled(TextAlignment::Right)));
    TextLayoutOptions o;
    o.font = Font::systemFontOfSize(16);
    // The width gives centred and right-aligned text an edge to go by and makes the long line
    // wrap.
    o.width = kWidth;
    TextLayout layout(text, o);
    const int lines = layout.lineCount();
    // The title, the body line, the name line and the issuer take one line each and the wrapped
    // line at least two, which makes six.
    EXPECT_GE(lines, 6) << "the long two-column line wraps";

    // A new image surface starts out transparent, so alpha marks text alone. Lines beyond its 200
    // rows would be lost and the band count would fall short.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth), 200);
    cairo_t* cr = cairo_create(surface);
    layout.draw(cr, {0, 0});
    cairo_destroy(cr);
    auto bands = inkBands(surface);
    // The bands are copies, so the surface can go before the checks, and an assertion that ends
    // the test early leaks nothing.
    cairo_surface_destroy(surface);
    // The indexes below rely on one band per line: 0 is the title, 3 the first row of the long
    // line and 4 the row it wraps to.
    ASSERT_EQ(bands.size(), std::size_t(lines));
    EXPECT_NEAR((bands[0].first + bands[0].second) / 2.0, kWidth / 2, 3) << "the title is centred";
    EXPECT_LT(bands[1].first, 4) << "the body starts at the left edge";
    EXPECT_LT(bands[2].first, 4) << "a two-column line's first line starts at the left edge";
    EXPECT_NEAR(bands[2].second, kWidth - 54, 3) << "and its second column ends at the right tab stop";
    EXPECT_NEAR(bands[4].first, 100, 3) << "a line it wraps to starts at the head indent";
    EXPECT_GT(bands.back().second, kWidth - 4) << "the issuer ends at the right edge";
    EXPECT_GT(bands.back().first, kWidth / 2);
    // The blocks stacked with their spacing, each line below the last.
    EXPECT_NEAR(layout.size().height, lines * Font::systemFontOfSize(16).lineHeight() + (lines - 1) * 6, 6);
    // The prefix is 8 + 5 = 13 units, so the caret stands before the name line. It is at the left
    // edge because the head indent of 100 does not apply to a paragraph's first line.
    auto caret = layout.caretRectForIndex(utf16::length("违法行为告知书\n当事人：\n"));
    EXPECT_LT(caret.origin.x, 1);
    // The point lies just inside the lower right corner. The index counts through the whole text
    // and not from the start of the last paragraph.
    auto hit = layout.characterIndexAtPoint({kWidth - 2, layout.size().height - 4});
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, utf16::length(text.string()) - 1);
}

TEST(Images, PngAndJpegRoundTripsAndBadData) {
    auto red = Image::imageWithColor(Color::rgb(255, 0, 0), {10, 5}, 2);
    // The size is in points: 10 by 5 at scale 2 is 20 by 10 pixels.
    EXPECT_EQ(red->pixelWidth(), 20);
    EXPECT_EQ(red->size(), (Size{10, 5}));
    // The scale is passed in again when decoding, so that the 20 pixels come back as 10 points.
    auto png = Image::imageWithData(red->pngData(), 2);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), (Size{10, 5}));
    EXPECT_NEAR(png->colorAtPixel(3, 3).red, 1, 0.01);
    auto jpeg = Image::imageWithData(red->jpegData(0.9));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->pixelWidth(), 20);
    // JPEG is lossy, so the colour is checked against bounds and not for equality.
    EXPECT_GT(jpeg->colorAtPixel(5, 5).red, 0.9);
    EXPECT_LT(jpeg->colorAtPixel(5, 5).green, 0.1);
    EXPECT_FALSE(Image::imageWithData(Bytes{1, 2, 3}));
    Bytes broken = red->jpegData(0.5);
    // Cutting the data to a third keeps its beginning but ends it in mid-stream. The result is not
    // examined, as only surviving the call matters here.
    broken.resize(broken.size() / 3);
    broken[broken.size() - 1] = 0;
    Image::imageWithData(broken);  // damaged data must not crash
    // Headers that name sizes no picture needs: past what a surface takes
    // (34362 × 16704) and 163 million pixels that would fill 650 MB.
    for (std::array<std::uint8_t, 4> size : {std::array<std::uint8_t, 4>{0x86, 0x3A, 0x41, 0x40}, {0x26, 0x40, 0x41, 0x40}}) {
        Bytes huge = red->jpegData(0.9);
        // The bound keeps the four bytes written at i + 5 inside the data.
        for (std::size_t i = 0; i + 9 < huge.size(); ++i) {
            // FF C0 marks the baseline frame header. After the marker come two bytes of length and
            // one of precision, so height and width start at i + 5.
            if (huge[i] != 0xFF || huge[i + 1] != 0xC0) continue;
            std::copy(size.begin(), size.end(), huge.begin() + i + 5);
            break;
        }
        EXPECT_FALSE(Image::imageWithData(huge));
        Bytes bomb = red->pngData();
        // The width of a PNG is a four-byte big-endian number at offset 16 and the height follows
        // at 20. Their low halves are at 18 and 22, and the high halves stay zero for a picture
        // this small.
        std::copy(size.begin(), size.begin() + 2, bomb.begin() + 18);
        std::copy(size.begin() + 2, size.end(), bomb.begin() + 22);
        EXPECT_FALSE(Image::imageWithData(bomb));
    }
    EXPECT_FALSE(Image::named("no-such-image"));
    // A name that climbs out through parent directories finds no image either.
    EXPECT_FALSE(Image::named("../../etc/passwd"));
}

TEST(Images, TheQuickPngHoldsTheSamePixelsAsTheUsualOne) {
    // Half-transparent colours (premultiplied in memory), clear pixels and an
    // opaque screen-like bitmap: both writers must read back pixel for pixel.
    for (bool opaque : {false, true}) {
        // At scale 2 this makes 74 by 46 pixels, the size checked after decoding.
        auto ctx = GraphicsContext::makeBitmap({37, 23}, 2, opaque);
        cairo_t* cr = ctx->cairo();
        cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 37, 23);
        // The alpha climbs from 0.05 to 1 along the ramp, so rounding between premultiplied and
        // plain colours is tried at many strengths.
        cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0.1, 0.05);
        cairo_pattern_add_color_stop_rgba(ramp, 0.6, 0.1, 0.9, 0.4, 0.7);
        cairo_pattern_add_color_stop_rgba(ramp, 1, 0.3, 0.3, 1, 1);
        cairo_set_source(cr, ramp);
        // The rectangle stops short of the edges, which leaves untouched pixels around it.
        cairo_rectangle(cr, 3, 2, 30, 19);
        cairo_fill(cr);
        cairo_pattern_destroy(ramp);
        auto image = ctx->makeImage();
        const Bytes quick = image->quickPngData();
        // The comparison below reads eight bytes, so the length is asserted first.
        ASSERT_GT(quick.size(), 8u) << opaque;
        // The first eight bytes are the PNG signature, the same in both files; the rest may be
        // packed differently.
        EXPECT_TRUE(std::equal(quick.begin(), quick.begin() + 8, image->pngData().begin())) << opaque;
        auto usual = Image::imageWithData(image->pngData(), 2), fast = Image::imageWithData(quick, 2);
        ASSERT_TRUE(usual && fast) << opaque;
        ASSERT_EQ(fast->pixelWidth(), 74);
        ASSERT_EQ(fast->pixelHeight(), 46);
        int differing = 0;
        for (int y = 0; y < 46; ++y) {
            for (int x = 0; x < 74; ++x) {
                // Both files go through the same decoder, so exact equality can be asked for even
                // with fractional colour values.
                const Color a = usual->colorAtPixel(x, y), b = fast->colorAtPixel(x, y);
                // Differences are counted and reported once, since an expectation per pixel could
                // print 3404 failures.
                if (a.red != b.red || a.green != b.green || a.blue != b.blue || a.alpha != b.alpha) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << opaque;
    }
}

TEST(Images, CapInsetsKeepTheCornersWhenStretched) {
    // A 10x10 image: red border 3 px, white middle.
    auto ctx = GraphicsContext::makeBitmap({10, 10}, 1);
    ctx->setFillColor(Color::rgb(255, 0, 0));
    ctx->fillRect({0, 0, 10, 10});
    ctx->setFillColor(Color::white());
    ctx->fillRect({3, 3, 4, 4});
    // The 3-pixel edges keep their size, and the 4-pixel middle grows to 34 by 14 in the 40 by 20
    // result.
    auto img = ctx->makeImage()->resizableImageWithCapInsets({3, 3, 3, 3});
    auto big = img->resizedTo({40, 20});
    EXPECT_EQ(big->pixelWidth(), 40);
    // Green tells the two colours apart: it is 0 in red and 1 in white.
    EXPECT_NEAR(big->colorAtPixel(1, 1).green, 0, 0.05);    // corner stays red
    EXPECT_NEAR(big->colorAtPixel(20, 10).green, 1, 0.05);  // middle stretched white
    EXPECT_NEAR(big->colorAtPixel(38, 10).green, 0, 0.05);  // right border still 3 px
    auto tinted = img->imageWithTintColor(Color::rgb(0, 0, 255));
    EXPECT_NEAR(tinted->colorAtPixel(5, 5).blue, 1, 0.01);
}

TEST(Drawing, PathsGradientsDashesAndEvenOddFill) {
    auto ctx = GraphicsContext::makeBitmap({40, 40}, 1);
    // With no locations given, the two colours sit at the ends of the line, black at x = 0 and
    // white at x = 40.
    Gradient g{{Color::black(), Color::white()}, {}};
    ctx->drawLinearGradient(g, {0, 0}, {40, 0});
    auto img = ctx->makeImage();
    EXPECT_LT(img->colorAtPixel(1, 20).red, 0.1);
    EXPECT_GT(img->colorAtPixel(38, 20).red, 0.9);

    // Even-odd: a ring, the hole stays empty.
    auto ring = GraphicsContext::makeBitmap({40, 40}, 1);
    BezierPath p = BezierPath::bezierPathWithOvalInRect({0, 0, 40, 40});
    p.appendPath(BezierPath::bezierPathWithOvalInRect({10, 10, 20, 20}));
    ring->addPath(p);
    ring->setFillColor(Color::black());
    // True selects the even-odd rule. The centre lies inside both ovals, an even count, and stays
    // empty; (5, 20) lies inside the outer one only and is filled.
    ring->fillPath(true);
    auto r = ring->makeImage();
    EXPECT_GT(r->colorAtPixel(5, 20).alpha, 0.9);
    EXPECT_LT(r->colorAtPixel(20, 20).alpha, 0.1);

    auto shape = ShapeLayer::layer();
    shape->setBounds({0, 0, 40, 40});
    shape->setPosition({20, 20});
    shape->path = p;
    // The layer has a fill rule of its own, so the same path must give the same ring when drawn
    // this way.
    shape->evenOddFill = true;
    shape->fillColor = Color::black();
    auto sc = GraphicsContext::makeBitmap({40, 40}, 1);
    shape->renderInContext(*sc);
    EXPECT_LT(sc->makeImage()->colorAtPixel(20, 20).alpha, 0.1);
    EXPECT_GT(sc->makeImage()->colorAtPixel(5, 20).alpha, 0.9);

    auto dashed = GraphicsContext::makeBitmap({40, 4}, 1);
    dashed->setStrokeColor(Color::black());
    dashed->setLineWidth(4);
    // Ten units on and ten off: x = 5 falls in the first dash and x = 15 in the first gap.
    dashed->setLineDash(0, {10, 10});
    dashed->moveToPoint(0, 2);
    dashed->addLineToPoint(40, 2);
    dashed->strokePath();
    auto d = dashed->makeImage();
    EXPECT_GT(d->colorAtPixel(5, 2).alpha, 0.9);
    EXPECT_LT(d->colorAtPixel(15, 2).alpha, 0.1);
}

TEST(Drawing, ABitmapTakenAsItsImageOutlivesItsContext) {
    auto ctx = GraphicsContext::makeBitmap({10, 10}, 2, true);
    ctx->setFillColor(Color::rgb(255, 0, 0));
    // Five points are ten pixels at scale 2, so x = 2 is painted and x = 15 is not. The unpainted
    // half has no red.
    ctx->fillRect({0, 0, 5, 10});
    auto taken = ctx->takeImage();
    // The context goes before the image is read, so the image must keep the pixels alive by
    // itself.
    ctx.reset();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->scale(), 2);
    EXPECT_NEAR(taken->colorAtPixel(2, 10).red, 1, 0.01);
    EXPECT_NEAR(taken->colorAtPixel(15, 10).red, 0, 0.01);
}

TEST(Drawing, ImageContextStack) {
    GraphicsContext::beginImageContextWithOptions({8, 8}, false, 2);
    auto* ctx = GraphicsContext::currentContext();
    ASSERT_TRUE(ctx);
    ctx->setFillColor(Color::rgb(0, 255, 0));
    ctx->fillEllipseInRect({0, 0, 8, 8});
    // The image is made before the context ends, because it is drawn from the current context.
    auto img = GraphicsContext::imageFromCurrentImageContext();
    GraphicsContext::endImageContext();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixelWidth(), 16);
    EXPECT_GT(img->colorAtPixel(8, 8).green, 0.9);
    // The ellipse does not reach the corner, and a context that is not opaque stays clear there.
    EXPECT_LT(img->colorAtPixel(0, 0).alpha, 0.2);
}

// A thread that draws has a stack of its own: it neither sees the main
// thread's context as its current one nor takes it off the main thread's.
TEST(Drawing, EachThreadHasItsOwnContextStack) {
    // This context stays open while the thread runs, so there is something the thread could
    // wrongly see or remove.
    GraphicsContext::beginImageContextWithOptions({4, 4}, false, 1);
    GraphicsContext* const mine = GraphicsContext::currentContext();
    ASSERT_TRUE(mine);
    // It starts as a non-null pointer, so the later null check passes only if the thread really
    // stored null.
    GraphicsContext* seenFirst = mine;
    GraphicsContext* seenWhileDrawing = nullptr;
    bool ownWasCurrent = false;
    // The thread writes to locals captured by reference. Joining at once keeps them alive and lets
    // the checks read them without a race.
    std::thread([&] {
        seenFirst = GraphicsContext::currentContext();
        auto own = GraphicsContext::makeBitmap({4, 4}, 1);
        // Making a bitmap context also makes it the current one on its thread.
        ownWasCurrent = GraphicsContext::currentContext() == own.get();
        GraphicsContext::beginImageContextWithOptions({2, 2}, false, 1);
        GraphicsContext::endImageContext();
        // Destroying the context takes it off the thread's stack, so none is current afterwards.
        own.reset();
        seenWhileDrawing = GraphicsContext::currentContext();
    }).join();
    EXPECT_EQ(seenFirst, nullptr);
    EXPECT_TRUE(ownWasCurrent);
    EXPECT_EQ(seenWhileDrawing, nullptr);
    // The begin and end inside the thread must have left this thread's context in place and
    // usable.
    EXPECT_EQ(GraphicsContext::currentContext(), mine);
    EXPECT_TRUE(GraphicsContext::imageFromCurrentImageContext());
    GraphicsContext::endImageContext();
    // One end balances the one begin. This also fails if an earlier test on this thread left a
    // context open.
    EXPECT_EQ(GraphicsContext::currentContext(), nullptr);
}

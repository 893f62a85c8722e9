// The layout check's rules, each on a screen that breaks it and one that does not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/InFlight.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;
using platform::testing::UiTest;

namespace {
class LayoutRules : public UiTest {
protected:
    std::shared_ptr<View> root;
    void SetUp() override {
        UiTest::SetUp();
        root = std::make_shared<View>(Rect{0, 0, 320, 568});
        root->setBackgroundColor(Color::white());
        window->addSubview(root);
    }
    std::vector<std::string> kinds(const std::string& only = "") {
        std::vector<std::string> out;
        for (auto& p : LayoutCheck::check(*root))
            if (only.empty() || p.kind == only) out.push_back(p.kind);
        return out;
    }
    std::shared_ptr<Label> label(const std::string& text, Rect frame, std::shared_ptr<View> in = nullptr) {
        auto l = std::make_shared<Label>(frame);
        l->setText(text);
        (in ? in : root)->addSubview(l);
        return l;
    }
};
}  // namespace

// Text needs 4.5:1 against what is drawn behind it, large text (18 points,
// or 14 points bold) 3:1, as the accessibility guidelines for the web read
// relative luminance; colours a screen's design gives are taken as they are.
TEST_F(LayoutRules, TextReadsAtTheGuidelinesContrastLargeTextAtTheLowerOne) {
    struct Case {
        const char* what;
        Color text, behind;
        Font font;
        unsigned allowed;
        bool faint;
    } cases[] = {
        {"grey #999 on white", Color::rgb(153, 153, 153), Color::white(), Font::systemFontOfSize(15), 0, true},
        {"grey #767676 on white", Color::rgb(118, 118, 118), Color::white(), Font::systemFontOfSize(15), 0, false},
        {"white on a light blue", Color::white(), Color::rgb(0, 122, 255), Font::systemFontOfSize(17), 0, true},
        {"the same, large", Color::white(), Color::rgb(0, 122, 255), Font::systemFontOfSize(18), 0, false},
        {"3.03:1 at 14 points bold", Color::rgb(148, 148, 148), Color::white(), Font::boldSystemFontOfSize(14), 0, false},
        {"3.03:1 at 14 points", Color::rgb(148, 148, 148), Color::white(), Font::systemFontOfSize(14), 0, true},
        {"2.96:1 at 18 points", Color::rgb(150, 150, 150), Color::white(), Font::systemFontOfSize(18), 0, true},
        {"a design's own grey", Color::rgb(174, 175, 175), Color::white(), Font::systemFontOfSize(15),
         LayoutCheck::ColoursGiven, false},
        {"a watermark", Color::rgb(230, 230, 230), Color::white(), Font::systemFontOfSize(15), LayoutCheck::MayFade, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->setBackgroundColor(c.behind);
        auto l = label("应缴金额", {20, 20, 200, 30});
        l->setFont(c.font);
        l->setTextColor(c.text);
        if (c.allowed) LayoutCheck::allow(l, c.allowed, "the case's own");
        EXPECT_EQ(kinds("faint").size(), c.faint ? 1u : 0u);
        l->removeFromSuperview();
    }
}

// Contrast is read on the finished picture, where the glyphs are: a text
// faded by a view holding it, veiled by a view over it, standing partly on
// its own colour or on a shadow hidden under its glyphs reads as it shows;
// a field's placeholder and a text view's text are read too.
TEST_F(LayoutRules, ContrastIsReadOnThePictureWhereTheGlyphsAre) {
    const Color dark = Color::rgb(51, 51, 51), blue = Color::rgb(0, 90, 200);
    struct Case {
        const char* what;
        std::function<void(View& page)> build;
        bool faint;
    } cases[] = {
        {"dark text on white", [&](View& page) { label("应缴金额", {20, 20, 200, 30}, page.sharedView())->setTextColor(dark); }, false},
        {"the same in a view at 0.2 opacity",
         [&](View& page) {
             auto holder = std::make_shared<View>(Rect{0, 0, 320, 100});
             holder->setAlpha(0.2);
             page.addSubview(holder);
             label("应缴金额", {20, 20, 200, 30}, holder)->setTextColor(dark);
         },
         true},
        {"the same under a translucent white veil",
         [&](View& page) {
             label("应缴金额", {20, 20, 200, 30}, page.sharedView())->setTextColor(dark);
             auto veil = std::make_shared<View>(Rect{0, 0, 320, 100});
             veil->setBackgroundColor(Color::white().withAlpha(0.8));
             page.addSubview(veil);
         },
         true},
        {"white text on blue",
         [&](View& page) {
             auto strip = std::make_shared<View>(Rect{0, 0, 320, 100});
             strip->setBackgroundColor(blue);
             page.addSubview(strip);
             label("应缴金额应缴金额", {20, 20, 200, 30}, strip)->setTextColor(Color::white());
         },
         false},
        {"white text half on blue, half on white",
         [&](View& page) {
             auto strip = std::make_shared<View>(Rect{0, 0, 100, 100});
             strip->setBackgroundColor(blue);
             page.addSubview(strip);
             label("应缴金额应缴金额", {20, 20, 200, 30}, page.sharedView())->setTextColor(Color::white());
         },
         true},
        {"white text on white over a shadow its glyphs hide",
         [&](View& page) {
             auto l = label("应缴金额", {20, 20, 200, 30}, page.sharedView());
             l->setTextColor(Color::white());
             l->setShadowColor(Color::black());
             l->setShadowOffset({0, -1});
         },
         true},
        {"dark text half under a dark toast",
         [&](View& page) {
             label("应缴金额应缴金额", {20, 20, 200, 30}, page.sharedView())->setTextColor(dark);
             auto toast = std::make_shared<View>(Rect{100, 10, 200, 60});
             toast->setBackgroundColor(Color::rgb(51, 51, 51).withAlpha(0.9));
             page.addSubview(toast);
         },
         false},
        {"blue text clipped away above a list, over a blue bar",
         [&](View& page) {
             auto bar = std::make_shared<View>(Rect{0, 0, 320, 40});
             bar->setBackgroundColor(blue);
             page.addSubview(bar);
             auto list = std::make_shared<View>(Rect{0, 40, 320, 60});
             list->setBackgroundColor(Color::white());
             list->setClipsToBounds(true);
             page.addSubview(list);
             label("下拉刷新", {20, -35, 200, 30}, list)->setTextColor(blue);
         },
         false},
        {"grey text with a pink icon set in it, on white",
         [&](View& page) {
             TextAttributes a;
             a.font = Font::systemFontOfSize(12);
             a.foregroundColor = Color::rgb(117, 117, 117);
             auto icon = std::make_shared<TextAttachment>();
             icon->image = Image::imageWithColor(Color::rgb(243, 213, 223), {14, 14});
             icon->bounds = Rect{0, 0, 14, 14};
             AttributedString text("注：点击", a);
             text.append(AttributedString::attachmentString(icon));
             text.append(AttributedString("隐藏到本页面", a));
             label("", {20, 20, 260, 30}, page.sharedView())->setAttributedText(text);
         },
         false},
        {"a field's own pale placeholder",
         [&](View& page) {
             auto field = std::make_shared<TextField>(Rect{20, 20, 200, 30});
             field->setAttributedPlaceholder(AttributedString("请输入手机号", [] {
                 TextAttributes a;
                 a.foregroundColor = Color::rgb(225, 225, 225);
                 return a;
             }()));
             page.addSubview(field);
         },
         true},
        {"a field's placeholder in the phone's grey",
         [&](View& page) {
             auto field = std::make_shared<TextField>(Rect{20, 20, 200, 30});
             field->setPlaceholder("请输入手机号");
             page.addSubview(field);
         },
         false},
        {"the same being edited, its blue caret beside the first glyph",
         [&](View& page) {
             auto field = std::make_shared<TextField>(Rect{20, 20, 200, 30});
             field->setPlaceholder("短信验证码");
             field->setTintColor(Color::rgb(0, 104, 214));
             page.addSubview(field);
             ASSERT_TRUE(field->becomeFirstResponder());
         },
         false},
        {"a text view's pale text",
         [&](View& page) {
             auto text = std::make_shared<TextView>(Rect{20, 20, 200, 60});
             text->setText("当事人：张三");
             text->setFont(Font::systemFontOfSize(15));
             text->setTextColor(Color::rgb(210, 210, 210));
             page.addSubview(text);
         },
         true},
        {"a text view's dark text",
         [&](View& page) {
             auto text = std::make_shared<TextView>(Rect{20, 20, 200, 60});
             text->setText("当事人：张三");
             text->setFont(Font::systemFontOfSize(15));
             text->setTextColor(dark);
             page.addSubview(text);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = std::make_shared<View>(Rect{0, 100, 320, 100});
        root->addSubview(page);
        c.build(*page);
        auto found = kinds("faint");
        EXPECT_EQ(found.size(), c.faint ? 1u : 0u);
        if (c.faint != !found.empty())
            for (auto& p : LayoutCheck::check(*root)) ADD_FAILURE() << LayoutCheck::describe(p);
        page->removeFromSuperview();
    }
}

// A pair given for the screens whose design gives it holds on those alone.
TEST_F(LayoutRules, APairGivenForAScreenHoldsOnThatScreenAlone) {
    struct Screen : ViewController {
        explicit Screen(const char* name) : name_(name) {}
        const char* className() const override { return name_; }
        const char* name_;
    };
    const Color green = Color::rgb(91, 170, 87);
    // A pair of near colours given for another screen first does not hide it.
    LayoutCheck::giveColours(Color::white(), Color::rgb(95, 172, 90), "a list's white on its green", {"ListScreen"});
    LayoutCheck::giveColours(Color::white(), green, "the paper's white on its green", {"PaperScreen"});
    for (const char* screenName : {"PaperScreen", "OtherScreen"}) {
        SCOPED_TRACE(screenName);
        auto screen = std::make_shared<Screen>(screenName);
        auto page = screen->view();
        page->setFrame({0, 0, 320, 568});
        page->setBackgroundColor(green);
        root->addSubview(page);
        auto l = label("点击继续", {20, 20, 200, 30}, page);
        l->setFont(Font::systemFontOfSize(15));
        l->setTextColor(Color::white());
        EXPECT_EQ(kinds("faint").size(), std::string(screenName) == "PaperScreen" ? 0u : 1u);
        // The ground beside the glyphs with a trace of their white in it, as
        // anti-aliasing leaves it, is still the given green; a lighter one is not.
        for (auto [ground, faint] : {std::pair{Color::rgb(95, 172, 90), false}, std::pair{Color::rgb(120, 200, 120), true}}) {
            page->setBackgroundColor(ground);
            EXPECT_EQ(kinds("faint").size(), std::string(screenName) == "PaperScreen" ? (faint ? 1u : 0u) : 1u);
        }
        page->removeFromSuperview();
    }
}

// The words the project's art draws inside its pictures (recorded beside
// each picture by the art's scripts) are read against what they are drawn
// on: the picture's own ground, or the page under a clear one.
TEST_F(LayoutRules, WordsInsideAPictureAreReadWhereTheArtDrawsThem) {
    const auto folder = std::filesystem::temp_directory_path() / ("layout-words-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A word as three white strokes, on a clear ground or on the button's orange.
    auto draw = [&](const char* name, std::optional<Color> ground) {
        auto ctx = GraphicsContext::makeBitmap({120, 40}, 2, false);
        if (ground) {
            ctx->setFillColor(*ground);
            ctx->fillRect({0, 0, 120, 40});
        }
        ctx->setFillColor(Color::white());
        for (double x : {30.0, 55.0, 80.0}) ctx->fillRect({x, 10, 4, 20});
        ctx->fillRect({30, 18, 54, 4});
        ctx->makeImage()->writePng(folder / (std::string(name) + "@2x.png"));
        std::ofstream(folder / (std::string(name) + ".words.json"))
            << R"([{"text": "搜罗好礼", "box": [0.2, 0.2, 0.8, 0.8], "colour": "FFFFFF"}])";
    };
    draw("heading_word", std::nullopt);
    draw("prize_button", Color::rgb(255, 143, 0));
    const char* before = std::getenv("PELIX_RESOURCES");
    const std::string kept = before ? before : "";
    ::setenv("PELIX_RESOURCES", folder.c_str(), 1);
    Image::clearNamedCache();
    struct Case {
        const char* what;
        const char* picture;
        Color page;
        bool faint;
    } cases[] = {
        {"a white word on a light blue page", "heading_word", Color::rgb(0x87, 0xC7, 0xF0), true},
        {"the same word on a dark blue page", "heading_word", Color::rgb(0, 80, 160), false},
        {"a white word on the button's own orange", "prize_button", Color::rgb(0, 80, 160), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->setBackgroundColor(c.page);
        auto picture = std::make_shared<ImageView>(Rect{100, 100, 120, 40});
        picture->setImage(Image::named(c.picture));
        ASSERT_TRUE(picture->image());
        root->addSubview(picture);
        EXPECT_EQ(kinds("faint").size(), c.faint ? 1u : 0u);
        picture->removeFromSuperview();
    }
    if (before) ::setenv("PELIX_RESOURCES", kept.c_str(), 1);
    else ::unsetenv("PELIX_RESOURCES");
    Image::clearNamedCache();
    std::filesystem::remove_all(folder);
}

// A control that takes no touches, disabled or with its interaction off (a
// grey button bearing a service's "closed" words), may show its words faded,
// as the guidelines leave the text of an inactive control unjudged.
TEST_F(LayoutRules, AControlThatTakesNoTouchesMayShowItsWordsFaded) {
    struct Case {
        const char* what;
        bool enabled, touches, faint;
    } cases[] = {
        {"a button that takes touches", true, true, true},
        {"a disabled one", false, true, false},
        {"one whose interaction is off", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = std::make_shared<Button>(Rect{20, 20, 250, 44});
        b->setBackgroundColor(Color::rgb(117, 117, 117));
        b->setTitleForState("系统维护中，暂停服务");
        b->setTitleColorForState(Color::white(1, 0.5));
        b->setEnabled(c.enabled);
        b->setUserInteractionEnabled(c.touches);
        root->addSubview(b);
        EXPECT_EQ(kinds("faint").size(), c.faint ? 1u : 0u);
        b->removeFromSuperview();
    }
}

// A colour pair the design gives is declared once for the program and read as
// it is wherever it shows; the same text colour on another background, or
// faded, is judged as any other.
TEST_F(LayoutRules, APairTheDesignGivesIsTakenAsGivenOnlyOnItsBackground) {
    const Color grey = Color::rgb(171, 172, 173), page = Color::rgb(251, 252, 253);
    LayoutCheck::giveColours(grey, page, "the design's grey for hints on its page");
    EXPECT_EQ(LayoutCheck::givenBecause(grey, page), "the design's grey for hints on its page");
    EXPECT_EQ(LayoutCheck::givenBecause(grey, Color::white()), "");
    struct Case {
        const char* what;
        Color text, behind;
        bool faint;
    } cases[] = {
        {"the given pair", grey, page, false},
        {"the given grey on white", grey, Color::white(), true},
        {"the given grey faded on its page", grey.withAlpha(0.6), page, true},
        {"another grey on the given page", Color::rgb(170, 172, 173), page, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->setBackgroundColor(c.behind);
        auto l = label("请输入验证码", {20, 20, 200, 30});
        l->setFont(Font::systemFontOfSize(15));
        l->setTextColor(c.text);
        EXPECT_EQ(kinds("faint").size(), c.faint ? 1u : 0u);
        l->removeFromSuperview();
    }
}

// A label clips its text to its frame: glyphs taller than the frame are cut,
// on one line or on several.
TEST_F(LayoutRules, TextTallerThanItsFrameIsCutOnOneLineOrMore) {
    struct Case {
        const char* what;
        int lines;
        double height;
        bool cut;
    } cases[] = {
        {"one line, lower than its glyphs", 1, 12, true},
        {"one line, as high as its glyphs", 1, 17, false},
        {"two lines in the height of one and a half", 2, 30, true},
        {"two lines in their height", 2, 44, false},
        {"any lines, the text cut at top and foot", 0, 30, true},
        {"any lines, room for all", 0, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto l = label(c.lines == 1 ? "地址：中山路100号" : "地址：中山路100号 幸福小区三栋二单元", {10, 10, 150, c.height});
        l->setNumberOfLines(c.lines);
        EXPECT_EQ(kinds("cut").size(), c.cut ? 1u : 0u);
        l->removeFromSuperview();
    }
}

// A picture asked for by a name that says what it shows, which draws as one
// or two flat colours (or nothing: a plain box, stripes on clear), is art
// that is missing; a fill's name means it, and so does a name the design
// gives as drawn plain.
TEST_F(LayoutRules, ANamedPictureOfOneOrTwoFlatColoursIsFound) {
    const auto folder = std::filesystem::temp_directory_path() / ("layout-rules-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Each picture 40 x 40 points at twice the pixels, drawn on `ground`.
    const auto draw = [&](const char* file, Color ground, const std::function<void(GraphicsContext&)>& paint) {
        auto ctx = GraphicsContext::makeBitmap({40, 40}, 2, false);
        ctx->setFillColor(ground);
        ctx->fillRect({0, 0, 40, 40});
        paint(*ctx);
        ctx->makeImage()->writePng(folder / file);
    };
    const Color blue = Color::rgb(0, 145, 234);
    draw("icon_upload@2x.png", Color::white(), [](GraphicsContext&) {});
    draw("badge_default@2x.png", Color::clear(), [](GraphicsContext&) {});
    draw("list_bg@2x.png", Color::rgb(240, 240, 240), [](GraphicsContext&) {});
    // A blue box on white, and two white stripes on clear: flat, however shaped.
    draw("icon_box@2x.png", Color::white(), [&](GraphicsContext& c) {
        c.setFillColor(blue);
        c.fillRect({10, 10, 20, 20});
    });
    draw("caption_words@2x.png", Color::clear(), [](GraphicsContext& c) {
        c.setFillColor(Color::white());
        c.fillRect({0, 8, 40, 6});
        c.fillRect({0, 24, 40, 6});
    });
    draw("given_dot@2x.png", Color::clear(), [](GraphicsContext& c) {
        c.setFillColor(Color::white());
        c.fillRect({10, 10, 20, 20});
    });
    // A back arrow in one colour on clear, hard-edged: two colours, but a shape, not a box.
    draw("icon_back@2x.png", Color::clear(), [](GraphicsContext& c) {
        cairo_t* cr = c.cairo();
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 28, 6);
        cairo_line_to(cr, 12, 20);
        cairo_line_to(cr, 28, 34);
        cairo_stroke(cr);
    });
    // A round mark on white: its soft edge takes many colours, as drawn art does.
    draw("icon_record@2x.png", Color::white(), [&](GraphicsContext& c) {
        c.setFillColor(blue);
        c.fillEllipseInRect({8, 8, 24, 24});
    });
    LayoutCheck::givePlainPicture("given_dot", "a dot the design draws plain");
    const char* before = std::getenv("PELIX_RESOURCES");
    const std::string kept = before ? before : "";
    ::setenv("PELIX_RESOURCES", folder.c_str(), 1);
    Image::clearNamedCache();
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"icon_upload", true},   {"badge_default", true}, {"list_bg", false}, {"icon_box", true},
                 {"caption_words", true}, {"given_dot", false},    {"icon_record", false},
                 {"icon_back", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = std::make_shared<ImageView>(Rect{20, 20, 40, 40});
        picture->setImage(Image::named(c.name));
        ASSERT_TRUE(picture->image());
        root->addSubview(picture);
        EXPECT_EQ(kinds("plain picture").size(), c.plain ? 1u : 0u);
        if (c.plain) {
            LayoutCheck::allow(picture, LayoutCheck::MayBePlain, "a swatch");
            EXPECT_TRUE(kinds("plain picture").empty());
        }
        picture->removeFromSuperview();
    }
    // A plain picture made in code names nothing it should show.
    auto swatch = std::make_shared<ImageView>(Rect{20, 20, 40, 40});
    swatch->setImage(Image::imageWithColor(Color::rgb(0, 145, 234), {40, 40}));
    root->addSubview(swatch);
    EXPECT_TRUE(kinds("plain picture").empty());
    if (before) ::setenv("PELIX_RESOURCES", kept.c_str(), 1);
    else ::unsetenv("PELIX_RESOURCES");
    Image::clearNamedCache();
    std::filesystem::remove_all(folder);
}

// A text drawn over another text, in views that are not siblings, with
// nothing painted between them; and a text drawn over a loading view while
// its spinner turns.
TEST_F(LayoutRules, TextOverTextOrOverALoadingViewIsFound) {
    auto card = std::make_shared<View>(Rect{0, 100, 320, 60});
    root->addSubview(card);
    label("详情", {20, 10, 80, 24}, card);
    auto over = std::make_shared<View>(Rect{0, 100, 320, 60});
    root->addSubview(over);
    auto top = label("加载中", {30, 12, 80, 24}, over);
    EXPECT_EQ(kinds("text over text").size(), 1u);
    // A panel painted between them hides the one below.
    over->setBackgroundColor(Color::white());
    EXPECT_TRUE(kinds("text over text").empty());
    over->setBackgroundColor(std::nullopt);
    top->setFrame({200, 12, 80, 24});
    EXPECT_TRUE(kinds("text over text").empty());
    over->removeFromSuperview();

    // A picture in another view over part of a text cuts it; over all of it, it hides it.
    auto balloonLayer = std::make_shared<View>(root->bounds());
    root->addSubview(balloonLayer);
    auto balloon = std::make_shared<ImageView>(Rect{40, 100, 60, 60});
    balloon->setImage(Image::imageWithColor(Color::rgb(230, 60, 40), {60, 60}));
    balloonLayer->addSubview(balloon);
    EXPECT_EQ(kinds("covered").size(), 1u);
    balloon->setFrame({0, 90, 200, 80});
    EXPECT_TRUE(kinds("covered").empty());
    balloonLayer->removeFromSuperview();

    // A painted panel of another screen (a sheet) whose top runs through a
    // line cuts it as a picture does; one below the line, over all of it, or
    // a dialog over the shade that puts the page behind it, does not.
    struct Sheet {
        const char* what;
        double top;
        bool shaded, covered;
    } sheets[] = {{"its top through the line", 120, false, true},
                  {"below the line", 136, false, false},
                  {"over all of it", 100, false, false},
                  {"a dialog over the shaded page", 120, true, false}};
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.what);
        auto screen = std::make_shared<View>(root->bounds());
        if (c.shaded) screen->setBackgroundColor(Color::black().withAlpha(0.3));
        auto panel = std::make_shared<View>(Rect{0, c.top, 320, 568 - c.top});
        panel->setBackgroundColor(Color::white());
        screen->addSubview(panel);
        root->addSubview(screen);
        EXPECT_EQ(kinds("covered").size(), c.covered ? 1u : 0u);
        screen->removeFromSuperview();
    }

    auto loading = std::make_shared<View>(Rect{110, 250, 100, 100});
    loading->setBackgroundColor(Color::black().withAlpha(0.7));
    auto spinner = std::make_shared<ActivityIndicatorView>();
    spinner->setFrame({30, 20, 40, 40});
    loading->addSubview(spinner);
    label("请稍候", {10, 70, 80, 20}, loading);
    root->addSubview(loading);
    spinner->startAnimating();
    auto amount = std::make_shared<View>(Rect{0, 280, 320, 40});
    root->addSubview(amount);
    auto shown = label("50.40", {140, 8, 60, 24}, amount);
    EXPECT_EQ(kinds("over loading").size(), 1u);
    // The same amount in a text field (the bill's own field) is drawn over it too.
    shown->removeFromSuperview();
    auto field = std::make_shared<TextField>(Rect{130, 8, 80, 24});
    field->setText("50.40");
    amount->addSubview(field);
    EXPECT_EQ(kinds("over loading").size(), 1u);
    // Below the loading view, or once it stops, the amount is no fault.
    root->bringSubviewToFront(loading);
    EXPECT_TRUE(kinds("over loading").empty());
    root->bringSubviewToFront(amount);
    spinner->stopAnimating();
    loading->setHidden(true);
    EXPECT_TRUE(kinds("over loading").empty());
}

// A screen is pictured once no request is under way (or after the time
// given at most), so a picture shows what came back.
TEST_F(LayoutRules, APictureWaitsForTheRequestsUnderWayForTwoSecondsAtMost) {
    InFlight::begin();
    // Timed from before the answer's thread starts its 300 ms: a loaded machine
    // may run that thread a while before this one reads the clock again.
    auto started = std::chrono::steady_clock::now();
    std::thread answer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        InFlight::end();
    });
    EXPECT_TRUE(Driver::settleForPicture());
    auto waited = std::chrono::steady_clock::now() - started;
    answer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(290));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));

    InFlight::begin();  // a request that does not come back in time
    started = std::chrono::steady_clock::now();
    EXPECT_FALSE(Driver::settleForPicture(0.5));
    waited = std::chrono::steady_clock::now() - started;
    InFlight::end();
    EXPECT_GE(waited, std::chrono::milliseconds(490));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    EXPECT_TRUE(Driver::settleForPicture());
}

// Nor is it pictured while a wait's spinner turns (the list under a loading
// box has not come yet) or before a game engine's first frame.
TEST_F(LayoutRules, APictureWaitsForTheSpinnerToStopAndTheEnginesFirstFrame) {
    auto spinner = std::make_shared<ActivityIndicatorView>();
    spinner->setFrame({140, 260, 40, 40});
    root->addSubview(spinner);
    spinner->startAnimating();
    auto later = [](auto what) {
        return std::thread([what] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Dispatch::main().async(what);
        });
    };
    auto started = std::chrono::steady_clock::now();
    auto stop = later([spinner] { spinner->stopAnimating(); });
    EXPECT_TRUE(Driver::settleForPicture());
    stop.join();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(290));
    EXPECT_FALSE(spinner->isAnimating());
    // A spinner that is not shown is no wait.
    spinner->startAnimating();
    spinner->setHidden(true);
    EXPECT_TRUE(Driver::settleForPicture(0.5));
    spinner->removeFromSuperview();

    struct Engine : EngineHostDelegate {};
    auto engine = std::make_shared<Engine>();
    auto host = std::make_shared<EngineHostView>(Rect{0, 0, 320, 500});
    host->setDelegate(engine);
    root->addSubview(host);
    host->startAnimation();
    EXPECT_FALSE(Driver::settleForPicture(0.5)) << "no frame yet";
    started = std::chrono::steady_clock::now();
    auto first = later([host] { host->setFrameImage(Image::imageWithColor(Color::rgb(90, 170, 90), {320, 500})); });
    EXPECT_TRUE(Driver::settleForPicture());
    first.join();
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(290));
    EXPECT_TRUE(host->frameImage());
    host->stopAnimation();
}


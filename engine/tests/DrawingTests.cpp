#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/2d/Animation.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/FileUtils.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Scale9Sprite.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/Image.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {

class DrawingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        run(scene);
    }
    // The design point's pixel of a frame drawn now.
    platform::Color pixel(float x, float y) {
        auto frame = director()->renderScene();
        auto p = director()->getOpenGLView()->designToFrameTransform().apply(Vec2(x, y));
        return frame->colorAtPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool is(const platform::Color& c, int r, int g, int b) {
        auto near = [](double v, int want) { return std::abs(v * 255 - want) < 3; };
        return near(c.red, r) && near(c.green, g) && near(c.blue, b);
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(DrawingTest, SheetFramesTrimmedRotatedAndFlippedLandWhereTheyBelong) {
    auto* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(cache->frameCount(), 3u);

    auto* red = Sprite::createWithSpriteFrameName("red.png");
    red->setScale(4);
    red->setPosition(100, 100);
    auto* green = Sprite::createWithSpriteFrameName("green.png");
    EXPECT_EQ(green->getContentSize(), Size(20, 20));  // the untrimmed size
    green->setScale(4);
    green->setPosition(300, 100);
    auto* flag = Sprite::createWithSpriteFrameName("flag.png");
    EXPECT_EQ(flag->getContentSize(), Size(16, 8));
    flag->setScale(10);
    flag->setPosition(500, 500);
    auto* flipped = Sprite::createWithSpriteFrameName("flag.png");
    flipped->setScale(10);
    flipped->setFlippedY(true);
    flipped->setPosition(500, 800);
    for (auto* s : {red, green, flag, flipped}) scene->addChild(s);

    EXPECT_TRUE(is(pixel(100, 100), 255, 0, 0));
    EXPECT_TRUE(is(pixel(300 + 8, 100), 0, 255, 0));          // moved right by its offset
    EXPECT_TRUE(is(pixel(300 - 36, 100), 0, 0, 0));           // the trimmed margin is empty
    EXPECT_TRUE(is(pixel(500, 500 + 20), 255, 255, 0));       // top half of the turned frame
    EXPECT_TRUE(is(pixel(500, 500 - 20), 0, 0, 255));
    EXPECT_TRUE(is(pixel(500, 800 + 20), 0, 0, 255));         // upside down
    red->setColor(Color3B(0, 0, 0));
    EXPECT_TRUE(is(pixel(100, 100), 0, 0, 0));
    red->setColor(Color3B::WHITE);
    red->setOpacity(0);
    EXPECT_TRUE(is(pixel(100, 100), 0, 0, 0));

    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist"));
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("../DrawingTests.cpp"), "");  // outside
    EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename("/etc/hostname"), "");
    EXPECT_NE(FileUtils::getInstance()->fullPathForFilename(fixtures() + "/bar.png"), "");
}

// A sheet's picture is decoded when a frame of it is first drawn, not when
// the sheet is added, and given back while the frames stop; one whose pixels
// turn out damaged then draws nothing.
TEST_F(DrawingTest, ASheetsPictureIsDecodedWhenFirstDrawn) {
    const auto folder = platform::testing::testRunFolder("late-sheets");
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string sheet = read(fixtures() + "/sheet.plist");
    sheet.replace(sheet.find("<string>sheet.png<"), 18, "<string>damaged.png<");
    std::ofstream(folder / "damaged.plist") << sheet;
    std::ofstream(folder / "damaged.png", std::ios::binary) << read(fixtures() + "/sheet.png").substr(0, 40);  // its header, no pixels
    FileUtils::getInstance()->addSearchPath(folder.string());
    auto* textures = TextureCache::getInstance();
    auto* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
    auto* texture = textures->getTextureForKey("sheet.png");
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(textures->decodedBytes(), 0u);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));  // known from the file's header

    auto* red = Sprite::createWithSpriteFrameName("red.png");
    red->setScale(4);
    red->setPosition(100, 100);
    scene->addChild(red);
    EXPECT_TRUE(is(pixel(100, 100), 255, 0, 0));
    EXPECT_TRUE(texture->isDecoded());
    EXPECT_EQ(textures->decodedBytes(), 64u * 32u * 4u);
    // Its frames stopped (the game off screen), it gives its pixels back until drawn again.
    director()->stopAnimation();
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(textures->decodedBytes(), 0u);
    red->setPosition(120, 100);
    EXPECT_TRUE(is(pixel(120, 100), 255, 0, 0));
    EXPECT_TRUE(texture->isDecoded());

    frames->removeSpriteFrames();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("damaged.plist"));
    auto* damaged = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_TRUE(damaged);
    damaged->setScale(4);
    damaged->setPosition(300, 300);
    scene->addChild(damaged);
    EXPECT_TRUE(is(pixel(300, 300), 0, 0, 0));
    ASSERT_TRUE(textures->getTextureForKey("damaged.png"));
    EXPECT_EQ(textures->getTextureForKey("damaged.png")->getImage(), nullptr);
}

TEST_F(DrawingTest, AFrameAnimationOfTwentyThreeFramesEndsAfterItsDuration) {
    auto* texture = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_TRUE(texture);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 23; ++i)
        frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i % 2 ? 16 : 0, 0, 16, 16)));
    auto* animation = Animation::createWithSpriteFrames(frames, 0.03f);
    frames[22]->retain();  // looked at after the action has gone
    auto* sprite = Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    auto* animate = Animate::create(animation);
    EXPECT_NEAR(animate->getDuration(), 0.69, 1e-5);
    sprite->runAction(animate);
    steps(0.66, 0.03);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    EXPECT_EQ(animate->getCurrentFrameIndex(), 22);  // the last frame shows from 0.66
    step(0.03);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[22]));
    frames[22]->release();
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
}

TEST_F(DrawingTest, ACharacterMapLabelIsItsCellsWideAndDrawsItsGlyphs) {
    auto* label = LabelAtlas::create("100", "digits.png", 32, 45, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(96, 45));
    label->setPosition(200, 200);
    scene->addChild(label);
    EXPECT_TRUE(is(pixel(200 + 8, 220), 25, 25, 25));        // '1'
    EXPECT_TRUE(is(pixel(200 + 32 + 8, 220), 0, 0, 0));      // '0'
    label->setString("9");
    EXPECT_EQ(label->getContentSize(), Size(32, 45));
    EXPECT_TRUE(is(pixel(200 + 8, 220), 225, 225, 225));
    EXPECT_EQ(LabelAtlas::create("1", "missing.png", 32, 45, '0'), nullptr);
}

TEST_F(DrawingTest, AProgressBarFillsFromItsMidpointAlongItsRate) {
    auto* bar = ProgressTimer::create(Sprite::create("bar.png"));
    ASSERT_TRUE(bar);
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(40);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(100, 100);
    bar->setScale(2);
    scene->addChild(bar);
    auto frame = director()->renderScene();
    auto* glview = director()->getOpenGLView();
    int green = 0;
    for (int x = 0; x < 250; ++x) {
        auto p = glview->designToFrameTransform().apply(Vec2(100 + x + 0.5f, 110));
        if (frame->colorAtPixel(static_cast<int>(p.x), static_cast<int>(p.y)).green > 0.5) ++green;
    }
    // 40 % of a 200-point bar: 80 points, in pixels of a 1.058 scale
    EXPECT_NEAR(green, 80, 1.5);
    EXPECT_TRUE(is(pixel(110, 110), 0, 200, 0));
    EXPECT_TRUE(is(pixel(190, 110), 0, 0, 0));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(DrawingTest, ClippingShowsChildrenInsideTheStencilOrOutsideWhenInverted) {
    auto* stencil = Sprite::create();
    stencil->setTextureRect(Rect(0, 0, 100, 100));
    stencil->setAnchorPoint(Vec2(0, 0));
    stencil->setPosition(100, 100);
    auto* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    scene->addChild(clip);
    EXPECT_TRUE(is(pixel(150, 150), 0, 0, 255));
    EXPECT_TRUE(is(pixel(300, 300), 0, 0, 0));
    clip->setInverted(true);
    EXPECT_TRUE(is(pixel(150, 150), 0, 0, 0));
    EXPECT_TRUE(is(pixel(300, 300), 0, 0, 255));
}

// A clip that drew the same last frame shows what it drew; a change to its
// children or its stencil shows in the next frame.
TEST_F(DrawingTest, AClipRedrawsWhatChangedInItOrItsStencil) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        scene->removeAllChildrenWithCleanup(true);
        auto* stencil = Sprite::create();
        stencil->setTextureRect(Rect(0, 0, 100, 100));
        stencil->setAnchorPoint(Vec2(0, 0));
        stencil->setPosition(100, 100);
        auto* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        auto* fill = LayerColor::create(Color4B(0, 0, 255, 255));
        clip->addChild(fill);
        scene->addChild(clip);
        const int in = inverted ? 0 : 255, out = inverted ? 255 : 0;
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(is(pixel(150, 150), 0, 0, in));
            EXPECT_TRUE(is(pixel(300, 300), 0, 0, out));
        }
        fill->setColor(Color3B(255, 0, 0));
        EXPECT_TRUE(is(pixel(150, 150), in, 0, 0));
        EXPECT_TRUE(is(pixel(300, 300), out, 0, 0));
        stencil->setPosition(250, 250);
        EXPECT_TRUE(is(pixel(150, 150), out, 0, 0));
        EXPECT_TRUE(is(pixel(300, 300), in, 0, 0));
        clip->setPosition(-100, -100);  // the stencil moves with its clip
        EXPECT_TRUE(is(pixel(200, 200), in, 0, 0));
        EXPECT_TRUE(is(pixel(300, 300), out, 0, 0));
    }
}

// A fading text is drawn in a group only as large as its ink: every pixel it
// touches fully opaque it touches faded too, italic overhang and descenders included.
TEST_F(DrawingTest, AFadingTextTouchesThePixelsItTouchesOpaque) {
    scene->addChild(LayerColor::create(Color4B(40, 120, 40, 255)), -1);
    auto* label = Label::createWithSystemFont("点击继续 gjpqy Wf", "", 40);
    label->setPosition(333.3f, 555.5f);
    label->setRotation(7);
    scene->addChild(label);
    auto touched = [&](GLubyte opacity) {
        label->setOpacity(opacity);
        auto frame = director()->renderScene();
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < frame->pixelHeight(); ++y)
            for (int x = 0; x < frame->pixelWidth(); ++x) {
                auto c = frame->colorAtPixel(x, y);
                if (!is(c, 40, 120, 40) || c.red * 255 != 40) pixels.insert({x, y});
            }
        return pixels;
    };
    const auto opaque = touched(255);
    ASSERT_GT(opaque.size(), 100u);
    EXPECT_EQ(touched(254), opaque);
}

// Frames are drawn into kept bitmaps: a frame still held is never drawn over.
TEST_F(DrawingTest, AFrameHeldKeepsItsPixelsWhileLaterFramesAreDrawn) {
    auto* fill = LayerColor::create(Color4B(0, 0, 255, 255));
    scene->addChild(fill);
    auto first = director()->renderScene();
    std::vector<std::shared_ptr<platform::Image>> later;
    for (int i = 0; i < 6; ++i) {
        fill->setColor(Color3B(static_cast<GLubyte>(40 * i), 255, 0));
        later.push_back(director()->renderScene());
        if (i % 2) later.erase(later.begin());  // some let go, others kept
    }
    EXPECT_TRUE(is(first->colorAtPixel(10, 10), 0, 0, 255));
    for (std::size_t i = 0; i < later.size(); ++i)
        for (std::size_t j = i + 1; j < later.size(); ++j) EXPECT_NE(later[i]->surface(), later[j]->surface());
    EXPECT_TRUE(is(later.back()->colorAtPixel(10, 10), 200, 255, 0));
}

TEST_F(DrawingTest, NineSliceKeepsItsCornersWhenStretched) {
    auto* frame = ui::Scale9Sprite::create("frame9.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getOriginalSize(), Size(30, 30));
    frame->setContentSize(Size(300, 100));
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(100, 100);
    scene->addChild(frame);
    EXPECT_TRUE(is(pixel(105, 105), 255, 0, 0));    // corner
    EXPECT_TRUE(is(pixel(250, 150), 255, 255, 255));  // stretched centre
    EXPECT_TRUE(is(pixel(395, 150), 255, 0, 0));    // right edge, 10 points wide
    EXPECT_TRUE(is(pixel(385, 150), 255, 255, 255));
    EXPECT_EQ(ui::Scale9Sprite::create("missing.png"), nullptr);
}

// A label from a font file (here a monospaced one put in the writable
// folder) is set in its family; a missing file makes no label.
TEST_F(DrawingTest, TrueTypeLabelsTakeTheFamilyOfTheirFile) {
    const std::string file = FileUtils::getInstance()->writablePathFor("mono.ttf");
    ASSERT_FALSE(file.empty());
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", file,
                               std::filesystem::copy_options::overwrite_existing);
    auto* narrow = Label::createWithTTF("iiii", file, 20);
    auto* wide = Label::createWithTTF("WWWW", file, 20);
    ASSERT_TRUE(narrow && wide);
    EXPECT_NEAR(narrow->getContentSize().width, wide->getContentSize().width, 0.5);
    EXPECT_GT(Label::createWithSystemFont("WWWW", "", 20)->getContentSize().width,
              Label::createWithSystemFont("iiii", "", 20)->getContentSize().width + 10);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "sheet.plist", 20), nullptr);  // no font
}

TEST_F(DrawingTest, SystemFontLabelsMeasureWrapAndAlign) {
    auto* one = Label::createWithSystemFont("今日关爱次数已达上限了呢~", "", 35);
    EXPECT_GT(one->getContentSize().width, 300);
    EXPECT_LT(one->getContentSize().height, 60);
    auto* wrapped = Label::createWithSystemFont("今日关爱次数已达上限了呢~", "", 35, Size(200, 0),
                                                TextHAlignment::CENTER);
    EXPECT_EQ(wrapped->getContentSize().width, 200);
    EXPECT_GT(wrapped->getStringNumLines(), 1);
    auto* word = Label::createWithSystemFont("abcdefghijklmnopqrstuvwxyz", "", 20, Size(100, 0));
    word->setLineBreakWithoutSpace(true);
    EXPECT_GT(word->getStringNumLines(), 1);
    EXPECT_EQ(word->getContentSize().width, 100);
    auto* boxed = Label::createWithSystemFont("Lv:3", "", 30, Size(120, 80), TextHAlignment::RIGHT,
                                              TextVAlignment::BOTTOM);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 80));
    boxed->setString("");
    EXPECT_EQ(boxed->getContentSize(), Size(120, 80));
    auto* empty = Label::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(DrawingTest, ThirteenAsyncLoadsCompleteInRequestOrder) {
    std::vector<std::string> names = {"sheet.png", "digits.png", "bar.png", "white.png", "frame9.png",
                                      "particle.png", "missing.png", "broken.png"};
    std::vector<int> order;
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 13; ++i)
        TextureCache::getInstance()->addImageAsync(names[static_cast<std::size_t>(i) % names.size()],
                                                   [&order, &textures, i](Texture2D* t) {
                                                       order.push_back(i);
                                                       textures.push_back(t);
                                                   });
    ASSERT_TRUE(platform::testing::waitFor([&] { return order.size() == 13; }));
    for (int i = 0; i < 13; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(textures[0]);
    EXPECT_EQ(textures[6], nullptr);  // missing
    EXPECT_EQ(textures[7], nullptr);  // broken
    EXPECT_EQ(textures[8], textures[0]);  // the same file, one texture
}

TEST_F(DrawingTest, AFrameOfTheGardenAsAPicture) {
    // Looked at once by eye: dim layer, sprites, a label, a bar and a clipped ticker.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    auto* back = LayerColor::create(Color4B(40, 120, 40, 255));
    scene->addChild(back, -1);
    for (int i = 0; i < 5; ++i) {
        auto* s = Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "flag.png");
        s->setScale(5);
        s->setRotation(static_cast<float>(i * 20));
        s->setPosition(150 + i * 100, 900);
        scene->addChild(s);
    }
    auto* label = Label::createWithSystemFont("恭喜升级至3级:", "", 40);
    label->setTextColor(Color4B(255, 224, 3, 255));
    label->setPosition(360, 700);
    scene->addChild(label);
    auto* digits = LabelAtlas::create("2017", "digits.png", 32, 45, '0');
    digits->setPosition(300, 550);
    scene->addChild(digits);
    auto* dim = LayerColor::create(Color4B(0, 0, 0, 60));
    scene->addChild(dim, 999);
    auto image = director()->renderScene();
    auto path = platform::testing::testHome() / "garden.png";
    ASSERT_TRUE(image->writePng(path));
    if (const char* keep = std::getenv("PELIX_KEEP_PNG")) image->writePng(keep);  // to look at
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(DrawingTest, APictureDrawnAgainAtItsSizeLooksAsItDidWhenScaledAsItWasDrawn) {
    // The design's scale onto the device is no whole number: each picture is
    // scaled; from its second frame at one size it is scaled once and kept.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    auto* back = LayerColor::create(Color4B(40, 120, 40, 255));
    scene->addChild(back, -1);
    auto* framed = Sprite::create("frame9.png");
    framed->setScale(5);
    framed->setPosition(200, 600);
    framed->setOpacity(200);
    scene->addChild(framed);
    auto* red = Sprite::createWithSpriteFrameName("red.png");  // a frame of a sheet: no neighbour bleeds in
    red->setScale(7.3f);
    red->setPosition(500, 600);
    scene->addChild(red);
    // Turned and shrunk (a swaying orchid): shrunk once, then only turned.
    auto* turned = Sprite::create("digits.png");
    turned->setScale(0.6f);
    turned->setRotation(4);
    turned->setPosition(360, 300);
    scene->addChild(turned);
    auto first = director()->renderScene();
    director()->renderScene();
    auto kept = director()->renderScene();
    ASSERT_EQ(first->size().width, kept->size().width);
    const int width = static_cast<int>(first->size().width * first->scale());
    const int height = static_cast<int>(first->size().height * first->scale());
    int differ = 0;
    for (int y = 0; y < height; y += 1)
        for (int x = 0; x < width; x += 1) {
            auto a = first->colorAtPixel(x, y), b = kept->colorAtPixel(x, y);
            if (std::abs(a.red - b.red) > 0.1 || std::abs(a.green - b.green) > 0.1 || std::abs(a.blue - b.blue) > 0.1)
                ++differ;
        }
    // At most the pictures' outlines move by half a pixel: 30 x 5, 16 x 7.3 and
    // 320 x 0.6 by 45 x 0.6 points at about 1.06 pixels each.
    EXPECT_LT(differ, 2 * (160 + 160) + 2 * (124 + 124) + 2 * (203 + 29)) << differ << " pixels differ";
    EXPECT_TRUE(is(pixel(500, 600), 255, 0, 0));
}

// A node squeezed flat (a bone or a scale tween at nothing on one axis) covers
// no pixel, and what is drawn after it in the same frame still shows.
TEST_F(DrawingTest, ANodeScaledToNothingLeavesTheRestOfTheFrameDrawn) {
    auto* flat = LayerColor::create(Color4B(255, 0, 0, 255));
    flat->setScaleX(0);
    scene->addChild(flat);
    auto* after = LayerColor::create(Color4B(0, 0, 255, 255), 100, 100);
    after->setPosition(100, 100);
    scene->addChild(after);
    EXPECT_TRUE(is(pixel(150, 150), 0, 0, 255));
    EXPECT_TRUE(is(pixel(300, 300), 0, 0, 0));
}

// A list of the same picture scaled out and in (a shop's rows as it opens and
// closes) keeps one scaled copy, of the size it rests at, not one of every
// size it passed through; a picture no frame has drawn for a while, the
// frames' stop and the engine's end let them go.
TEST_F(DrawingTest, PicturesScaledOnceAreKeptOnlyForTheSizesTheyRestAt) {
    purgeScaledPictures();
    auto* list = Node::create();
    list->setPosition(360, 584);
    scene->addChild(list);
    for (int row = 0; row < 10; ++row) {
        auto* strip = Sprite::create("frame9.png");
        strip->setScale(4);
        strip->setPosition(0, -200 + 40.f * float(row));
        list->addChild(strip);
    }
    steps(0.2, 1.0 / 60);
    const std::size_t resting = scaledPicturesBytes();
    EXPECT_GT(resting, 0u);
    for (int walk = 0; walk < 3; ++walk) {
        list->runAction(Sequence::create(ScaleTo::create(0.15f, 0.2f), ScaleTo::create(0.15f, 1), nullptr));
        steps(0.5, 1.0 / 60);
        EXPECT_EQ(scaledPicturesBytes(), resting) << "walk " << walk;
    }
    // Closed, while something else moves: ten seconds on, its copies are let go.
    list->setVisible(false);
    auto* dot = Sprite::create("white.png");
    dot->setPosition(100, 100);
    dot->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    scene->addChild(dot);
    steps(5, 1.0 / 60);
    EXPECT_GE(scaledPicturesBytes(), resting);
    steps(6, 1.0 / 60);
    EXPECT_LT(scaledPicturesBytes(), resting);
    list->setVisible(true);
    steps(0.1, 1.0 / 60);
    EXPECT_GE(scaledPicturesBytes(), resting) << "shown again, scaled again";
    // Off screen no frame is drawn to age them: the stop lets them go.
    director()->stopAnimation();
    EXPECT_EQ(scaledPicturesBytes(), 0u);
    list->setPosition(361, 584);  // drawn again where it rests
    steps(0.1, 1.0 / 60);
    EXPECT_GE(scaledPicturesBytes(), resting);
    director()->end();
    EXPECT_EQ(scaledPicturesBytes(), 0u);
}

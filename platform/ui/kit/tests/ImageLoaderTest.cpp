/*
 * Tests image loading end to end. A local server answers with small solid-colour PNGs or with
 * failures, the loader brings them into views through the shared cache, and the tests read pixels,
 * cache types and request counts to tell where an image came from. The fixture registers its
 * replies before starting the server and empties both memory and disk, because the shared cache
 * outlives a single test and a leftover entry would change the counts. Network results are awaited
 * with waitFor, while cache hits are checked straight after the call. The last test builds a cache
 * of its own to try the memory limit.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Digest.h"
#include "platform/foundation/CacheCensus.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/kit/ImageCache.h"
#include "platform/ui/kit/ImageLoader.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInServer.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// A single colour lets one pixel stand for the whole picture, and 4x4 gives a known decoded size:
// 4 * 4 pixels of 4 bytes, 64 in all.
sandbox::Reply png(const Color& c) {
    sandbox::Reply r;
    r.body = toString(Image::imageWithColor(c, {4, 4})->pngData());
    r.contentType = "image/png";
    return r;
}

class ImageLoaderTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        platform::testing::UiTest::SetUp();
        // Set before any request goes out, so that connections to the sandbox server can be
        // checked against its own CA file.
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        server.reply("GET", "/red.png", png(Color::red_()));
        server.reply("GET", "/blue.png", png(Color::systemBlue()));
        server.reply("GET", "/slow.png", png(Color::black()));
        server.reply("GET", "/missing.png", sandbox::Reply::text(404, "no"));
        server.reply("GET", "/page.html", sandbox::Reply::text(200, "<html></html>"));
        server.start();
        ImageCache::shared().clearMemory();
        ImageCache::shared().clearDisk();
    }
    void TearDown() override {
        server.stop();
        // Drops the CA setting made in SetUp, so it does not reach tests that run later in the
        // same process.
        Settings::shared().clearOverrides();
        platform::testing::UiTest::TearDown();
    }
    // Compares the top left pixel only, and not its alpha. The tolerance of 0.02 is about five
    // steps of an 8-bit channel (0.02 * 255 = 5.1), room enough for rounding in the PNG round
    // trip. A null image counts as a mismatch, so the check can be polled before an image has
    // arrived.
    static bool isColor(const ImagePtr& i, const Color& c) {
        if (!i) return false;
        Color p = i->colorAtPixel(0, 0);
        return std::abs(p.red - c.red) < 0.02 && std::abs(p.green - c.green) < 0.02 && std::abs(p.blue - c.blue) < 0.02;
    }
    sandbox::StandInServer server;
    // Kept as one object so that tests can check for this very image, not merely for another grey
    // one.
    ImagePtr placeholder = Image::imageWithColor(Color::gray(), {1, 1});
};

TEST_F(ImageLoaderTest, PlaceholderThenImageThenServedFromTheCaches) {
    auto first = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
    window->addSubview(first);
    ImageLoader::setImageWithURLPlaceholderImage(first, server.url("/red.png"), placeholder);
    // Checked before any waiting, while the reply cannot yet have replaced it.
    EXPECT_EQ(first->image(), placeholder);
    ASSERT_TRUE(platform::testing::waitFor([&] { return isColor(first->image(), Color::red_()); }));
    EXPECT_EQ(server.requestCount("/red.png"), 1u);

    // Another view with the same address: from memory, at once, no request.
    auto second = std::make_shared<ImageView>();
    // Starts as None, so reading Memory below without a wait proves that the completion ran before
    // the call returned.
    ImageCacheType from = ImageCacheType::None;
    ImageLoader::setImageWithURLPlaceholderImage(second, server.url("/red.png"), placeholder,
                                                 [&](ImagePtr, const std::optional<Error>&, ImageCacheType t) { from = t; });
    EXPECT_TRUE(isColor(second->image(), Color::red_()));
    EXPECT_EQ(from, ImageCacheType::Memory);

    // A memory warning empties the memory; the file under Library/Caches serves.
    Driver().memoryWarning();
    EXPECT_EQ(ImageCache::shared().memoryCount(), 0u);
    // The file is named by the SHA-256 of the whole address, in hex, so a change to the key or to
    // the hash makes existing files unreachable.
    auto file = Files::cachesDir() / "ImageCache" / Digest::hex(DigestAlgorithm::SHA256, server.url("/red.png"));
    EXPECT_TRUE(std::filesystem::exists(file));
    // No wait here either: a disk hit is also delivered within the call. The variable still holds
    // Memory from the second view, so Disk can only come from this load.
    auto third = std::make_shared<ImageView>();
    ImageLoader::setImageWithURLPlaceholderImage(third, server.url("/red.png"), placeholder,
                                                 [&](ImagePtr, const std::optional<Error>&, ImageCacheType t) { from = t; });
    EXPECT_TRUE(isColor(third->image(), Color::red_()));
    EXPECT_EQ(from, ImageCacheType::Disk);
    // Still the one request from the first view, after three loads of the same address.
    EXPECT_EQ(server.requestCount("/red.png"), 1u);
}

TEST_F(ImageLoaderTest, SharedRequestsLateRepliesAndFailures) {
    // Two views at once: one request.
    auto a = std::make_shared<ImageView>(), b = std::make_shared<ImageView>();
    auto button = std::make_shared<Button>();
    // All three loads start before the test waits for anything, so the later two find the first
    // still under way and must join it.
    ImageLoader::setImageWithURLPlaceholderImage(a, server.url("/blue.png"));
    ImageLoader::setImageWithURLPlaceholderImage(b, server.url("/blue.png"));
    ImageLoader::setBackgroundImageWithURLForStatePlaceholderImage(button, server.url("/blue.png"), ControlStateNormal);
    // Waits for the second view and the button; the first view, which asked earliest, must have
    // its image by then as well.
    ASSERT_TRUE(platform::testing::waitFor([&] { return b->image() && button->backgroundImageForState(0); }));
    EXPECT_TRUE(isColor(a->image(), Color::systemBlue()));
    EXPECT_EQ(server.requestCount("/blue.png"), 1u);

    // A view given a new address keeps it when the old reply comes late.
    auto c = std::make_shared<ImageView>();
    // The hold has to be in place before the load starts, or the request could be answered at once
    // and the reply would not be late.
    auto slow = server.holdNext([](const httplib::Request& r) { return r.path == "/slow.png"; });
    ImageLoader::setImageWithURLPlaceholderImage(c, server.url("/slow.png"), placeholder);
    ImageLoader::setImageWithURLPlaceholderImage(c, server.url("/red.png"), placeholder);
    // Both conditions matter: the old request has reached the server and the new image is already
    // showing, so the release below surely delivers the old reply last.
    ASSERT_TRUE(platform::testing::waitFor([&] { return slow->caught() && isColor(c->image(), Color::red_()); }));
    slow->release();
    // The image's arrival in memory is the sign that the late reply was handled. Without this wait
    // the colour check could pass simply because nothing had happened yet.
    ASSERT_TRUE(platform::testing::waitFor(
        [&] { return ImageCache::shared().imageFromMemoryCacheForKey(server.url("/slow.png")) != nullptr; }));
    EXPECT_TRUE(isColor(c->image(), Color::red_()));

    // Failures keep the placeholder, report an error and cache nothing.
    for (const char* path : {"/missing.png", "/page.html"}) {
        SCOPED_TRACE(path);
        // The first path fails by its status, 404; the second succeeds with 200 but its body is
        // HTML, which gives no image.
        auto d = std::make_shared<ImageView>();
        std::optional<Error> error;
        bool done = false;
        ImageLoader::setImageWithURLPlaceholderImage(d, server.url(path), placeholder,
                                                     [&](ImagePtr image, const std::optional<Error>& e, ImageCacheType) {
                                                         EXPECT_FALSE(image);
                                                         error = e;
                                                         done = true;
                                                     });
        // Waits for the call itself and not for the error, so a completion that brings no error
        // fails at the next check instead of running out the wait.
        ASSERT_TRUE(platform::testing::waitFor([&] { return done; }));
        EXPECT_TRUE(error);
        EXPECT_EQ(d->image(), placeholder);
        EXPECT_FALSE(ImageCache::shared().imageFromCacheForKey(server.url(path)));
    }
}

TEST_F(ImageLoaderTest, WithDecompressionOffMemoryKeepsTheFileBytesAndStillServesTheImage) {
    auto& cache = ImageCache::shared();
    auto& loader = ImageLoader::shared();
    ASSERT_TRUE(cache.shouldDecompressImages());
    ASSERT_TRUE(loader.shouldDecompressImages());
    // A destructor puts the settings back even when an ASSERT leaves the test early. Restoring to
    // true is right because the two checks above have just shown that both were on.
    struct Restore {
        ~Restore() {
            ImageCache::shared().setShouldDecompressImages(true);
            ImageLoader::shared().setShouldDecompressImages(true);
        }
    } restore;
    // The same colour and size as the served picture, so its encoded length is what memory should
    // cost when the file bytes are kept.
    const std::size_t pngSize = Image::imageWithColor(Color::red_(), {4, 4})->pngData().size();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "decompressed" : "kept compressed");
        // Emptied on each pass; otherwise the second would find the image stored under the first
        // pass's setting.
        cache.clearMemory();
        cache.clearDisk();
        cache.setShouldDecompressImages(on);
        loader.setShouldDecompressImages(on);
        ImagePtr got;
        loader.loadImageWithURL(server.url("/red.png"), [&](ImagePtr i, const std::optional<Error>&, ImageCacheType) { got = i; });
        ASSERT_TRUE(platform::testing::waitFor([&] { return got != nullptr; }));
        EXPECT_TRUE(isColor(got, Color::red_()));
        // Decompressed, the cost is 64 bytes of pixels; kept compressed, it is the length of the
        // PNG.
        EXPECT_EQ(cache.memoryCost(), on ? 4u * 4 * 4 : pngSize);
        // A memory hit gives the image either way, and a disk hit too.
        EXPECT_TRUE(isColor(cache.imageFromMemoryCacheForKey(server.url("/red.png")), Color::red_()));
        // With memory empty the next lookup has to read the disk, and it puts the image back into
        // memory at the same cost as before.
        cache.clearMemory();
        EXPECT_TRUE(isColor(cache.imageFromCacheForKey(server.url("/red.png")), Color::red_()));
        EXPECT_EQ(cache.memoryCost(), on ? 4u * 4 * 4 : pngSize);
        // Failures still reach the main thread.
        std::optional<Error> error;
        loader.loadImageWithURL(server.url("/missing.png"), [&](ImagePtr, const std::optional<Error>& e, ImageCacheType) { error = e; });
        ASSERT_TRUE(platform::testing::waitFor([&] { return error.has_value(); }));
        // The error carries the HTTP status as its code.
        EXPECT_EQ(error->code, 404);
    }
}

// The shared image cache and the bundle's named pictures say what they hold.
TEST_F(ImageLoaderTest, TheSharedCachesReportWhatTheyHoldToTheCensus) {
    // Takes a fresh reading on each call. An unknown name records a failure and returns an empty
    // size, since gtest's ASSERT macros cannot be used in a lambda that returns a value.
    auto reading = [](const std::string& name) {
        for (const auto& cache : CacheCensus::read())
            if (cache.name == name) return cache;
        ADD_FAILURE() << "no cache " << name;
        return CacheSize{};
    };
    auto& cache = ImageCache::shared();
    auto image = Image::imageWithColor(Color::red_(), {8, 8});
    cache.storeImageDataForKey(image, image->pngData(), "census");
    EXPECT_EQ(reading("images").bytes, cache.memoryCost());
    EXPECT_EQ(reading("images").bound, ImageCache::kDefaultMemoryLimit);
    EXPECT_EQ(reading("images").entries, 1u);

    // Named pictures have a cache apart from the shared image cache, which SetUp does not empty;
    // clearing it here makes the count of one below exact.
    Image::clearNamedCache();
    EXPECT_EQ(reading("named images").bytes, 0u);
    auto named = Image::named("0_coin_normal");
    ASSERT_TRUE(named);
    EXPECT_GE(reading("named images").bytes, std::size_t(named->pixelWidth()) * named->pixelHeight() * 4);
    EXPECT_EQ(reading("named images").entries, 1u);
    Image::clearNamedCache();

}

// Memory holds its limit by giving up what was used longest ago; the disk keeps everything.
TEST_F(ImageLoaderTest, TheMemoryCacheHoldsItsLimitGivingUpTheImagesUsedLongestAgo) {
    // A separate instance with its own folder, so the small limits set here leave the shared cache
    // alone.
    ImageCache cache(Files::cachesDir() / "BoundedImageCache");
    EXPECT_EQ(cache.memoryLimit(), ImageCache::kDefaultMemoryLimit);
    auto picture = [](double side) { return Image::imageWithColor(Color::red_(), {side, side}); };
    auto store = [&](const std::string& key, double side) {
        auto image = picture(side);
        cache.storeImageDataForKey(image, image->pngData(), key);
    };
    // Measures what one 4x4 entry costs, so the limits below can be given in whole entries
    // whatever form memory keeps them in.
    store("probe", 4);
    const std::size_t each = cache.memoryCost();
    ASSERT_GT(each, 0u);
    cache.clearMemory();
    cache.setMemoryLimit(3 * each);
    for (const char* key : {"a", "b", "c"}) store(key, 4);
    // A lookup counts as use: the order from oldest becomes b, c, a, so storing d gives up b.
    ASSERT_TRUE(cache.imageFromMemoryCacheForKey("a"));  // now used last but for nothing
    store("d", 4);
    EXPECT_EQ(cache.memoryCount(), 3u);
    EXPECT_EQ(cache.memoryCost(), 3 * each);
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey("b"));
    // These lookups also set the order again, leaving d as the most recent, which is why d
    // survives the lower limit further down.
    for (const char* key : {"a", "c", "d"}) EXPECT_TRUE(cache.imageFromMemoryCacheForKey(key)) << key;
    // One picture above the limit is not kept, and pushes nothing out.
    store("large", 64);
    EXPECT_FALSE(cache.imageFromMemoryCacheForKey("large"));
    EXPECT_EQ(cache.memoryCount(), 3u);
    // A lower limit keeps the most recently used; the disk still has them all.
    cache.setMemoryLimit(each);
    EXPECT_EQ(cache.memoryCount(), 1u);
    EXPECT_TRUE(cache.imageFromMemoryCacheForKey("d"));
    // Reading b from disk brings it into memory, where there is room for one, so d has to go and
    // the count stays at 1.
    EXPECT_TRUE(isColor(cache.imageFromCacheForKey("b"), Color::red_()));
    EXPECT_EQ(cache.memoryCount(), 1u);
    EXPECT_TRUE(cache.imageFromMemoryCacheForKey("b"));
    // Served from disk without being kept in memory. Removing b then brings the cost to zero,
    // which shows that nothing else was left there.
    EXPECT_TRUE(isColor(cache.imageFromCacheForKey("large"), Color::red_()));
    cache.removeImageForKey("b");
    EXPECT_EQ(cache.memoryCost(), 0u);
    cache.clearDisk();
}

}  // namespace

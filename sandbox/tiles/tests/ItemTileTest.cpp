/*
 * Draws tiles and decodes their PNG bytes to check size, colours and repeatability, then
 * separately checks which picture paths yield an item name.
 */
#include "sandbox/tiles/ItemTile.h"

#include <gtest/gtest.h>

#include "platform/foundation/Bytes.h"
#include "platform/ui/Image.h"

namespace {

using sandbox::ItemTile;

platform::ImagePtr decoded(const std::string& png) {
    return platform::Image::imageWithData(platform::Bytes(png.begin(), png.end()));
}

TEST(ItemTile, EachItemHasAPictureOfItsOwnWithItsName) {
    auto film = decoded(ItemTile::png("长城")), other = decoded(ItemTile::png("归途"));
    // A failed decode must end the test here, because the checks below dereference film.
    ASSERT_TRUE(film && other);
    EXPECT_EQ(film->pixelWidth(), 240);
    EXPECT_NE(ItemTile::png("长城"), ItemTile::png("归途"));
    EXPECT_EQ(ItemTile::png("长城"), ItemTile::png("长城")) << "the same item, the same picture";
    // A plain ground with white words across its middle, none at its edge.
    const platform::Color ground = film->colorAtPixel(2, 2);
    // White would sum to 3.0, while the brightest ground, 0x1565C0, gives (21 + 101 + 192) / 255,
    // about 1.23.
    EXPECT_LT(ground.red + ground.green + ground.blue, 2.0);
    bool white = false;
    // The text is centred on row 80 of 160, so rows 60 to 99 cross it; one near-white pixel is
    // enough.
    for (int x = 0; x < 240 && !white; ++x)
        for (int y = 60; y < 100 && !white; ++y) {
            const auto c = film->colorAtPixel(x, y);
            white = c.red > 0.95 && c.green > 0.95 && c.blue > 0.95;
        }
    EXPECT_TRUE(white);
}

TEST(ItemTile, ReadsTheItemsNameFromThePicturesAddress) {
    struct Case {
        const char* path;
        // nullopt means the path is refused: %2F decodes to a slash, %E9%95 is two bytes of a
        // three-byte UTF-8 character, and %zz fails as hex.
        std::optional<std::string> name;
    } cases[] = {
        {"/images/tile/%E9%95%BF%E5%9F%8E.png", "长城"},
        {"/images/tile/商品1010.png", "商品1010"},
        {"/images/tile/.png", std::nullopt},
        {"/images/tile/a%2Fb.png", std::nullopt},
        {"/images/tile/%E9%95.png", std::nullopt},
        {"/images/tile/%zz.png", std::nullopt},
        {"/images/tile/name.jpg", std::nullopt},
        {"/images/start_01.png", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemTile::nameInPath(c.path), c.name) << c.path;
}

}  // namespace

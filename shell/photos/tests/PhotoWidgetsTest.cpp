#include <filesystem>

#include "shell/tests/ShellScreenTest.h"
#include "shell/photos/AssetPickerController.h"
#include "shell/photos/PhotoBrowser.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Image.h"

namespace {

namespace fs = std::filesystem;
using platform::ALAsset;

class Picked : public AssetPickerControllerDelegate {
public:
    void assetPickerControllerDidFinishPickingAssets(AssetPickerController&,
                                                     const std::vector<std::shared_ptr<ALAsset>>& assets) override {
        picked = assets;
        finished = true;
    }
    std::vector<std::shared_ptr<ALAsset>> picked;
    bool finished = false;
};

class Urls : public PhotoBrowserDataSource {
public:
    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser&) override { return urls.size(); }
    std::shared_ptr<BrowserPhoto> photoBrowserPhotoAtIndex(PhotoBrowser&, std::size_t i) override {
        return std::make_shared<BrowserPhoto>(urls[i]);
    }
    void photoBrowserRemovePhotoAtIndex(PhotoBrowser&, std::size_t i) override { urls.erase(urls.begin() + long(i)); }
    std::vector<std::string> urls;
};

class PhotoWidgetsTest : public shelltest::ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        std::error_code ignored;
        fs::remove_all(platform::Files::sandboxRoot() / "Media", ignored);
        platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusAuthorized);
    }
    // On a root screen, as the application shows it.
    template <class Screen>
    void showOnRoot(const std::shared_ptr<Screen>& screen) {
        show(std::make_shared<PelixBaseViewController>());
        push(screen);
    }
    static std::string photo(double shade) {
        auto bytes = platform::Image::imageWithColor(platform::Color{shade, 0.5, 0.5, 1}, {6, 6})->jpegData(0.9);
        return platform::ALAssetsLibrary::saveToAlbum(bytes, "JPG", platform::ALAssetTypePhoto).value_or("");
    }
};

TEST_F(PhotoWidgetsTest, ThePickerOffersPhotosOnlyUpToItsMostInTheOrderChosen) {
    auto first = photo(0.1), second = photo(0.9);
    platform::Bytes video{0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2'};
    platform::ALAssetsLibrary::saveToAlbum(video, "MP4", platform::ALAssetTypeVideo);
    auto picker = std::make_shared<AssetPickerController>();
    auto delegate = std::make_shared<Picked>();
    picker->setDelegate(delegate);
    picker->setMaximumNumberOfSelection(1);
    showOnRoot(picker);
    ASSERT_EQ(picker->assets().size(), 2u);
    ASSERT_TRUE(driver.tapText("照片2"));
    ASSERT_TRUE(driver.tapText("照片1"));
    EXPECT_TRUE(toasted("最多只能选择1张照片"));
    ASSERT_TRUE(driver.tapText("完成(1)"));
    driver.settle();
    ASSERT_TRUE(delegate->finished);
    ASSERT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(delegate->picked[0]->url(), second);
    EXPECT_NE(nav->topViewController(), picker);
}

TEST_F(PhotoWidgetsTest, APhotoSavedWhileThePickerIsOpenJoinsItsGrid) {
    auto first = photo(0.1);
    auto picker = std::make_shared<AssetPickerController>();
    showOnRoot(picker);
    ASSERT_TRUE(driver.tapText("照片1"));
    platform::ALAssetsLibrary().writeImageDataToSavedPhotosAlbumCompletionBlock(
        platform::Image::imageWithColor(platform::Color{0.9, 0.5, 0.5, 1}, {6, 6})->jpegData(0.9), nullptr);
    ASSERT_TRUE(driver.waitForText("照片2", 10));
    ASSERT_EQ(picker->assets().size(), 2u);
    EXPECT_EQ(picker->assets()[0]->url(), first);
    EXPECT_EQ(picker->chosen(), std::vector<std::size_t>{0});
    EXPECT_TRUE(driver.tapText("完成(1)"));
}

TEST_F(PhotoWidgetsTest, AnEmptyAlbumSaysSoUntilAPhotoIsSaved) {
    auto picker = std::make_shared<AssetPickerController>();
    showOnRoot(picker);
    ASSERT_TRUE(driver.findByText("相机胶卷中没有照片")) << driver.outline();
    platform::ALAssetsLibrary().writeImageDataToSavedPhotosAlbumCompletionBlock(
        platform::Image::imageWithColor(platform::Color{0.9, 0.5, 0.5, 1}, {6, 6})->jpegData(0.9), nullptr);
    ASSERT_TRUE(driver.waitForText("照片1", 10));
    EXPECT_FALSE(driver.findByText("相机胶卷中没有照片")) << driver.outline();
}

TEST_F(PhotoWidgetsTest, TheBrowserPagesSidewaysAndKeepsItsIndexInRange) {
    auto source = std::make_shared<Urls>();
    source->urls = {"https://img.invalid/1.jpg", "https://img.invalid/2.jpg", "https://img.invalid/3.jpg"};
    auto browser = std::make_shared<PhotoBrowser>(source);
    browser->setCurrentPhotoIndex(2);
    showOnRoot(browser);
    auto scroll = browser->pagingScrollView();
    EXPECT_EQ(scroll->contentSize().width, 3 * scroll->bounds().width());
    EXPECT_EQ(scroll->contentSize().height, 0);
    EXPECT_EQ(browser->currentIndex(), 2u);
    EXPECT_EQ(browser->currentPhoto()->url(), "https://img.invalid/3.jpg");
    ASSERT_TRUE(driver.swipe(scroll, platform::Driver::Direction::Right));
    driver.settle();
    EXPECT_EQ(browser->currentIndex(), 1u);
    source->photoBrowserRemovePhotoAtIndex(*browser, 1);
    source->photoBrowserRemovePhotoAtIndex(*browser, 1);
    browser->reloadData();
    EXPECT_EQ(browser->numberOfPhotos(), 1u);
    EXPECT_EQ(browser->currentIndex(), 0u);
}

}  // namespace

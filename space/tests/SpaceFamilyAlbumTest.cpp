#include <filesystem>

#include "DUZeruvuvoz/Model/FileNode.h"
#include "shell/AppManager.h"
#include "platform/foundation/Files.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "space/MediaViewController.h"
#include "space/ShowBigViewController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

namespace fs = std::filesystem;
using spacetest::localized;

class SpaceFamilyAlbumTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        std::error_code ignored;
        fs::remove_all(platform::Files::sandboxRoot() / "Media", ignored);
        fs::remove_all(platform::Files::documentsDir(), ignored);
        fs::create_directories(platform::Files::documentsDir(), ignored);
        ASSERT_TRUE(signOnToCloud());
    }
    std::shared_ptr<MediaViewController> open() {
        auto screen = std::dynamic_pointer_cast<MediaViewController>(
            AppManager::defaultManager()->getInstanceWithClassName("MediaViewController"));
        EXPECT_TRUE(screen);
        show(screen);
        listed(screen);
        return screen;
    }
    // Waits until the screen's listing is in.
    void listed(const std::shared_ptr<MediaViewController>& screen) {
        waitFor([&] { return !loadingShown(*screen); });
        driver.settle();
    }
    std::vector<std::string> seedPictures(int count, std::int64_t size = 1536) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(cloud().disk().addContent(rootCatalog(), "m" + std::to_string(i) + ".jpg", size, 1));
        return ids;
    }
    bool tapItem(const std::shared_ptr<MediaViewController>& screen, long item) {
        return driver.tapItem(screen->mCollectionView, platform::IndexPath::indexPathForItemInSection(item, 0));
    }
    // A family album that the set-top box shared with the user.
    std::string shareFamilyAlbum(const std::string& name) {
        auto catalog = cloud().disk().addCatalog(rootCatalog(), name);
        sandbox::CloudLinkModel::Share share;
        share.sharer = "tv-box-0001";
        share.objID = catalog;
        share.objType = 1;
        share.name = name;
        share.sharees = {{kPhone, 0, "1", 0}};
        cloud().links().addShare(share);
        return catalog;
    }
};

TEST_F(SpaceFamilyAlbumTest, TheGridShowsOnlyThePhotosInListingOrder) {
    cloud().disk().addCatalog(rootCatalog(), "文件夹");
    cloud().disk().addContent(rootCatalog(), "v.mp4", 100, 3);
    seedPictures(3);
    auto screen = open();
    ASSERT_EQ(screen->imageNodes.size(), 3u);
    EXPECT_EQ(screen->videoNodes.size(), 1u);
    EXPECT_EQ(screen->title(), "图片");
    EXPECT_TRUE(screen->noContentView->isHidden());
    EXPECT_FALSE(screen->contentView->isHidden());
}

TEST_F(SpaceFamilyAlbumTest, PreviewShowsTheChosenImagesInTheOrderChosen) {
    seedPictures(6);
    auto screen = open();
    ASSERT_EQ(screen->imageNodes.size(), 6u);
    for (long item : {3, 0, 5}) ASSERT_TRUE(tapItem(screen, item));
    EXPECT_EQ(screen->selectArray, (std::vector<std::string>{"3", "0", "5"}));
    ASSERT_TRUE(driver.tapText("预览"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<ShowBigViewController>(nav->topViewController()) != nullptr; }));
    auto big = std::dynamic_pointer_cast<ShowBigViewController>(nav->topViewController());
    std::vector<std::string> expected;
    for (int i : {3, 0, 5}) expected.push_back(*screen->imageNodes[std::size_t(i)]->bigThumbURL);
    EXPECT_EQ(big->arrayOK(), expected);
    // Three pages side by side: sideways only.
    EXPECT_EQ(big->scrollerview->contentSize().width, 3 * big->scrollerview->bounds().width());
    EXPECT_EQ(big->scrollerview->contentSize().height, 0);
    EXPECT_TRUE(big->scrollerview->isPagingEnabled());
}

TEST_F(SpaceFamilyAlbumTest, DeletingEveryPhotoShowsTheEmptyView) {
    seedPictures(2);
    auto screen = open();
    ASSERT_TRUE(driver.tapText(localized("select_all")));
    ASSERT_TRUE(driver.tapText(localized("dialog_delete")));
    ASSERT_TRUE(waitFor([&] { return screen->imageNodes.empty() && !screen->noContentView->isHidden(); }));
    EXPECT_TRUE(driver.findByText("没有照片哦，快上传吧~"));
    EXPECT_TRUE(screen->selectArray.empty());
}

TEST_F(SpaceFamilyAlbumTest, SharingNeedsAChoiceAndTheBoxsFamilyAlbum) {
    seedPictures(2);
    auto screen = open();
    ASSERT_TRUE(driver.tapText("分享"));
    ASSERT_TRUE(waitForToast("请至少选择一张图片"));
    ASSERT_TRUE(tapItem(screen, 0));
    ASSERT_TRUE(driver.tapText("分享"));
    ASSERT_TRUE(waitForText("分享失败!请确认已打开Tovix互联网电视，并登录家庭相册。"));
}

TEST_F(SpaceFamilyAlbumTest, OfThreeUploadsTheFailedOneIsToldAndItsFileStays) {
    for (double shade : {0.1, 0.5, 0.9}) {
        auto bytes = platform::Image::imageWithColor(platform::Color{shade, 0.2, 0.2, 1}, {8, 8})->jpegData(0.9);
        ASSERT_TRUE(platform::ALAssetsLibrary::saveToAlbum(bytes, "JPG", platform::ALAssetTypePhoto));
    }
    auto screen = open();
    ASSERT_TRUE(driver.tapText("选择备份照片"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AssetPickerController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    for (const char* photo : {"照片1", "照片2", "照片3"}) ASSERT_TRUE(driver.tapText(photo));
    // The second photo's upload is refused by the service.
    auto refused = sandbox::CloudStandIn::Scripted::code("9000", "refused");
    refused.answeredFirst = 1;
    cloud().script("pcUploadFileRequest", refused);
    ASSERT_TRUE(driver.tapText("完成(3)"));
    ASSERT_TRUE(waitForToast("第3张照片上传成功"));
    EXPECT_TRUE(toasted("第1张照片上传成功"));
    EXPECT_TRUE(toasted("第2张照片上传失败"));
    EXPECT_LT(std::find(toasts.begin(), toasts.end(), "第1张照片上传成功"),
              std::find(toasts.begin(), toasts.end(), "第2张照片上传失败"));
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(platform::Files::documentsDir()))
        if (e.path().extension() == ".jpg") left.push_back(e.path());
    EXPECT_EQ(left.size(), 1u);
    ASSERT_TRUE(waitFor([&] { return screen->imageNodes.size() == 2; }));
}

TEST_F(SpaceFamilyAlbumTest, TwoChosenPhotosDownloadInTurnAndEmptyTheChoice) {
    seedPictures(2, 2621440);
    auto screen = open();
    const auto before = platform::ALAssetsLibrary().savedPhotos().size();
    ASSERT_TRUE(tapItem(screen, 1));
    ASSERT_TRUE(tapItem(screen, 0));
    ASSERT_TRUE(press(driver.findByText("下载")));
    EXPECT_TRUE(driver.findByText("正在下载第1张照片\n0.00/2.50M"));
    ASSERT_TRUE(waitForToast("第2张照片下载成功"));
    EXPECT_TRUE(toasted("第1张照片下载成功"));
    EXPECT_TRUE(screen->selectArray.empty());
    ASSERT_TRUE(waitFor([&] { return platform::ALAssetsLibrary().savedPhotos().size() == before + 2; }));
}

TEST_F(SpaceFamilyAlbumTest, ChosenPhotosAreCopiedIntoTheFamilyAlbum) {
    seedPictures(3);
    shareFamilyAlbum("别的相册");
    auto album = shareFamilyAlbum("家庭相册-客厅");
    auto screen = open();
    ASSERT_TRUE(tapItem(screen, 2));
    ASSERT_TRUE(tapItem(screen, 0));
    ASSERT_TRUE(driver.tapText("分享"));
    ASSERT_TRUE(waitForText("分享成功!照片已发送至Tovix互联网电视"));
    std::vector<std::string> copied;
    for (const auto& r : cloud().requests())
        if (sandbox::CloudStandIn::rootOf(r.body) == "copyContentCatalog") copied.push_back(r.body);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_NE(copied[0].find(album), std::string::npos);
    std::vector<std::string> inAlbum;
    for (const auto& c : cloud().disk().contentsOf(album)) inAlbum.push_back(c.name);
    std::sort(inAlbum.begin(), inAlbum.end());
    EXPECT_EQ(inAlbum, (std::vector<std::string>{"m0.jpg", "m2.jpg"}));
    EXPECT_EQ(screen->selectArray, (std::vector<std::string>{"2", "0"}));
}

}  // namespace

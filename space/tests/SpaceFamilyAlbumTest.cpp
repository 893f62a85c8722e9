#include <filesystem>

#include "DUZeruvuvoz/Model/FileNode.h"
#include "app/shell/AppManager.h"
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

}  // namespace

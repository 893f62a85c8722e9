#include <filesystem>

#include "DUZeruvuvoz/Model/FileNode.h"
#include "shell/photos/AssetPickerController.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "space/GalleryTableCell.h"
#include "space/GalleryViewController.h"
#include "space/PXCloudManager.h"
#include "space/PhotoBrowserViewController.h"
#include "space/ShowBigViewController.h"
#include "space/TovixAuthInfo.h"
#include "space/TovixShareWebViewController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

namespace fs = std::filesystem;
using spacetest::localized;

// The shade is the red part of a plain 8 by 8 picture, so different shades give different bytes.
// The upload test uses 0.1, 0.5 and 0.9 to get three distinct photos.
platform::Bytes jpeg(double shade) {
    return platform::Image::imageWithColor(platform::Color{shade, 0.4, 0.2, 1}, {8, 8})->jpegData(0.9);
}

class SpaceAlbumTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        std::error_code ignored;
        // Files left in the documents folder by an earlier test would make the checks for an empty
        // folder fail. The overloads taking an error code do not throw, so a failed removal does
        // not end the set-up here.
        fs::remove_all(platform::Files::sandboxRoot() / "Media", ignored);
        fs::remove_all(platform::Files::documentsDir(), ignored);
        fs::create_directories(platform::Files::documentsDir(), ignored);
        // GoogleTest skips the test body after a fatal failure in SetUp, so no test goes on
        // without a sign-on.
        ASSERT_TRUE(signOnToCloud());
    }
    void TearDown() override {
        // The default manager is shared and outlives the test. With its delegate cleared first, a
        // late report cannot reach the album of a finished test.
        PXCloudManager::defaultManager()->delegate.reset();
        SpaceTest::TearDown();
    }
    // seedPictures(3) adds p0.jpg, p1.jpg and p2.jpg of 1536 bytes each to the root folder and
    // returns their ids in that order. The last argument, 1, is the node type the album is
    // expected to keep.
    std::vector<std::string> seedPictures(int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(cloud().disk().addContent(rootCatalog(), "p" + std::to_string(i) + ".jpg", 1536, 1));
        return ids;
    }
    std::shared_ptr<GalleryViewController> openAlbum() {
        auto album = show(std::make_shared<GalleryViewController>());
        // The first listing ends in one of two ways: the table is shown, or the empty view is
        // made. Waiting for the table alone would run into the timeout on an empty disk.
        waitFor([&] { return !album->photoTableView->isHidden() || album->cloudEmptyView; });
        driver.settle();
        return album;
    }
    // Tests compare this with a count taken earlier, so pictures already in the library do not
    // matter.
    static std::size_t libraryCount() { return platform::ALAssetsLibrary().savedPhotos().size(); }
    // A folder that does not exist gives an empty list, the same as an empty folder, because the
    // iterator starts at its end on error. Subfolders are passed over and not searched.
    static std::vector<fs::path> files(const fs::path& dir) {
        std::vector<fs::path> out;
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(dir, ignored))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
    // Every text the label shows while the loop runs until `done`.
    std::vector<std::string> watch(const std::function<std::shared_ptr<platform::Label>()>& label,
                                   const std::function<bool()>& done) {
        std::vector<std::string> seen;
        waitFor([&] {
            // Callers ask toasted() after the watch, so toasts that come up during it have to be
            // noted on each turn.
            noteToasts();
            // The label is fetched anew each turn because it may not exist yet. Only a text
            // differing from the last one is added, so a text that stays for many turns counts
            // once. One that comes and goes between two turns is missed.
            if (auto l = label(); l && (seen.empty() || seen.back() != l->text())) seen.push_back(l->text());
            return done();
        });
        return seen;
    }
};

TEST_F(SpaceAlbumTest, TheListHoldsOnlyThePicturesOfTheRootFolder) {
    // The test puts six entries in the root: two folders, a clip and three pictures. A further
    // picture lies inside a folder. Three nodes in the album therefore show that folders and clips
    // are dropped and that subfolders are not searched.
    auto folder = cloud().disk().addCatalog(rootCatalog(), "旅行");
    cloud().disk().addCatalog(rootCatalog(), "工作");
    cloud().disk().addContent(rootCatalog(), "clip.mp4", 4096, 3);
    cloud().disk().addContent(folder, "inside.jpg", 4096, 1);
    seedPictures(3);
    auto album = openAlbum();
    ASSERT_EQ(album->photoArray.size(), 3u);
    for (const auto& node : album->photoArray) EXPECT_EQ(node->type, 1);
    EXPECT_TRUE(driver.findByText("p0.jpg"));
    EXPECT_TRUE(driver.findByText("多选"));
    EXPECT_FALSE(album->rightButtonHiden());
}

TEST_F(SpaceAlbumTest, SizesAndDatesReadAsTheListShowsThem) {
    // Below 1048576 bytes the size is in whole KB, rounded down: 1536 / 1024 is 1.5 and reads "1
    // KB", and 1048575 still reads "1023 KB". From 1048576 on it is in MB with one decimal, so
    // 2621440 reads "2.5 MB".
    const struct {
        std::int64_t bytes;
        const char* text;
    } sizes[] = {{500, "0 KB"}, {1536, "1 KB"}, {1048575, "1023 KB"}, {1048576, "1.0 MB"}, {2621440, "2.5 MB"}};
    for (const auto& s : sizes) EXPECT_EQ(GalleryViewController::getSizeString(s.bytes), s.text) << s.bytes;
    // The fourteen digits are year, month, day, hour, minute and second; the seconds are not
    // shown. Text that is no such time gives an empty string, not a partial date.
    EXPECT_EQ(GalleryViewController::formatUploadDate("20160512134501"), "2016-05-12 13:45");
    EXPECT_EQ(GalleryViewController::formatUploadDate("not a time"), "");
}

TEST_F(SpaceAlbumTest, AnEmptyDiskShowsTheEmptyViewWithoutTheRightButton) {
    auto album = openAlbum();
    ASSERT_TRUE(waitForText("您的云盘还没有照片\n快上传吧"));
    EXPECT_TRUE(album->rightButtonHiden());
    EXPECT_TRUE(album->photoTableView->isHidden());
    seedPictures(1);
    // The album is already open, so the new picture appears only after this request.
    album->requestPhotoArray();
    ASSERT_TRUE(waitFor([&] { return !album->photoTableView->isHidden(); }));
    // The empty view object is kept after the pictures arrive, so the check is that it has no
    // parent, not that it is null.
    EXPECT_FALSE(album->cloudEmptyView->superview());
}

TEST_F(SpaceAlbumTest, TheFamilyAlbumButtonIsForTheOperatorsOwnSubscribersOnly) {
    for (const char* isONet : {"0", "1"}) {
        UserContext::getInstance()->setIsONet(isONet);
        auto album = openAlbum();
        // For "0" the button must be both visible and titled. For "1" it is enough that one of the
        // two is missing.
        EXPECT_EQ(!album->soundButtonHiden() && driver.findByText("家庭相册"), std::string(isONet) == "0") << isONet;
    }
}

TEST_F(SpaceAlbumTest, SelectAllThenTheBackButtonAgainLeavesNothingChosen) {
    seedPictures(3);
    auto album = openAlbum();
    ASSERT_TRUE(driver.tapText("多选"));
    // The button's title follows its state: the first tap chooses all three rows and turns it into
    // "select_none", and the second clears them and brings "select_all" back.
    ASSERT_TRUE(driver.tapText(localized("select_all")));
    EXPECT_EQ(album->selectedArray.size(), 3u);
    ASSERT_TRUE(driver.tapText(localized("select_none")));
    EXPECT_TRUE(album->selectedArray.empty());
    EXPECT_TRUE(driver.findByText(localized("select_all")));
    // Rows chosen one by one leave the back button's title alone.
    ASSERT_TRUE(driver.tapText("p1.jpg"));
    EXPECT_EQ(album->selectedArray.size(), 1u);
    EXPECT_TRUE(driver.findByText(localized("select_all")));
    // Delete with nothing chosen asks nothing.
    ASSERT_TRUE(driver.tapText("p1.jpg"));
    // The second tap on p1.jpg took it out of the choice again, so nothing is chosen here.
    ASSERT_TRUE(driver.tapText(localized("dialog_delete")));
    EXPECT_FALSE(driver.findByText("确定要删除吗？"));
}

TEST_F(SpaceAlbumTest, TheTvButtonOpensTheSharePageWithTheAlbumToken) {
    openAlbum();
    ASSERT_TRUE(driver.tapText("家庭相册"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<TovixShareWebViewController>(nav->topViewController()) != nullptr; }));
    auto page = std::dynamic_pointer_cast<TovixShareWebViewController>(nav->topViewController());
    EXPECT_EQ(page->webTitle(), "家庭相册");
    EXPECT_EQ(page->webUrl(), tovix->baseUrl() + "/yuntvwap/yuntv/outlg.jsp?authinfo=" + TovixAuthInfo::albumToken(kPhone));
    ASSERT_TRUE(waitFor([&] { return !tovix->visits().empty(); }));
    EXPECT_EQ(tovix->visits().back().fields, (std::vector<std::string>{kPhone, "", "", "", "", ""}));
}

TEST_F(SpaceAlbumTest, TheBrowserDeletesTheOnlyPhotoAndReturnsToTheAlbum) {
    seedPictures(1);
    auto album = openAlbum();
    ASSERT_TRUE(driver.tapText("p0.jpg"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PhotoBrowserViewController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    EXPECT_EQ(nav->topViewController()->title(), "预览");
    ASSERT_TRUE(driver.tapText(localized("dialog_delete")));
    // The browser's question has no question mark, while the album's own delete question ends in
    // one.
    ASSERT_TRUE(driver.findByText("确定要删除吗"));
    // The page's delete button bears the same word, so the tap is limited to the dialog.
    ASSERT_TRUE(tapInDialog(localized("dialog_delete")));
    ASSERT_TRUE(waitForToast("删除成功"));
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == album; }));
}

TEST_F(SpaceAlbumTest, PickedPhotosUploadOneByOneAndTheirLocalFilesGo) {
    for (double shade : {0.1, 0.5, 0.9})
        ASSERT_TRUE(platform::ALAssetsLibrary::saveToAlbum(jpeg(shade), "JPG", platform::ALAssetTypePhoto));
    seedPictures(1);
    auto album = openAlbum();
    ASSERT_TRUE(driver.tapText(localized("upload")));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AssetPickerController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    for (const char* photo : {"照片1", "照片2", "照片3"}) ASSERT_TRUE(driver.tapText(photo)) << photo;
    // The second photo's upload request waits, so that the line shows the
    // first one done however fast the uploads run.
    auto first = cloud().hold("pcUploadFileRequest");
    ASSERT_TRUE(driver.tapText("完成(3)"));
    ASSERT_TRUE(waitFor([&] { return first->caught(); }));
    // The second hold is set while the first request is still caught. Set after the release, it
    // could come too late for the second photo's request.
    auto second = cloud().hold("pcUploadFileRequest");
    first->release();
    ASSERT_TRUE(waitFor([&] { return second->caught(); }));
    EXPECT_TRUE(waitFor([&] { return album->uploadStatus && album->uploadStatus->text() == "上传中(1/3)"; }))
        << (album->uploadStatus ? album->uploadStatus->text() : "no status line");
    second->release();
    auto seen = watch([&] { return album->uploadStatus; },
                      [&] { return album->uploadStatus && album->uploadStatus->text() == "上传完成(3/3)"; });
    EXPECT_TRUE(toasted("已添加至上传列表"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "上传完成(3/3)");
    // The two status lines end before the upload button beside them.
    for (auto& v : album->uploadStatus->superview()->subviews()) {
        auto button = std::dynamic_pointer_cast<platform::Button>(v);
        if (!button) continue;
        // Both lines must exist here, the download line too, although nothing was downloaded.
        for (auto& status : {album->uploadStatus, album->downloadStatus})
            EXPECT_LE(status->frame().maxX(), button->frame().minX()) << status->text();
    }
    // An index of -1 means that no upload is under way.
    EXPECT_EQ(PXCloudManager::defaultManager()->uploadIndex, -1);
    EXPECT_TRUE(files(platform::Files::documentsDir()).empty());
    // One seeded picture and three uploads make four. The test makes no request itself, so the
    // album has to list again on its own.
    ASSERT_TRUE(waitFor([&] { return album->photoArray.size() == 4; }));
}

TEST_F(SpaceAlbumTest, ARefusedUploadOnAnEmptyDiskIsShownAlthoughTheEmptyViewHasNoStatusLine) {
    ASSERT_TRUE(platform::ALAssetsLibrary::saveToAlbum(jpeg(0.3), "JPG", platform::ALAssetTypePhoto));
    auto album = openAlbum();
    // The album is listed while the cloud still knows this device. The user is changed only
    // afterwards, so the refusal meets the upload and not the first listing.
    ASSERT_TRUE(album->cloudEmptyView);
    // The cloud knows another device: every upload request is refused (HTTP 400).
    cloud().setUser(cloudUser(kPhone, "another-device"));
    ASSERT_TRUE(driver.tapText(localized("upload")));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<AssetPickerController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    ASSERT_TRUE(driver.tapText("照片1"));
    ASSERT_TRUE(driver.tapText("完成(1)"));
    EXPECT_TRUE(waitForToast("上传失败"));
    // There is still no status line, which leaves the toast to tell of the failure.
    EXPECT_FALSE(album->uploadStatus);
}

TEST_F(SpaceAlbumTest, ChosenPhotosDownloadIntoTheLibrary) {
    seedPictures(3);
    auto album = openAlbum();
    const auto before = libraryCount();
    ASSERT_TRUE(driver.tapText("多选"));
    ASSERT_TRUE(driver.tapText("p0.jpg"));
    ASSERT_TRUE(driver.tapText("p2.jpg"));
    ASSERT_TRUE(driver.tapText("下载"));
    driver.settle();
    EXPECT_TRUE(driver.findByText("多选"));  // back in normal mode
    auto seen = watch([&] { return album->downloadStatus; },
                      [&] { return album->downloadStatus && album->downloadStatus->text() == "下载完成(2/2)"; });
    EXPECT_TRUE(toasted("已添加至下载列表"));
    EXPECT_EQ(seen.back(), "下载完成(2/2)");
    // The status line may read complete before the library has finished its writes, so the count
    // is waited for.
    ASSERT_TRUE(waitFor([&] { return libraryCount() == before + 2; }));
    ASSERT_TRUE(waitFor([&] { return files(platform::Files::documentsDir() / "NimbraPhotos").empty(); }));
}

TEST_F(SpaceAlbumTest, AConfirmedDeleteRemovesTheChosenPhotos) {
    seedPictures(3);
    auto album = openAlbum();
    ASSERT_TRUE(driver.tapText("多选"));
    ASSERT_TRUE(driver.tapText("p1.jpg"));
    ASSERT_TRUE(driver.tapText(localized("dialog_delete")));
    ASSERT_TRUE(driver.findByText("确定要删除吗？"));
    // The dialog's button takes its title from "delete", not from "dialog_delete" as the toolbar's
    // does.
    ASSERT_TRUE(press(dialogButton(localized("delete"))));
    EXPECT_TRUE(driver.findByText("正在删除..."));
    ASSERT_TRUE(waitForToast("删除成功"));
    ASSERT_TRUE(waitFor([&] { return album->photoArray.size() == 2; }));
    EXPECT_FALSE(album->isMultiSelectMode);
}

TEST_F(SpaceAlbumTest, TheExpandButtonMovesAndCollapsesTheExpandedRow) {
    seedPictures(2);
    auto album = openAlbum();
    // The expand button of the row's own cell (cells are reused, so asked again each time).
    auto tapExpander = [&](long row) {
        auto cell = std::dynamic_pointer_cast<GalleryTableCell>(
            album->photoTableView->cellForRowAtIndexPath(platform::IndexPath::indexPathForRowInSection(row, 0)));
        // A row without a cell gives false, so the caller's assertion fails instead of a null cell
        // being read.
        return cell && driver.tap(cell->expandButton);
    };
    auto first = std::dynamic_pointer_cast<GalleryTableCell>(
        album->photoTableView->cellForRowAtIndexPath(platform::IndexPath::indexPathForRowInSection(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->expandImageView->image());  // the button shows its arrow
    // handlingPhoto is the node of the expanded row. A tap on row 0 sets it to node 0, a tap on
    // row 1 moves it to node 1, and a second tap on row 1 clears it.
    ASSERT_TRUE(tapExpander(0));
    EXPECT_EQ(album->handlingPhoto, album->photoArray[0]);
    ASSERT_TRUE(tapExpander(1));
    EXPECT_EQ(album->handlingPhoto, album->photoArray[1]);
    ASSERT_TRUE(tapExpander(1));
    EXPECT_FALSE(album->handlingPhoto);
}

TEST_F(SpaceAlbumTest, TheBrowserDownloadsTheCurrentPhoto) {
    seedPictures(2);
    openAlbum();
    const auto before = libraryCount();
    // Outside multi-select mode a tap on a row opens the browser at that photo, so p1.jpg gives
    // index 1 of 2.
    ASSERT_TRUE(driver.tapText("p1.jpg"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PhotoBrowserViewController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    auto browser = std::dynamic_pointer_cast<PhotoBrowserViewController>(nav->topViewController());
    EXPECT_EQ(browser->currentIndex(), 1u);
    EXPECT_EQ(browser->numberOfPhotos(), 2u);
    auto downloads = driver.findAll([](const platform::View& v) { return v.accessibilityLabel() == "下载"; });
    ASSERT_FALSE(downloads.empty());
    ASSERT_TRUE(press(downloads.front()));
    EXPECT_TRUE(driver.findByText("正在下载..."));
    ASSERT_TRUE(waitForToast("已保存至相册"));
    EXPECT_EQ(libraryCount(), before + 1);  // said once the library holds it
}

TEST_F(SpaceAlbumTest, TheBrowserDoesNotSayAPhotoTheLibraryDoesNotTakeIsSaved) {
    seedPictures(1);
    openAlbum();
    ASSERT_TRUE(driver.tapText("p0.jpg"));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PhotoBrowserViewController>(nav->topViewController()) != nullptr; }));
    driver.settle();
    // Access is denied only once the browser is open, so what fails is the saving and not the way
    // there.
    platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusDenied);
    auto downloads = driver.findAll([](const platform::View& v) { return v.accessibilityLabel() == "下载"; });
    ASSERT_FALSE(downloads.empty());
    ASSERT_TRUE(press(downloads.front()));
    ASSERT_TRUE(waitForToast("第1张照片未能存入相册"));
    EXPECT_FALSE(toasted("已保存至相册"));
    EXPECT_TRUE(waitFor([&] { return !driver.findByText("正在下载..."); }));
    // The downloaded file must go even when the library refuses it.
    EXPECT_TRUE(files(platform::Files::documentsDir() / "NimbraPhotos").empty());
}

}  // namespace

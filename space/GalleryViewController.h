#pragma once
// The cloud album: one row per picture of the cloud disk's root folder, with
// upload from the phone's library, download into it, delete, the photo
// browser, select mode, the queues' state in the bottom bar and, for the
// operator's own subscribers, the page that shares the album with the TV box.
// All cloud work goes through the shared album manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeAlertView.h"
#include "shell/photos/AssetPickerController.h"
#include "shell/photos/PhotoBrowser.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "space/PXCloudDelegate.h"

class FileNode;
class PXCloudManager;
class UserContext;

class GalleryViewController : public PelixBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public PXCloudDelegate,
                              public AssetPickerControllerDelegate,
                              public PhotoBrowserDataSource,
                              public NoticeAlertViewDelegate,
                              public platform::SearchBarDelegate {
public:
    static constexpr const char* kClassName = "GalleryViewController";
    const char* className() const override { return kClassName; }
    using NodePtr = std::shared_ptr<FileNode>;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void rightButtonTouch(platform::Control& sender) override;
    void leftButtonTouch(platform::Control& sender) override;
    void soundButtonTouch(platform::Control& sender) override;

    void requestPhotoArray();
    void showCloudEmptyView();
    void hideCloudEmptyView();
    void showUploadView();
    void hideUploadView();
    void showHandleView();
    void hideHandleView();
    void resetToNormalMode();
    std::shared_ptr<platform::Button> createHandleButtonWidthTitleImage(const std::string& title,
                                                                        const std::string& image);
    void pickPhotos(platform::Control& sender);
    void triggleExpand(platform::Control& sender);
    void handleButtonPressed(platform::Control& sender);
    void shareToTovixTV();

    // Kilobytes below 1 MiB ("%lld KB"), else "%.01f MB".
    static std::string getSizeString(std::int64_t bytes);
    // "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm" in the device's zone; "" when it does not parse.
    static std::string formatUploadDate(const std::string& time);
    // The Documents file a picked photo is written to: `name`, or with a counter when taken.
    static std::string uniqueDocumentsPath(const std::string& name);

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(photoArray.size()); }
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void scrollViewDidScroll(platform::ScrollView&) override;

    void PXCloudPhotoListCallbackCode(const Nodes* photos, int code) override;
    void PXCloudPhotoUploadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override;
    void PXCloudPhotoUploadFailed(int code) override;
    void PXCloudPhotoDownloadCompletedCountTotalCount(std::int64_t done, std::int64_t total) override;
    void PXCloudPhotoDownloadFailed(int code) override;
    void PXCloudPhotoDeleteCallback(int code) override;
    void PXCloudPhotoSearchCallbackCode(const Nodes* photos, int code) override;

    void assetPickerControllerDidFinishPickingAssets(
        AssetPickerController& picker, const std::vector<std::shared_ptr<platform::ALAsset>>& assets) override;

    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser&) override { return browserArray.size(); }
    std::shared_ptr<BrowserPhoto> photoBrowserPhotoAtIndex(PhotoBrowser&, std::size_t index) override;
    void photoBrowserRemovePhotoAtIndex(PhotoBrowser&, std::size_t index) override;

    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) override;
    void searchBarSearchButtonClicked(platform::SearchBar& bar) override;

    std::shared_ptr<platform::View> cloudEmptyView;
    std::shared_ptr<platform::TableView> photoTableView;
    std::shared_ptr<platform::SearchBar> searchBar;
    std::shared_ptr<platform::View> uploadView;
    std::shared_ptr<platform::Label> uploadStatus, downloadStatus;
    std::shared_ptr<platform::View> handleView;
    std::vector<NodePtr> photoArray, browserArray, selectedArray;
    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<PXCloudManager> cloudManager;
    float bottomHeight = 56;
    NodePtr handlingPhoto;
    bool isMultiSelectMode = false;
    bool isSelectAll = false;

private:
    bool isSelected(const NodePtr& node) const;
    std::vector<NodePtr> handledPhotos() const;
    std::shared_ptr<platform::View> bottomBar();
};

#pragma once
// "图片": the photos of the cloud disk's root folder as a grid, with upload
// from the phone's album, preview, download into the album, delete, select
// all and the copy of the chosen photos into the family album that the TV
// box shows. Reached by class name only; it keeps nothing beyond a visit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "shell/photos/AssetPickerController.h"
#include "platform/ui/CollectionView.h"

class FileNode;
class FXBlockTarget;
class FXDictionary;
class UserContext;
namespace platform {
class Label;
}

class MediaViewController : public PelixBaseViewController,
                            public AssetPickerControllerDelegate,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kClassName = "MediaViewController";
    // Listings again while the cloud reports fewer files than were counted.
    static constexpr int kMaxRelistings = 3;
    const char* className() const override { return kClassName; }
    ~MediaViewController() override;

    void viewDidLoad() override;
    void viewsInit();
    void leftButtonTouch(platform::Control& sender) override;
    void rightButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

    void fetchData();
    void listDirCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void updateimageNodes(const std::vector<std::shared_ptr<FileNode>>& nodes);
    const std::vector<std::shared_ptr<FileNode>>& CurrentArray() const { return imageNodes; }

    void showUploadingMessage();
    void uploadWithArry();
    void uploadFileWithPath(const std::string& path);
    void fileUploadCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void loadFileInArray();
    void downloadWithFileNode(const std::shared_ptr<FileNode>& node);
    void fileloadCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void deleteLocalFiles();
    void deleteRemoteFile();
    void fileDeleteCallbackSelector(const std::shared_ptr<FXDictionary>& answer);
    void getShareFolderList();
    void callBackForGetShareFolderList(const std::shared_ptr<FXDictionary>& answer);
    void shareItemsToCatalog(const std::string& catalogID);
    void copyContentCallback(const std::shared_ptr<FXDictionary>& answer);

    // "<milliseconds>.jpg" in Documents, with a counter when that name is taken.
    static std::string newPhotoPath();

    long collectionViewNumberOfItemsInSection(platform::CollectionView&, long) override {
        return long(imageNodes.size());
    }
    platform::CollectionViewCellPtr collectionViewCellForItemAtIndexPath(platform::CollectionView& view,
                                                                        const platform::IndexPath& path) override;
    platform::Size collectionViewLayoutSizeForItemAtIndexPath(platform::CollectionView&, platform::CollectionViewLayout&,
                                                              const platform::IndexPath&) override;
    std::optional<platform::EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(platform::CollectionView&,
                                                                                  platform::CollectionViewLayout&,
                                                                                  long) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& view, const platform::IndexPath& path) override;
    void assetPickerControllerDidFinishPickingAssets(
        AssetPickerController& picker, const std::vector<std::shared_ptr<platform::ALAsset>>& assets) override;

    std::int64_t content_mode = 1;
    std::shared_ptr<platform::Button> titleButton;
    std::shared_ptr<platform::Label> noContentLabel;
    std::shared_ptr<platform::View> noContentView;
    std::shared_ptr<platform::Button> uploadButton;
    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<platform::View> contentView;
    std::shared_ptr<platform::CollectionView> mCollectionView;
    std::vector<std::string> selectArray;
    std::vector<std::string> cacheArray;
    std::int32_t uploadIndex = 0;
    std::int64_t totalCount = 0;
    std::vector<std::shared_ptr<FileNode>> imageNodes;
    std::vector<std::shared_ptr<FileNode>> videoNodes;

private:
    const std::shared_ptr<FXBlockTarget>& target();
    std::shared_ptr<FileNode> selectedNode(const std::string& position) const;
    void failUpload(const std::string& path);
    void failDownload();

    std::shared_ptr<FXBlockTarget> target_;
    int relistings_ = 0;
};

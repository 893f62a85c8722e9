#pragma once
// The album's photos one at a time, full screen: download the current one
// into the phone's library, delete it from the cloud disk, or open the page
// that shares the album with the TV box. It runs its own album manager, so
// its downloads are not the album screen's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/NoticeAlertView.h"
#include "shell/photos/PhotoBrowser.h"
#include "space/PXCloudDelegate.h"

class PXCloudManager;
class UserContext;
namespace platform {
class Image;
}

class PhotoBrowserViewController : public PhotoBrowser, public PXCloudDelegate, public NoticeAlertViewDelegate {
public:
    static constexpr const char* kClassName = "PhotoBrowserViewController";
    const char* className() const override { return kClassName; }
    using PhotoBrowser::PhotoBrowser;

    void viewDidLoad() override;
    void layOut();
    void rightButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

    // The photo is called saved only once the album has taken it, not when its download ends.
    void PXCloudPhotoSavedToAlbumNumberSaved(std::int64_t number, bool saved) override;
    void PXCloudPhotoDownloadFailed(int code) override;
    void PXCloudPhotoDeleteCallback(int code) override;
    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) override;

    std::vector<std::shared_ptr<platform::Image>> bottomBtnImageArray;
    std::vector<std::string> bottomBtnLabelArray;
    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<PXCloudManager> cloudManager;

private:
    std::shared_ptr<FileNode> currentNode() const;
};

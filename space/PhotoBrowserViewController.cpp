/*
 * Adds a two-button bar to the photo browser and runs the download, delete and share actions. A
 * touch finds the current photo's node, puts up a loading view and hands a one-photo list to the
 * screen's own PXCloudManager; the answer returns through the PXCloud callbacks, which take the
 * loading view down. Deletion passes through a confirming alert first, and after a success the
 * data source drops the photo and its count decides whether the screen stays. The handlers use the
 * manager and the user context without a null check, so viewDidLoad must have run before them.
 */
#include "space/PhotoBrowserViewController.h"

#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/MyWebViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "space/FileNodePhoto.h"
#include "space/PXCloudManager.h"
#include "space/SpaceViews.h"
#include "space/TovixAuthInfo.h"

using namespace platform;
using spaceui::localized;

void PhotoBrowserViewController::viewDidLoad() {
    PhotoBrowser::viewDidLoad();
    setTitleString("预览");
    setRightButtonHiden(false);
    setRightButtonTitle(localized("共享"));
    setRightItem();
    const auto remove = localized("dialog_delete");
    // Both arrays must be filled before layOut, which reads them by one index. That index becomes
    // the button's tag, so position 0 has to stay the download and position 1 the delete that
    // buttonTouch expects.
    bottomBtnImageArray = {Image::named("下载"), Image::named(remove)};
    bottomBtnLabelArray = {"下载", remove};
    layOut();
    cloudManager = PXCloudManager::create();
    // The screen owns the manager and the manager refers back weakly, so the two do not keep each
    // other alive.
    cloudManager->delegate = std::weak_ptr<PXCloudDelegate>(sharedAs<PhotoBrowserViewController>());
    userContext = UserContext::getInstance();
}

void PhotoBrowserViewController::layOut() {
    const double W = width(), half = double(width() / 2);
    auto bar = std::make_shared<View>(Rect{0, double(height()) - 112, W, 48});
    bar->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    for (std::size_t i = 0; i < bottomBtnLabelArray.size(); ++i) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame({double(i) * half, 0, half, 48});
        button->setTag(long(i));
        button->setAccessibilityLabel(bottomBtnLabelArray[i]);
        button->addTargetActionForControlEvents(weakSelf<PhotoBrowserViewController>(),
                                                &PhotoBrowserViewController::buttonTouch, ControlEventTouchUpInside);
        const auto& image = bottomBtnImageArray[i];
        const Size size = image ? image->size() : Size{0, 0};
        auto picture = std::make_shared<ImageView>(Rect{(half - size.width) / 2, 6, size.width, size.height});
        picture->setImage(image);
        button->addSubview(picture);
        // An image 24 high puts the label at 6 + 24 + 4 = 34 and leaves it 14 of the bar's 48; one
        // 40 high would leave -2, which the max below turns into 0. A missing image counts as 0 by
        // 0, so its label starts at 10.
        const double labelTop = 6 + size.height + 4;
        button->addSubview(spaceui::label({0, labelTop, half, std::max(0.0, 48 - labelTop)}, bottomBtnLabelArray[i], 12,
                                          "313131", TextAlignment::Center));
        bar->addSubview(button);
    }
    view()->addSubview(bar);
}

// Null when there is no current photo or it is not a FileNodePhoto; the callers then do nothing.
std::shared_ptr<FileNode> PhotoBrowserViewController::currentNode() const {
    auto photo = std::dynamic_pointer_cast<FileNodePhoto>(currentPhoto());
    return photo ? photo->photoFile() : nullptr;
}

void PhotoBrowserViewController::buttonTouch(Control& sender) {
    if (sender.tag() == 0) {
        auto node = currentNode();
        // Leaves before the loading view goes up: with no request made, no callback would come to
        // take it down.
        if (!node) return;
        alertManager()->showLoadingMessageOnView("正在下载...", view());
        cloudManager->downloadPhotoList({node});
        return;
    }
    if (sender.tag() != 1) return;
    auto alert = std::make_shared<NoticeAlertView>(localized("friendly_hint"), "确定要删除吗");
    alert->setContentAlignment(TextAlignment::Left);
    alert->setCancelButtonConfirmButton(localized("dialog_cancel"), localized("dialog_delete"));
    alert->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<PhotoBrowserViewController>()));
    alert->show();
}

void PhotoBrowserViewController::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) {
    if (index != 1) return;
    // The node is looked up at the confirmation, so it is the photo current at that moment.
    auto node = currentNode();
    if (!node) return;
    alertManager()->showLoadingMessageOnView("正在删除...", view());
    cloudManager->deletePhotoList({node});
}

void PhotoBrowserViewController::PXCloudPhotoSavedToAlbumNumberSaved(std::int64_t, bool saved) {
    alertManager()->hideLoadingView();
    if (saved) MyAlertManager::showAlertMessage("已保存至相册");  // a refusal was told by the album
}

// Repeating a failed transfer is the manager's work, up to kMaxTries, so this only reports the
// outcome.
void PhotoBrowserViewController::PXCloudPhotoDownloadFailed(int) {
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage("下载失败");
}

void PhotoBrowserViewController::PXCloudPhotoDeleteCallback(int code) {
    alertManager()->hideLoadingView();
    if (code != 0) return MyAlertManager::showAlertMessage("删除失败");
    MyAlertManager::showAlertMessage("删除成功");
    // The source has to drop the photo before it is counted. Of two photos one is left and the
    // pages reload; after the last one the count is 0 and the screen closes, as it also does when
    // the source is already gone.
    if (auto source = dataSource().lock()) {
        source->photoBrowserRemovePhotoAtIndex(*this, currentIndex());
        if (source->numberOfPhotosInPhotoBrowser(*this) > 0) return reloadData();
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void PhotoBrowserViewController::rightButtonTouch(Control&) {
    auto page = std::make_shared<MyWebViewController>();
    page->setWebTitle("Tovix分享");
    page->setWebUrl(TovixAuthInfo::albumShareUrl(userContext->userTelNumber()));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

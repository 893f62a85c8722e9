/*
 * Shows the cloud album as a list and runs selection, download, deletion, upload and search on it.
 * Requests go to the shared PXCloudManager, which answers through the delegate methods here; those
 * replace photoArray and reload the table. Two kinds of state steer the screen: handlingPhoto is
 * the one expanded row, and isMultiSelectMode with selectedArray is the choice of several.
 * handledPhotos joins both into the list that download and delete work on. The upload bar, the
 * selection bar and the empty view take turns, and each show method first removes what it
 * replaces.
 */
#include "space/GalleryViewController.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "DUZeruvuvoz/Model/FileNode.h"
#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/LoadFailureView.h"
#include "platform/device/photos/ALAsset.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"
#include "space/FileNodePhoto.h"
#include "space/GalleryHandleCell.h"
#include "space/PXCloudManager.h"
#include "space/PhotoBrowserViewController.h"
#include "space/SpaceViews.h"
#include "space/TovixAuthInfo.h"
#include "space/TovixShareWebViewController.h"

using namespace platform;
using spaceui::localized;
namespace fs = std::filesystem;

namespace {
const RegisterViewController<GalleryViewController> registeredGalleryViewController(GalleryViewController::kClassName);
// Upper limit for one visit to the picker.
constexpr int kMaxPicks = 10;

// The pattern must hold exactly two %ld, matching the casts to long. A text longer than the buffer
// is cut off, not overrun.
std::string format(const char* pattern, std::int64_t a, std::int64_t b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, static_cast<long>(a), static_cast<long>(b));
    return buffer;
}

// The lower-case extension of an asset's address ("asset.JPG?id=..." gives "jpg").
std::string extensionOf(const std::string& url) {
    std::string path = url.substr(0, url.find('?'));
    // The folder part goes first, so a dot in it is not taken for the start of the extension.
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos) path = path.substr(slash + 1);
    auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Writes one picked photo into Documents; the path, or nothing when it cannot be read or written.
std::optional<std::string> preparePhoto(const ALAsset& asset) {
    // The steps are name, bytes, free path, write. A failure at any of them yields nothing, and
    // the caller then leaves this photo out.
    auto representation = asset.defaultRepresentation();
    std::string name = representation->filename();
    const Value date = asset.valueForProperty(ALAssetPropertyDate);
    // A library without a date for the photo (0) keeps its own file name.
    if (date.is_number() && date.get<double>() > 0) {
        DateFormatter formatter("yyyy-MM-dd HHmmss");
        // The date becomes the name, with the extension from the asset's address: "2020-01-02
        // 030405.jpg".
        name = formatter.stringFromDate(Date::fromTimeIntervalSince1970(date.get<double>())) + "." + extensionOf(representation->url());
    }
    const auto size = representation->size();
    // A negative size is raised to 0 first; converted directly to size_t it would ask for an
    // enormous buffer.
    Bytes bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    Error error;
    // A read that returns fewer bytes than asked counts as a failure, so a truncated photo is not
    // written.
    if (size <= 0 || representation->getBytesFromOffsetLength(bytes.data(), 0, bytes.size(), &error) != bytes.size()) {
        Log::system().info("{}", error.message);
        return std::nullopt;
    }
    auto path = GalleryViewController::uniqueDocumentsPath(name);
    if (path.empty() || !Files::writeAtomically(path, bytes)) return std::nullopt;
    std::error_code ignored;
    // The error_code form reports a file system error as false and does not throw on the
    // background queue.
    if (!fs::is_regular_file(path, ignored)) return std::nullopt;
    return path;
}
}  // namespace

// Returns an empty path for a name that safeJoin refuses, or for "." and "..", which name folders.
// Callers have to test for it.
std::string GalleryViewController::uniqueDocumentsPath(const std::string& name) {
    const fs::path documents = Files::documentsDir();
    auto first = Files::safeJoin(documents, name);
    if (!first || name == "." || name == "..") return {};
    std::error_code ignored;
    if (!fs::exists(*first, ignored)) return first->string();
    // Two photos of the same second would share a name: count instead of overwriting.
    const fs::path stem = first->stem(), ext = first->extension();
    // With "a.jpg" taken it tries "a-1.jpg", then "a-2.jpg", and stops at the first free name.
    for (int n = 1;; ++n) {
        fs::path candidate = documents / (stem.string() + "-" + std::to_string(n) + ext.string());
        if (!fs::exists(candidate, ignored)) return candidate.string();
    }
}

std::string GalleryViewController::getSizeString(std::int64_t bytes) {
    const std::int64_t kilobytes = bytes / 1024;
    char buffer[64];
    if (bytes < 1048576) std::snprintf(buffer, sizeof buffer, "%lld KB", static_cast<long long>(kilobytes));
    else std::snprintf(buffer, sizeof buffer, "%.01f MB", double(float(kilobytes) / 1024.0f));
    return buffer;
}

// Turns "20200102030405" into "2020-01-02 03:04". Text that does not parse gives an empty string,
// which the row takes as a sign to leave its whole info line blank.
std::string GalleryViewController::formatUploadDate(const std::string& time) {
    auto date = DateFormatter("yyyyMMddHHmmss").dateFromString(time);
    return date ? DateFormatter("yyyy-MM-dd HH:mm").stringFromDate(*date) : std::string();
}

void GalleryViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("label_gallery"));
    setRightButtonHiden(false);
    setRightButtonTitle("多选");
    userContext = UserContext::getInstance();
    // The family album button appears only when isONet is exactly "0".
    if (userContext->isONet() == "0") {
        setSoundButtonHiden(false);
        setSoundButtonTitle("家庭相册");
    }
    setRightItem();

    cloudManager = PXCloudManager::defaultManager();
    auto self = sharedAs<GalleryViewController>();
    // The manager is shared and has a single delegate, so its reports go to whichever object was
    // set last. The pointer is weak and does not keep this screen alive.
    cloudManager->delegate = std::weak_ptr<PXCloudDelegate>(self);
    view()->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));

    // The table ends where bottomBar starts: both take 64 and bottomHeight off the height.
    photoTableView = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height()) - bottomHeight - 64},
                                                 TableViewStyle::Plain);
    photoTableView->setTableHeaderView(std::make_shared<View>(Rect{0, 0, double(width()), 10}));
    photoTableView->setBackgroundColor(Color{1, 1, 1, 1});
    photoTableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    photoTableView->setTableFooterView(std::make_shared<View>(Rect{}));
    photoTableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    photoTableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    // Stays hidden until a list with at least one photo arrives.
    photoTableView->setHidden(true);
    view()->addSubview(photoTableView);

    // Prepared for a search by name; not placed on screen.
    searchBar = std::make_shared<SearchBar>(Rect{margin(), 0, contentWidth(), 48});
    searchBar->setBackgroundColor(Color{0, 0, 0, 0});
    searchBar->setPlaceholder(localized("搜索"));
    searchBar->setDelegate(std::weak_ptr<SearchBarDelegate>(self));

    AssetPickerController::setSelectionImageNames("ic_select_yes", "ic_select_no");
}

void GalleryViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Asks again at every appearance, so coming back from the picker or the browser also refreshes
    // the list.
    requestPhotoArray();
}

void GalleryViewController::requestPhotoArray() {
    // The loading message covers the screen only while there is nothing to show; later refreshes
    // run behind the visible list. PXCloudPhotoListCallbackCode takes the message away.
    if (photoArray.empty()) alertManager()->showLoadingMessageOnView("加载中...", view());
    cloudManager->requestPhotoList();
}

// ---- the bottom bars and the empty view

std::shared_ptr<View> GalleryViewController::bottomBar() {
    // Creates a bar and adds it to the view at once; the callers fill it afterwards.
    auto bar = std::make_shared<View>(Rect{0, double(height()) - 64 - bottomHeight, double(width()), bottomHeight});
    bar->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    view()->addSubview(bar);
    return bar;
}

void GalleryViewController::showCloudEmptyView() {
    // Both bars and the select mode go, since there is no photo to act on. The empty view brings
    // its own upload button.
    hideUploadView();
    hideHandleView();
    resetLeftButton();
    setRightButtonHiden(true);
    isMultiSelectMode = false;
    // Built on first use and kept; hideCloudEmptyView only takes it off the screen.
    if (!cloudEmptyView) {
        const double W = width(), H = height() - 64;
        cloudEmptyView = std::make_shared<View>(Rect{0, 0, W, H});
        cloudEmptyView->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
        const std::string text = "您的云盘还没有照片\n快上传吧";
        const Size textSize = TextLayout::sizeWithFontConstrainedToSize(text, Font::systemFontOfSize(16), {W, 100});
        // Centres the image (58), the gap (15) and the text as one block. With H = 504 and a text
        // height of 40 the top is (504 - 113) / 2 = 195.5.
        const double top = (H - (58 + 15 + textSize.height)) / 2;
        auto image = std::make_shared<ImageView>(Rect{(W - 75) / 2, top, 75, 58});
        image->setImage(Image::named("Nimbra相册上传"));
        cloudEmptyView->addSubview(image);
        auto label = spaceui::label({(W - textSize.width) / 2, top + 58 + 15, textSize.width, textSize.height}, text, 16,
                                    "757575", TextAlignment::Center);
        label->setNumberOfLines(2);
        cloudEmptyView->addSubview(label);
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame({margin(), H - 35 - 48, contentWidth(), 48});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", localized("upload"), 1);
        button->addTargetActionForControlEvents(weakSelf<GalleryViewController>(), &GalleryViewController::pickPhotos,
                                                ControlEventTouchUpInside);
        cloudEmptyView->addSubview(button);
    }
    // Reports can come repeatedly, so the view is added only when it is not on screen already.
    if (!cloudEmptyView->superview()) view()->addSubview(cloudEmptyView);
}

void GalleryViewController::hideCloudEmptyView() {
    if (cloudEmptyView) cloudEmptyView->removeFromSuperview();
}

void GalleryViewController::showUploadView() {
    hideHandleView();
    // hideUploadView discards the bar, so after each hiding it is built anew with empty status
    // texts.
    if (!uploadView) {
        uploadView = bottomBar();
        // The texts end before the upload button at the right, not under it and past the edge.
        const double textWidth = double(width()) - 102 - 8 - margin();
        uploadStatus = spaceui::label({margin(), 8, textWidth, 20}, "", 12, "757575");
        downloadStatus = spaceui::label({margin(), 28, textWidth, 20}, "", 12, "757575");
        uploadView->addSubview(uploadStatus);
        uploadView->addSubview(downloadStatus);
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame({double(width()) - 102, 8, 80, 40});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", localized("upload"), 1);
        button->addTargetActionForControlEvents(weakSelf<GalleryViewController>(), &GalleryViewController::pickPhotos,
                                                ControlEventTouchUpInside);
        uploadView->addSubview(button);
    }
    uploadView->setHidden(false);
    // A text is set only while transfers are queued. Otherwise the label keeps what it had, so a
    // bar that stayed up still shows the last result.
    if (!cloudManager->uploadStack.empty())
        uploadStatus->setText(format("上传中(%ld/%ld)", cloudManager->uploadIndex, cloudManager->uploadTotalCount));
    if (!cloudManager->downloadStack.empty())
        downloadStatus->setText(format("下载中(%ld/%ld)", cloudManager->downloadIndex, cloudManager->downloadTotalCount));
}

// The labels are released with the bar. The report methods test them for null to learn whether
// there is a status line to write to, so they must not outlive it.
void GalleryViewController::hideUploadView() {
    if (uploadView) uploadView->removeFromSuperview();
    uploadView.reset();
    uploadStatus.reset();
    downloadStatus.reset();
}

std::shared_ptr<Button> GalleryViewController::createHandleButtonWidthTitleImage(const std::string& title,
                                                                                 const std::string& image) {
    return GalleryTableCell::handleButton(title, image);
}

void GalleryViewController::showHandleView() {
    hideUploadView();
    if (!handleView) {
        handleView = bottomBar();
        auto download = createHandleButtonWidthTitleImage("下载", "下载");
        // Tags 1 and 3 match those of the expanded row, because handleButtonPressed serves both
        // places.
        download->setTag(1);
        const auto remove = localized("dialog_delete");
        auto erase = createHandleButtonWidthTitleImage(remove, remove);
        erase->setTag(3);
        const double W = width();
        download->setCenter({W / 3, bottomHeight / 2});
        erase->setCenter({W * 2 / 3, bottomHeight / 2});
        for (const auto& b : {download, erase}) {
            b->addTargetActionForControlEvents(weakSelf<GalleryViewController>(),
                                               &GalleryViewController::handleButtonPressed, ControlEventTouchUpInside);
            handleView->addSubview(b);
        }
    }
    // Unlike the upload bar this one is kept when hidden, so it has to be put back on the view.
    if (!handleView->superview()) view()->addSubview(handleView);
    handleView->setHidden(false);
}

void GalleryViewController::hideHandleView() {
    if (handleView) handleView->removeFromSuperview();
}

// ---- modes

void GalleryViewController::resetToNormalMode() {
    // Ends the selection but leaves handlingPhoto alone, so an expanded row stays open. It also
    // runs after each non-empty album list, which therefore ends a selection in progress.
    isMultiSelectMode = false;
    isSelectAll = false;
    selectedArray.clear();
    resetLeftButton();
    setRightButtonTitle("多选");
    showUploadView();
    photoTableView->reloadData();
}

void GalleryViewController::rightButtonTouch(Control&) {
    isMultiSelectMode = !isMultiSelectMode;
    // Switching off takes the common way back, which restores titles, bar and rows together.
    if (!isMultiSelectMode) return resetToNormalMode();
    // The expanded row closes on entering select mode. Otherwise handledPhotos would add its photo
    // to the chosen ones, and its row would stay 120 high.
    handlingPhoto.reset();
    setRightButtonTitle(localized("dialog_cancel"));
    setLeftButtonTitle(localized("select_all"));
    showHandleView();
    photoTableView->reloadData();
}

void GalleryViewController::leftButtonTouch(Control& sender) {
    // Outside select mode this is the ordinary left button, handled by the base class.
    if (!isMultiSelectMode) return PelixBaseViewController::leftButtonTouch(sender);
    isSelectAll = !isSelectAll;
    if (isSelectAll) {
        // Copies the pointers, not the nodes, which is what lets isSelected recognise them.
        selectedArray = photoArray;
        setLeftButtonTitle(localized("select_none"));
    } else {
        selectedArray.clear();
        setLeftButtonTitle(localized("select_all"));
    }
    photoTableView->reloadData();
}

// Compares pointers and not fileNodeID, so an equal photo from a newer list does not count as
// chosen.
bool GalleryViewController::isSelected(const NodePtr& node) const {
    return std::find(selectedArray.begin(), selectedArray.end(), node) != selectedArray.end();
}

std::vector<GalleryViewController::NodePtr> GalleryViewController::handledPhotos() const {
    std::vector<NodePtr> list;
    // Entering select mode clears handlingPhoto and leaving it clears the selection, so normally
    // just one of the two sources contributes.
    if (handlingPhoto) list.push_back(handlingPhoto);
    list.insert(list.end(), selectedArray.begin(), selectedArray.end());
    return list;
}

// ---- rows

double GalleryViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    const auto& node = photoArray[std::size_t(path.row)];
    // 120 is the plain row of 60 plus the strip of 60 with the buttons. The comparison is by
    // fileNodeID because a refresh brings new node objects for the same photos.
    return handlingPhoto && node->fileNodeID == handlingPhoto->fileNodeID ? 120 : 60;
}

TableViewCellPtr GalleryViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const auto& node = photoArray[std::size_t(path.row)];
    const bool expanded = !isMultiSelectMode && handlingPhoto && node->fileNodeID == handlingPhoto->fileNodeID;
    auto weak = weakSelf<GalleryViewController>();
    std::shared_ptr<GalleryTableCell> cell;
    if (expanded) {
        // Each kind of row has its own reuse identifier, so a plain cell does not come back as an
        // expanded one. With nothing to reuse the cast gives null and a new cell is made.
        cell = std::dynamic_pointer_cast<GalleryHandleCell>(table.dequeueReusableCellWithIdentifier(GalleryHandleCell::kIdentifier));
        if (!cell) {
            auto handle = std::make_shared<GalleryHandleCell>();
            // The actions are attached only on creation; a reused cell still has them.
            handle->downloadButton->addTargetActionForControlEvents(weak, &GalleryViewController::handleButtonPressed,
                                                                    ControlEventTouchUpInside);
            handle->deleteButton->addTargetActionForControlEvents(weak, &GalleryViewController::handleButtonPressed,
                                                                  ControlEventTouchUpInside);
            cell = handle;
        }
    } else {
        cell = std::dynamic_pointer_cast<GalleryTableCell>(table.dequeueReusableCellWithIdentifier(GalleryTableCell::kIdentifier));
        if (!cell) cell = std::make_shared<GalleryTableCell>();
    }
    // Covers both kinds of cell, new or reused, and keeps the action from being added a second
    // time.
    if (!cell->expandButton->hasActionsForControlEvents(ControlEventTouchUpInside))
        cell->expandButton->addTargetActionForControlEvents(weak, &GalleryViewController::triggleExpand,
                                                            ControlEventTouchUpInside);
    // The tag is how triggleExpand learns the row, so it has to be set anew for each use of the
    // cell.
    cell->expandButton->setTag(path.row);
    // The address is emptied first so that a reused cell lets go of its former row's picture, even
    // when this node has no thumbnail.
    cell->thumbImageView->setImageUrl(std::nullopt);
    cell->thumbImageView->setImageUrl(node->thumbURL);
    cell->nameLabel->setText(node->name.value_or(""));
    const auto date = formatUploadDate(node->createTime.value_or(""));
    cell->infoLabel->setText(date.empty() ? std::string() : date + "  " + getSizeString(node->size));
    cell->setIsSelectMode(!expanded && isMultiSelectMode);
    if (isMultiSelectMode) {
        const bool chosen = isSelected(node);
        cell->selectIconView->setImage(Image::named(chosen ? "ic_select_yes" : "ic_select_no"));
        // The mark is only an image, so its state is also given as a label for accessibility.
        cell->selectIconView->setAccessibilityLabel(chosen ? "已选" : "未选");
    }
    return cell;
}

void GalleryViewController::triggleExpand(Control& sender) {
    const auto row = std::size_t(sender.tag());
    // The tag dates from the last time the cell was filled, and the list may be shorter by now. A
    // negative tag becomes a huge number and is caught here too.
    if (row >= photoArray.size()) return;
    const auto& node = photoArray[row];
    // A second touch on the open row closes it. A touch on another row moves the expansion there,
    // so at most one row is open.
    if (handlingPhoto && handlingPhoto->fileNodeID == node->fileNodeID) handlingPhoto.reset();
    else handlingPhoto = node;
    photoTableView->reloadData();
}

void GalleryViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    const auto row = std::size_t(path.row);
    if (row >= photoArray.size()) return;
    // In select mode a touch adds the photo to the choice or takes it out; otherwise it opens the
    // browser at that photo.
    if (isMultiSelectMode) {
        const auto& node = photoArray[row];
        auto it = std::find(selectedArray.begin(), selectedArray.end(), node);
        if (it == selectedArray.end()) selectedArray.push_back(node);
        else selectedArray.erase(it);
        table.reloadData();
        return;
    }
    // The browser works on its own copy, so a list refresh while it is open does not shift its
    // indexes.
    browserArray = photoArray;
    auto browser = std::make_shared<PhotoBrowserViewController>(
        std::weak_ptr<PhotoBrowserDataSource>(sharedAs<GalleryViewController>()));
    browser->setAlwaysShowControls(true);
    browser->setDisplayActionButton(false);
    browser->setDisplayNavArrows(false);
    browser->setZoomPhotosToFill(false);
    browser->setCurrentPhotoIndex(row);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(browser, true);
}

void GalleryViewController::scrollViewDidScroll(ScrollView&) {
    if (searchBar) searchBar->endEditing(true);
}

// An index past the end gives null, which covers a photo removed from the copy in the meantime.
std::shared_ptr<BrowserPhoto> GalleryViewController::photoBrowserPhotoAtIndex(PhotoBrowser&, std::size_t index) {
    return index < browserArray.size() ? std::make_shared<FileNodePhoto>(browserArray[index]) : nullptr;
}

void GalleryViewController::photoBrowserRemovePhotoAtIndex(PhotoBrowser&, std::size_t index) {
    // Removes from the browser's copy only; photoArray changes with the next list.
    if (index < browserArray.size()) browserArray.erase(browserArray.begin() + long(index));
}

// ---- download and delete

void GalleryViewController::handleButtonPressed(Control& sender) {
    if (sender.tag() == 1) {
        // The list is taken before resetToNormalMode, which empties selectedArray.
        auto list = handledPhotos();
        // A download from an expanded row has no selection, so the mode and the open row stay as
        // they are.
        if (!selectedArray.empty()) resetToNormalMode();
        if (list.empty()) return;
        MyAlertManager::showAlertMessage("已添加至下载列表");
        cloudManager->downloadPhotoList(list);
        return;
    }
    if (sender.tag() != 3) return;
    // The selection bar can be touched with nothing chosen; no question is asked then.
    if (isMultiSelectMode && selectedArray.empty()) return;
    auto alert = std::make_shared<NoticeAlertView>(localized("friendly_hint"), "确定要删除吗？");
    alert->setContentAlignment(TextAlignment::Left);
    alert->setIsWarnning(true);
    alert->setCancelButtonConfirmButton(localized("dialog_cancel"), localized("delete"));
    // Deleting starts only from the answer to this alert, in onNoticeAlertViewClickAtButtonIndex.
    alert->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<GalleryViewController>()));
    alert->show();
}

void GalleryViewController::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) {
    if (index != 1) return;
    alertManager()->showLoadingMessageOnView("正在删除...", view());
    // The photos are collected now and not when the alert opened, so handlingPhoto and
    // selectedArray must keep their values until the answer.
    cloudManager->deletePhotoList(handledPhotos());
}

// ---- upload

void GalleryViewController::pickPhotos(Control&) {
    auto picker = std::make_shared<AssetPickerController>();
    picker->setDelegate(std::weak_ptr<AssetPickerControllerDelegate>(sharedAs<GalleryViewController>()));
    picker->setMaximumNumberOfSelection(kMaxPicks);
    picker->setShowsVideos(false);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
}

void GalleryViewController::assetPickerControllerDidFinishPickingAssets(
    AssetPickerController&, const std::vector<std::shared_ptr<ALAsset>>& assets) {
    // The first asset stands for the whole choice; the picker was told not to show videos.
    if (assets.empty() || !assets.front() || assets.front()->type() != ALAssetTypePhoto) return;
    auto weak = weakSelf<GalleryViewController>();
    // Reading and writing up to ten photos happens off the main thread. The block holds the screen
    // weakly, so leaving it does not wait for the copying.
    Dispatch::global().async([weak, assets] {
        std::vector<std::string> paths;
        for (const auto& asset : assets)
            if (asset)
                if (auto path = preparePhoto(*asset)) paths.push_back(*path);
        Dispatch::main().async([weak, paths] {
            // The upload starts even if the screen has gone, since it belongs to the shared
            // manager; only the toast depends on the screen.
            PXCloudManager::defaultManager()->uploadPhotoList(paths);
            if (weak.lock()) MyAlertManager::showAlertMessage("已添加至上传列表");
        });
    });
}

// ---- the manager's reports

void GalleryViewController::PXCloudPhotoListCallbackCode(const Nodes* photos, int code) {
    // Goes first so that the loading message disappears on every path, failures included.
    alertManager()->hideLoadingView();
    if (code != 0 || !photos) {
        MyAlertManager::showAlertMessage("图片列表刷新失败!");
        // A list shown before stays; an album that never came says so and offers another try.
        if (photoArray.empty())
            LoadFailureView::showIn(view(), code != kNotKept ? "图片列表加载失败，请检查网络后重试"
                                            : Files::onReadOnlyDisk(Files::sandboxRoot()) ? "手机存储无法写入，图片列表无法显示"
                                                                  : "手机存储空间已满，图片列表无法显示，请清理存储空间后重试", [weak = weakSelf<GalleryViewController>()] {
                // The retry block is kept by the failure view, so it holds the screen weakly to
                // avoid a cycle.
                if (auto self = weak.lock()) self->requestPhotoArray();
            });
        return;
    }
    // A list has arrived, even if an empty one, so an earlier failure notice no longer applies.
    LoadFailureView::hideIn(view());
    if (photos->empty()) {
        showCloudEmptyView();
        photoTableView->setHidden(true);
        return;
    }
    hideCloudEmptyView();
    photoArray = *photos;
    if (handlingPhoto) {
        // A photo deleted elsewhere must not stay as handlingPhoto, or the next download or delete
        // would still include it. If its ID is in the new list the row stays open.
        auto same = [&](const NodePtr& n) { return n->fileNodeID == handlingPhoto->fileNodeID; };
        if (std::none_of(photoArray.begin(), photoArray.end(), same)) handlingPhoto.reset();
    }
    photoTableView->setHidden(false);
    setRightButtonHiden(false);
    // Comes after photoArray is replaced because it reloads the table; it also brings the upload
    // bar back.
    resetToNormalMode();
}

void GalleryViewController::PXCloudPhotoUploadCompletedCountTotalCount(std::int64_t done, std::int64_t total) {
    // Asks for the list at each step, so finished photos appear while the rest are still
    // uploading.
    requestPhotoArray();
    if (!uploadStatus) return;
    // With done = 2 and total = 3 the text ends in "(2/3)" as in progress; at 3 of 3 it changes to
    // the finished wording.
    uploadStatus->setText(done == total ? format("上传完成(%ld/%ld)", total, total) : format("上传中(%ld/%ld)", done, total));
}

// Without the status line (the empty view has no bar) a failure is a toast: it is never silent.
void GalleryViewController::PXCloudPhotoUploadFailed(int) {
    // Select mode also has no status line, because showHandleView drops the upload bar, so the
    // toast serves there as well.
    if (uploadStatus) uploadStatus->setText("上传失败");
    else MyAlertManager::showAlertMessage("上传失败");
}

void GalleryViewController::PXCloudPhotoDownloadCompletedCountTotalCount(std::int64_t done, std::int64_t total) {
    // No list is requested here, as a download does not change the album.
    if (!downloadStatus) return;
    downloadStatus->setText(done == total ? format("下载完成(%ld/%ld)", total, total)
                                          : format("下载中(%ld/%ld)", done, total));
}

void GalleryViewController::PXCloudPhotoDownloadFailed(int) {
    if (downloadStatus) downloadStatus->setText("下载失败");
    else MyAlertManager::showAlertMessage("下载失败");
}

void GalleryViewController::PXCloudPhotoDeleteCallback(int code) {
    alertManager()->hideLoadingView();
    // After a failure the selection or the open row is left as it was, so the user can try again
    // directly.
    if (code != 0) return MyAlertManager::showAlertMessage("删除失败");
    // Cleared before the reset reloads the table, so the row is drawn closed. The deleted photos
    // leave the list when the answer to requestPhotoArray arrives.
    handlingPhoto.reset();
    resetToNormalMode();
    MyAlertManager::showAlertMessage("删除成功");
    requestPhotoArray();
}

// ---- search

void GalleryViewController::searchBarSearchButtonClicked(SearchBar& bar) {
    bar.endEditing(true);
    const std::string text = NSStringUtils::trimAll(bar.text());
    // A search without text is dropped before the loading message goes up, since no answer would
    // come to remove it.
    if (text.empty()) return;
    alertManager()->showLoadingMessageOnView("正在搜索...", view());
    cloudManager->searchPhotoWithKeyStr(bar.text());
}

void GalleryViewController::PXCloudPhotoSearchCallbackCode(const Nodes* photos, int code) {
    alertManager()->hideLoadingView();
    if (code != 0 || !photos) return MyAlertManager::showAlertMessage("搜索失败");
    // The results take the album's place in photoArray, so touches, selection and the browser work
    // on them until the next album list replaces them.
    photoArray = *photos;
    if (photoArray.empty()) MyAlertManager::showAlertMessage("搜无结果");
    photoTableView->reloadData();
}

// ---- the TV box

void GalleryViewController::soundButtonTouch(Control&) { shareToTovixTV(); }

void GalleryViewController::shareToTovixTV() {
    auto page = std::make_shared<TovixShareWebViewController>();
    page->setWebTitle("家庭相册");
    // The address is built from the subscriber's number; userContext is set in viewDidLoad, so the
    // view must have loaded before this runs.
    page->setWebUrl(TovixAuthInfo::albumShareUrl(userContext->userTelNumber()));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

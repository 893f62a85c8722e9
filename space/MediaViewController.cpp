/*
 * Runs a picture grid over the root folder of the cloud disk: it lists the folder, uploads photos
 * picked on the phone, downloads or deletes the selected ones and copies them into a shared family
 * album. Requests go to NDManager with one SpaceCloudTarget block target, and the kind of answer
 * decides which callback member gets the reply. Transfers run one file at a time: the front of a
 * queue is sent, and its callback removes it and starts the next. cacheArray is the upload queue
 * and also the list of downloaded files awaiting removal, while uploadIndex numbers the photos of
 * either run. selectArray holds grid positions as text, which mean something only against the
 * current imageNodes.
 */
#include "space/MediaViewController.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/GetFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PutFileParam.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/TransNode.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/DeleteParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/ListDirParam.h"
#include "DUZeruvuvoz/Model/PageToken.h"
#include "FXSchedule/X/Common/FXBlockTarget.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UserContext.h"
#include "app/widgets/EMAsyncImageView.h"
#include "platform/device/photos/ALAsset.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "space/GalleryCell.h"
#include "space/PXCloudManager.h"
#include "space/PhoneAlbum.h"
#include "space/ShowBigViewController.h"
#include "space/SpaceCloudTarget.h"
#include "space/SpaceViews.h"

using namespace platform;
using spaceui::localized;
namespace fs = std::filesystem;

namespace {
const RegisterViewController<MediaViewController> registeredMediaViewController(MediaViewController::kClassName);
constexpr const char* kCellIdentifier = "Cell";
// Matched as a prefix of the catalog name in callBackForGetShareFolderList, so text after it in
// the name does not matter.
constexpr const char* kFamilyAlbum = "家庭相册";
// The operation types the two share callbacks require on top of success before they accept an
// answer.
constexpr int kShareListType = 77, kCopyType = 30;
// Shares one number space with the toolbar tags 1 to 5 in buttonTouch, so it must differ from
// them.
constexpr long kShareTag = 6;

bool succeeded(const std::shared_ptr<NDManagerOperation>& op) { return SpaceCloudTarget::succeeded(op); }
bool retrying(const std::shared_ptr<NDManagerOperation>& op) { return SpaceCloudTarget::retrying(op); }

// The first division is on integers, so a started kilobyte is dropped: 1023 bytes give 0.0, and
// 1572864 bytes give 1536 and then 1.5.
double megabytes(std::int64_t bytes) { return double(bytes / 1024) / 1024.0; }
// `number` counts from 1, so callers pass uploadIndex + 1 for the photo under way. With 上传, 1,
// 524288 and 2097152 the second line of the text reads 0.50/2.00M.
std::string transferText(const char* verb, int number, std::int64_t done, std::int64_t total) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "正在%s第%d张照片\n%.2f/%.2fM", verb, number, megabytes(done), megabytes(total));
    return buffer;
}
// Only one int is passed on, so the pattern must hold exactly one %d and no other conversion.
std::string numbered(const char* pattern, int number) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, number);
    return buffer;
}
// The delegate is an empty weak pointer, so nothing here reacts to the button; use this only for
// messages that need no answer.
void showTip(const std::string& message) {
    auto alert = std::make_shared<AlertView>(localized("dialog_tip"), message, std::weak_ptr<AlertViewDelegate>(),
                                             localized("dialog_ok"));
    alert->show();
}
}  // namespace

MediaViewController::~MediaViewController() {
    // Reads target_ directly, because target() would build a new target during destruction if no
    // request had been made. Sharing one target among the requests is what lets this single call
    // cover them.
    if (target_) NDManager::shareInstance()->cancelAllOperationRelatedToCallbackTargetWithContext(target_.get(), FXId());
}

const std::shared_ptr<FXBlockTarget>& MediaViewController::target() {
    // Built on first use, since weakSelf needs the controller to be owned by a shared pointer
    // already, which is not so in the constructor. The members are bound through a weak pointer,
    // so the target this object owns does not own it in return.
    if (!target_) {
        auto weak = weakSelf<MediaViewController>();
        target_ = SpaceCloudTarget::make({
            {SpaceCloudAnswer::ListDir, SpaceCloudTarget::member(weak, &MediaViewController::listDirCallbackSelector)},
            {SpaceCloudAnswer::Upload, SpaceCloudTarget::member(weak, &MediaViewController::fileUploadCallbackSelector)},
            {SpaceCloudAnswer::Download, SpaceCloudTarget::member(weak, &MediaViewController::fileloadCallbackSelector)},
            {SpaceCloudAnswer::Delete, SpaceCloudTarget::member(weak, &MediaViewController::fileDeleteCallbackSelector)},
            {SpaceCloudAnswer::ShareFolderList, SpaceCloudTarget::member(weak, &MediaViewController::callBackForGetShareFolderList)},
            {SpaceCloudAnswer::Copy, SpaceCloudTarget::member(weak, &MediaViewController::copyContentCallback)},
        });
    }
    return target_;
}

// Names the file after the current time in milliseconds, such as 1700000000000.jpg, then
// 1700000000000-1.jpg if that is taken. The name is only checked, not reserved, so the caller has
// to write each file before it asks for the next name. It uses no member state, which lets the
// background block of the picker callback call it.
std::string MediaViewController::newPhotoPath() {
    const fs::path documents = Files::documentsDir();
    char name[64];
    std::snprintf(name, sizeof name, "%.0f", Date::now().timeIntervalSince1970() * 1000.0);
    std::error_code ignored;
    fs::path path = documents / (std::string(name) + ".jpg");
    // Photos prepared within one millisecond would share the name: count instead of overwriting.
    for (int n = 1; fs::exists(path, ignored); ++n) path = documents / (std::string(name) + "-" + std::to_string(n) + ".jpg");
    return path.string();
}

void MediaViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext = UserContext::getInstance();
    uploadIndex = 0;
    setTitleString("图片");
    setLeftButtonHiden(false);
    // The share into the family album has no place on the toolbar: it is the bar's right button.
    setRightButtonHiden(false);
    setRightButtonTitle("分享");
    // The tag is what takes this button to the share case, because rightButtonTouch just forwards
    // to buttonTouch.
    if (rightButton()) rightButton()->setTag(kShareTag);
    setRightItem();
    content_mode = 1;
    selectArray.clear();
    cacheArray.clear();
    imageNodes.clear();
    videoNodes.clear();
    // The views must exist before fetchData: updateimageNodes uses contentView, noContentView and
    // mCollectionView without checking them for null.
    viewsInit();
    fetchData();
}

void MediaViewController::viewsInit() {
    const double W = width(), H = height();
    auto weak = weakSelf<MediaViewController>();

    // contentView and noContentView are siblings under the root view, so updateimageNodes can show
    // one and hide the other. The grid and the toolbar both sit in contentView and disappear
    // together.
    contentView = std::make_shared<View>(Rect{0, 0, W, H - 64});
    view()->addSubview(contentView);
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = CollectionViewScrollDirection::Vertical;
    mCollectionView = std::make_shared<CollectionView>(Rect{0, 0, W, H - 64}, layout);
    mCollectionView->setBackgroundColor(Color{1, 1, 1, 1});
    mCollectionView->registerClassForCellWithReuseIdentifier(
        [](const std::string& id) { return GalleryCell::loadWithReuseIdentifier(id); }, kCellIdentifier);
    // The toolbar lies over the bottom 60 points of the grid; the inset of 65 lets the last row
    // scroll clear of it with 5 to spare.
    mCollectionView->setContentInset({0, 0, 60 + 5, 0});
    contentView->addSubview(mCollectionView);

    auto toolbar = std::make_shared<View>(Rect{0, H - 64 - 60, W, 60});
    toolbar->setBackgroundColor(Color{0, 0, 0, 0.5});
    // Five buttons share the width left after six gaps of 10. At a width of 320 each is 52 wide,
    // they start at 10, 72, 134, 196 and 258, and the last ends at 310.
    const double N = double((width() - 60) / 5);
    const struct {
        std::string title;
        const char* style;
        // The tag, not the place in the row, selects the action in buttonTouch, so buttons can be
        // reordered freely but not renumbered alone.
        int tag;
    } buttons[] = {{localized("select_all"), "7", 3}, {"预览", "7", 2}, {localized("dialog_delete"), "2", 4},
                   {"下载", "7", 5}, {"上传", "7", 1}};
    // The bound and the divisor in N both have to follow the number of entries in the table above.
    for (int k = 0; k < 5; ++k) {
        auto b = Button::buttonWithType(ButtonType::Custom);
        b->setFrame({10 + k * (N + 10), 10, N, 40});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*b, buttons[k].style, buttons[k].title, buttons[k].tag);
        b->addTargetActionForControlEvents(weak, &MediaViewController::buttonTouch, ControlEventTouchUpInside);
        toolbar->addSubview(b);
    }
    contentView->addSubview(toolbar);

    noContentView = std::make_shared<View>(Rect{0, H - 300, W, 150});
    auto image = std::make_shared<ImageView>(Rect{double((width() - 83) / 2), 0, 83, 57});
    image->setImage(Image::named("icon_yun_upload.png"));
    noContentView->addSubview(image);
    noContentLabel = spaceui::label({0, 60, W, 20}, "没有照片哦，快上传吧~", 13, "808080", TextAlignment::Center);
    noContentView->addSubview(noContentLabel);
    uploadButton = Button::buttonWithType(ButtonType::Custom);
    uploadButton->setFrame({buttonMargin(), 100, W - 70, buttonHeight()});
    // Carries the same tag as the toolbar's upload button and so opens the same picker. It is
    // needed because the toolbar is hidden whenever there are no pictures.
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*uploadButton, "1", "选择备份照片", 1);
    uploadButton->addTargetActionForControlEvents(weak, &MediaViewController::buttonTouch, ControlEventTouchUpInside);
    noContentView->addSubview(uploadButton);
    view()->addSubview(noContentView);

    auto self = sharedAs<MediaViewController>();
    mCollectionView->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
    mCollectionView->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
}

void MediaViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MediaViewController::rightButtonTouch(Control& sender) { buttonTouch(sender); }

// Single entry point for the toolbar, the empty view's button and the bar's right button; the
// sender's tag picks the case and unknown tags do nothing.
void MediaViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case 1: {
            auto picker = std::make_shared<AssetPickerController>();
            picker->setMaximumNumberOfSelection(10);
            picker->setShowsVideos(false);
            picker->setDelegate(std::weak_ptr<AssetPickerControllerDelegate>(sharedAs<MediaViewController>()));
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
            return;
        }
        case 2: {
            // The addresses follow the order in which the photos were selected. Positions without
            // a node are left out, while a node without a big thumbnail still takes a place with
            // an empty string.
            std::vector<std::string> urls;
            for (const auto& p : selectArray)
                if (auto node = selectedNode(p)) urls.push_back(node->bigThumbURL.value_or(""));
            auto big = std::make_shared<ShowBigViewController>();
            big->setArrayOK(urls);
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(big, true);
            return;
        }
        case 3: {
            // This button only selects: when the counts already match it leaves the selection
            // alone instead of clearing it.
            if (selectArray.size() == imageNodes.size()) return;
            selectArray.clear();
            // The text must have the form std::to_string gives for a cell's item number, because
            // the cells look their own position up in selectArray by string comparison.
            for (std::size_t i = 0; i < imageNodes.size(); ++i) selectArray.push_back(std::to_string(i));
            mCollectionView->reloadData();
            return;
        }
        case 4: return deleteRemoteFile();
        case 5:
            // Shown before the run starts, because loadFileInArray only changes the title of this
            // message and, with an empty selection, hides it at once.
            alertManager()->showLoadingMessageOnView("正在下载", view());
            return loadFileInArray();
        case kShareTag: return getShareFolderList();
        default: return;
    }
}

// Turns a stored position into its node, or null when the text is no number or lies past the
// listing. With three pictures "2" gives the last one and "3" gives null. Callers have to test the
// result.
std::shared_ptr<FileNode> MediaViewController::selectedNode(const std::string& position) const {
    try {
        // stoul throws both for text without a number and for one too large, and the catch below
        // turns either into null.
        const auto index = std::stoul(position);
        return index < imageNodes.size() ? imageNodes[index] : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// ---- the listing

void MediaViewController::fetchData() {
    alertManager()->showLoadingMessageOnView("正在更新图片列表", view());
    auto input = std::make_shared<ListDirInput>();
    input->path = std::string("/");
    input->isForceSync = 1;
    input->orderType = 3;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::ListDir);
    Error error;
    // A request counts as accepted only if the call returns true and also leaves the error's
    // domain empty. The loading message then stays up until listDirCallbackSelector hides it;
    // otherwise it is taken down here.
    if (NDManager::shareInstance()->listDirError(input, &error) && error.domain.empty()) return;
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage("图片列表更新失败");
}

void MediaViewController::listDirCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    alertManager()->hideLoadingView();
    auto output = SpaceCloudTarget::responseOf<ListDirOutput>(answer);
    if (!succeeded(SpaceCloudTarget::operationOf(answer)) || !output) return MyAlertManager::showAlertMessage("图片列表更新失败");
    updateimageNodes(output->fileNodesArray);
    // Counts all listed nodes, folders and videos included, so it is not the number of pictures in
    // the grid. totalCount is kept on the same basis.
    const auto count = std::int64_t(output->fileNodesArray.size());
    // The cloud may not list the uploads it took yet: ask again, a few times.
    if (count < totalCount && relistings_ < kMaxRelistings) {
        ++relistings_;
        return fetchData();
    }
    relistings_ = 0;
    // Takes over what the cloud really listed, even if the retries ran out below the expected
    // number; otherwise the next refresh would start retrying for the same gap.
    totalCount = count;
}

// Rebuilds both lists in the order the server gave and drops folders and nodes of other types.
// Grid positions change meaning here, so the grid is reloaded straight away.
void MediaViewController::updateimageNodes(const std::vector<std::shared_ptr<FileNode>>& nodes) {
    imageNodes.clear();
    videoNodes.clear();
    for (const auto& node : nodes) {
        if (!node || !node->isFile) continue;
        if (node->type == 1) imageNodes.push_back(node);
        else if (node->type == 3) videoNodes.push_back(node);
    }
    // Only pictures count: a folder that holds nothing but videos still shows the empty view.
    noContentView->setHidden(!imageNodes.empty());
    contentView->setHidden(imageNodes.empty());
    mCollectionView->reloadData();
}

// ---- the grid

CollectionViewCellPtr MediaViewController::collectionViewCellForItemAtIndexPath(CollectionView& view,
                                                                               const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<GalleryCell>(
        view.dequeueReusableCellWithReuseIdentifierForIndexPath(kCellIdentifier, path));
    if (!cell) return nullptr;
    cell->setBackgroundColor(Color{0.5, 0.5, 0.5, 1});
    const auto position = std::to_string(path.item());
    cell->setAccessibilityLabel("图片" + std::to_string(path.item() + 1));
    if (auto pic = cell->picView()) {
        pic->setImageIdKey("fileid");
        // The index is not checked, so the number of items the grid reports has to come from this
        // same imageNodes.
        pic->setImageUrl(imageNodes[std::size_t(path.item())]->thumbURL);
    }
    // The mark is set both ways, shown or hidden, because a reused cell still carries the state of
    // the item it showed before.
    if (auto check = cell->checkView())
        check->setHidden(std::find(selectArray.begin(), selectArray.end(), position) == selectArray.end());
    return cell;
}

Size MediaViewController::collectionViewLayoutSizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&,
                                                                     const IndexPath&) {
    // Four cells to a row: the 40 covers the side insets of 5 each and leaves 30 for the three
    // gaps. A width of 320 gives cells of 70.
    const double side = double((width() - 40) / 4);
    return {side, side};
}

std::optional<EdgeInsets> MediaViewController::collectionViewLayoutInsetForSectionAtIndex(CollectionView&,
                                                                                         CollectionViewLayout&, long) {
    return EdgeInsets{5, 5, 0, 5};
}

// A tap toggles the item. New positions go to the end, so selectArray keeps the order of the taps,
// which is also the order of download and preview. Adding only what is absent keeps positions from
// appearing twice.
void MediaViewController::collectionViewDidSelectItemAtIndexPath(CollectionView& view, const IndexPath& path) {
    const auto position = std::to_string(path.item());
    auto it = std::find(selectArray.begin(), selectArray.end(), position);
    if (it == selectArray.end()) selectArray.push_back(position);
    else selectArray.erase(it);
    view.reloadItemsAtIndexPaths({path});
}

// ---- upload

void MediaViewController::assetPickerControllerDidFinishPickingAssets(AssetPickerController&,
                                                                      const std::vector<std::shared_ptr<ALAsset>>& assets) {
    if (assets.empty()) return;
    auto weak = weakSelf<MediaViewController>();
    // The work hops from the main queue to a background one and back, and the page may be closed
    // in between, so each step on the main queue locks the weak pointer anew. The background part
    // touches no member; cacheArray is changed only after the return to the main queue.
    Dispatch::main().after(std::chrono::milliseconds(500), [weak, assets] {
        auto self = weak.lock();
        if (!self) return;
        self->showUploadingMessage();
        Dispatch::global().async([weak, assets] {
            std::vector<std::string> paths;
            for (const auto& asset : assets) {
                if (!asset || asset->type() != ALAssetTypePhoto) continue;
                auto representation = asset->defaultRepresentation();
                // A negative size is raised to 0 before the cast, which would otherwise turn it
                // into a huge allocation. An empty buffer or a short read then skips this photo
                // without stopping the others.
                Bytes bytes(static_cast<std::size_t>(std::max<std::int64_t>(representation->size(), 0)));
                if (bytes.empty() ||
                    representation->getBytesFromOffsetLength(bytes.data(), 0, bytes.size()) != bytes.size())
                    continue;
                // The data is decoded and written again as JPEG whatever its source format, so the
                // content fits the .jpg name. Data that does not decode is skipped.
                auto image = Image::imageWithData(bytes);
                if (!image) continue;
                const auto path = newPhotoPath();
                std::error_code ignored;
                if (Files::writeAtomically(path, image->jpegData(1.0)) && fs::is_regular_file(path, ignored))
                    paths.push_back(path);
            }
            Dispatch::main().async([weak, paths] {
                auto self = weak.lock();
                if (!self) return;
                self->cacheArray.insert(self->cacheArray.end(), paths.begin(), paths.end());
                // Called even when no photo could be prepared: with an empty queue it goes on to
                // fetchData, whose answer takes the loading message down.
                self->uploadWithArry();
            });
        });
    });
}

void MediaViewController::showUploadingMessage() { alertManager()->showLoadingMessageOnView("准备上传", view()); }

// Sends just the front of the queue and leaves it there. The entry is removed by
// fileUploadCallbackSelector or failUpload, which both call this again, so three paths take three
// rounds and a fourth call resets the number and refreshes the list.
void MediaViewController::uploadWithArry() {
    if (cacheArray.empty()) {
        uploadIndex = 0;
        return fetchData();
    }
    uploadFileWithPath(cacheArray.front());
}

void MediaViewController::uploadFileWithPath(const std::string& path) {
    alertManager()->updateTitle(numbered("正在上传第%d张照片", uploadIndex + 1));
    // The local file name is also the name in the cloud root, so the cloud copy gets the
    // millisecond name from newPhotoPath.
    const std::string name = fs::path(path).filename().string();
    auto input = std::make_shared<PutFileInput>();
    input->remotePathOrID = "/" + name;
    input->localPath = path;
    input->operType = 0;
    input->sharePath = name;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Upload);
    Error error;
    if (input->isInputValid() && NDManager::shareInstance()->putFileError(input, &error) && error.domain.empty()) return;
    // A file that cannot be sent counts as a failed one, so the run goes on.
    failUpload(path);
}

void MediaViewController::failUpload(const std::string& path) {
    // Failed photos use up a number too: if the first one fails, the message says 1 and the next
    // upload is titled 2.
    ++uploadIndex;
    cacheArray.erase(std::remove(cacheArray.begin(), cacheArray.end(), path), cacheArray.end());
    MyAlertManager::showAlertMessage(numbered("第%d张照片上传失败", uploadIndex));
    uploadWithArry();
}

void MediaViewController::fileUploadCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    // A retrying operation has not ended, so its file must stay at the front of the queue.
    if (retrying(op)) return;
    auto output = SpaceCloudTarget::responseOf<PutFileOutput>(answer);
    auto request = SpaceCloudTarget::requestOf<PutFileInput>(answer);
    const std::string local = request ? request->localPath.value_or("") : "";
    // The answer is matched to the queue by its local path. Once a path has been removed, further
    // answers for it can neither advance the run nor count the photo a second time.
    const bool queued = std::find(cacheArray.begin(), cacheArray.end(), local) != cacheArray.end();
    if (!succeeded(op)) {
        if (op) NDManager::shareInstance()->cancelTransferError(op->sequence, nullptr);
        if (queued) failUpload(local);
        return;
    }
    const std::int64_t current = output ? output->llCurrentSize : 0, total = output ? output->llTotalSize : 0;
    if (total > 0 && queued) alertManager()->updateTitle(transferText("上传", uploadIndex + 1, current, total));
    // Progress and completion arrive through the same callback. 400 of 1000 only updates the
    // title, 1000 of 1000 goes on to finish the photo, and an answer without sizes reads as 0 and
    // stops here.
    if (current == 0 || current < total || !queued) return;
    std::error_code ignored;
    // The local file was only a copy written for the upload, so it is removed once the cloud has
    // it.
    if (fs::exists(local, ignored)) fs::remove(local, ignored);
    ++uploadIndex;
    // Raises the number of entries the next listing should show, which is how
    // listDirCallbackSelector notices that a new photo is not listed yet.
    ++totalCount;
    cacheArray.erase(std::remove(cacheArray.begin(), cacheArray.end(), local), cacheArray.end());
    MyAlertManager::showAlertMessage(numbered("第%d张照片上传成功", uploadIndex));
    uploadWithArry();
}

// ---- download

void MediaViewController::loadFileInArray() {
    // The run is over, or nothing was selected. Finished photos left selectArray one by one, so
    // the reload clears their check marks.
    if (selectArray.empty()) {
        uploadIndex = 0;
        mCollectionView->reloadData();
        alertManager()->hideLoadingView();
        auto weak = weakSelf<MediaViewController>();
        // The files must outlive the last save to the phone's album, which
        // fileloadCallbackSelector schedules 500 ms after the download ends.
        Dispatch::main().after(std::chrono::seconds(3), [weak] {
            if (auto self = weak.lock()) self->deleteLocalFiles();
        });
        return;
    }
    auto node = selectedNode(selectArray.front());
    if (!node) {
        // A position without a node is dropped without using up a photo number.
        selectArray.erase(selectArray.begin());
        return loadFileInArray();
    }
    downloadWithFileNode(node);
}

void MediaViewController::downloadWithFileNode(const std::shared_ptr<FileNode>& node) {
    // A size of 0 would only show 0.00/0.00M, so the title is left as it was.
    if (node->size != 0) alertManager()->updateTitle(transferText("下载", uploadIndex + 1, 0, node->size));
    std::string name = node->name.value_or("");
    auto slash = name.find_last_of('/');
    // Only the part after the last slash is kept, so a/b.jpg is stored as b.jpg.
    if (slash != std::string::npos) name = name.substr(slash + 1);
    // The server's name becomes one file in Documents, never a path out of it.
    auto path = name == "." || name == ".." ? std::nullopt : Files::safeJoin(Files::documentsDir(), name);
    // An unusable name counts as a failed photo, so the rest of the selection is still downloaded.
    if (!path) return failDownload();
    auto input = std::make_shared<GetFileInput>();
    input->remotePathOrID = node->fileNodeID;
    input->localPath = path->string();
    input->operType = 1;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Download);
    if (!input->isInputValid()) {
        alertManager()->hideLoadingView();
        MyAlertManager::showAlertMessage("下载失败");
        return;
    }
    NDManager::shareInstance()->getFileError(input, nullptr);
}

void MediaViewController::failDownload() {
    // The photo in transfer is always the front one. The check matters because erasing from an
    // empty vector is undefined behaviour.
    if (!selectArray.empty()) selectArray.erase(selectArray.begin());
    ++uploadIndex;
    MyAlertManager::showAlertMessage(numbered("第%d张照片下载失败", uploadIndex));
    loadFileInArray();
}

void MediaViewController::fileloadCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    if (retrying(op)) return;
    if (!succeeded(op)) {
        if (op) NDManager::shareInstance()->cancelTransferError(op->sequence, nullptr);
        return failDownload();
    }
    auto output = SpaceCloudTarget::responseOf<GetFileOutput>(answer);
    auto request = SpaceCloudTarget::requestOf<GetFileInput>(answer);
    std::string local = output && output->transNode && output->transNode->localPath ? *output->transNode->localPath
                                                                                    : std::string();
    // The path reported by the transfer is preferred, and the one from the request fills in when
    // it is missing.
    if (local.empty() && request) local = request->localPath.value_or("");
    // A path already recorded belongs to a finished download; a repeated answer must not remove
    // the next photo from the selection.
    if (std::find(cacheArray.begin(), cacheArray.end(), local) != cacheArray.end()) return;
    const std::int64_t current = output ? output->llCurrentSize : 0, total = output ? output->llTotalSize : 0;
    if (total > 0) alertManager()->updateTitle(transferText("下载", uploadIndex + 1, current, total));
    if (current == 0 || current < total) return;
    cacheArray.push_back(local);
    if (!selectArray.empty()) selectArray.erase(selectArray.begin());
    // Raised before the message and the save, so the first photo is number 1. The delayed save
    // captures the number and path by value, so later photos do not change them, and it runs even
    // if the page has been closed.
    ++uploadIndex;
    MyAlertManager::showAlertMessage(numbered("第%d张照片下载成功", uploadIndex));
    // The file stays for deleteLocalFiles, which knows it by cacheArray.
    Dispatch::main().after(std::chrono::milliseconds(500),
                           [local, number = uploadIndex] { PhoneAlbum::saveDownloadedPhoto(local, number); });
    loadFileInArray();
}

void MediaViewController::deleteLocalFiles() {
    for (const auto& path : cacheArray) {
        // The error_code overloads do not throw, so one file that cannot be removed does not keep
        // the others from being tried.
        std::error_code ignored;
        if (fs::exists(path, ignored)) fs::remove(path, ignored);
    }
    cacheArray.clear();
}

// ---- delete

void MediaViewController::deleteRemoteFile() {
    std::vector<std::string> paths;
    for (const auto& p : selectArray)
        if (auto node = selectedNode(p)) {
            paths.push_back("/" + node->name.value_or(""));
            // Lowers the expected entry count along with the delete. With 12 entries and two
            // selected it becomes 10; left at 12, a correct listing of 10 would look incomplete
            // and be requested again until the retries ran out.
            --totalCount;
        }
    auto input = std::make_shared<DeleteInput>();
    input->path = paths;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Delete);
    NDManager::shareInstance()->deleteDirError(input, nullptr);
    // The positions would point at other photos once the list has been refreshed.
    selectArray.clear();
}

void MediaViewController::fileDeleteCallbackSelector(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    auto output = SpaceCloudTarget::responseOf<DeleteOutput>(answer);
    // Progress of a delete of several paths says nothing yet.
    if (succeeded(op) && output && output->processedCount < output->totalCount) return;
    // Reached after a failure as well, so the grid goes back to what the server holds. If nothing
    // was deleted, the larger count is accepted and becomes totalCount again.
    fetchData();
}

// ---- share into the family album

void MediaViewController::getShareFolderList() {
    if (selectArray.empty()) return MyAlertManager::showAlertMessage("请至少选择一张图片");
    // This message stays up across both requests of the share; on success shareItemsToCatalog
    // changes its title and copyContentCallback finally hides it.
    alertManager()->showLoadingMessageOnView("正在获取分享目录", view());
    auto page = std::make_shared<PageToken>();
    page->startRange = -1;
    page->endRange = -1;
    auto req = std::make_shared<GetShareListReq>();
    req->pageToken = page;
    req->account = userContext->userTelNumber();
    req->sndRcv = 1;
    req->retrievalItem = 0;
    req->shrType = 2;
    req->rcsType = 2;
    auto input = std::make_shared<GetShareListInput>();
    input->getShareListReq = req;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::ShareFolderList);
    Error error;
    if (NDManager::shareInstance()->getShareListError(input, &error) && error.domain.empty()) return;
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage("分享目录获取失败,参数异常");
}

void MediaViewController::callBackForGetShareFolderList(const std::shared_ptr<FXDictionary>& answer) {
    auto op = SpaceCloudTarget::operationOf(answer);
    // The type is read only after succeeded() has passed, so that check also has to reject a null
    // operation.
    if (!succeeded(op) || op->type != kShareListType) {
        alertManager()->hideLoadingView();
        return MyAlertManager::showAlertMessage("分享目录获取失败,网络异常");
    }
    auto output = SpaceCloudTarget::responseOf<GetShareListOutput>(answer);
    auto rsp = output ? output->getShareListRsp : nullptr;
    if (rsp && rsp->detailShareRspInfoList) {
        for (const auto& info : *rsp->detailShareRspInfoList) {
            auto catalog = info ? info->catalogInfo : nullptr;
            // rfind with position 0 tests for a prefix only: 家庭相册2 matches and 我的家庭相册 does not.
            // The first match in the list wins and ends the search.
            if (catalog && catalog->catalogName && catalog->catalogName->rfind(kFamilyAlbum, 0) == 0)
                return shareItemsToCatalog(catalog->catalogID.value_or(""));
        }
    }
    // Reached when the answer carries no list or no catalog name matches, so the tip asks the user
    // to check the TV side.
    alertManager()->hideLoadingView();
    showTip("分享失败!请确认已打开Tovix互联网电视，并登录家庭相册。");
}

void MediaViewController::shareItemsToCatalog(const std::string& catalogID) {
    alertManager()->updateTitle("正在分享");
    auto input = std::make_shared<CopyContentCatalogInput>();
    input->msisdn = userContext->userTelNumber();
    // Photos are copied by their cloud ids, in the order of selection; positions without a node
    // are left out.
    for (const auto& p : selectArray)
        if (auto node = selectedNode(p)) input->contentInfoList.push_back(node->fileNodeID.value_or(""));
    input->newcatalogID = catalogID;
    SpaceCloudTarget::direct(*input, target(), SpaceCloudAnswer::Copy);
    Error error;
    if (NDManager::shareInstance()->copyContentCatalogError(input, &error) && error.domain.empty()) return;
    alertManager()->hideLoadingView();
    MyAlertManager::showAlertMessage("分享失败，参数异常");
}

void MediaViewController::copyContentCallback(const std::shared_ptr<FXDictionary>& answer) {
    // Hidden before the result is looked at, so success and failure both end the loading message.
    // The selection is kept, and the same photos stay marked after sharing.
    alertManager()->hideLoadingView();
    auto op = SpaceCloudTarget::operationOf(answer);
    if (succeeded(op) && op->type == kCopyType) return showTip("分享成功!照片已发送至Tovix互联网电视");
    MyAlertManager::showAlertMessage("分享失败, 网络异常");
}

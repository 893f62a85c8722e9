#include "shell/photos/AssetPickerController.h"

#include <algorithm>

#include "app/MyAlertManager.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<AssetPickerController> registeredAssetPickerController(AssetPickerController::kClassName);
constexpr const char* kCell = "asset";
constexpr long kThumbTag = 1, kMarkTag = 2;

std::string& chosenImage() {
    static std::string name = "ic_select_yes";
    return name;
}
std::string& notChosenImage() {
    static std::string name = "ic_select_no";
    return name;
}

std::shared_ptr<Image> thumbnailOf(const ALAsset& asset) {
    auto representation = asset.defaultRepresentation();
    const auto size = representation->size();
    if (size <= 0) return nullptr;
    Bytes bytes(static_cast<std::size_t>(size));
    if (representation->getBytesFromOffsetLength(bytes.data(), 0, bytes.size()) != bytes.size()) return nullptr;
    return Image::imageWithData(bytes);
}
}  // namespace

void AssetPickerController::setSelectionImageNames(std::string chosen, std::string notChosen) {
    chosenImage() = std::move(chosen);
    notChosenImage() = std::move(notChosen);
}

AssetPickerController::~AssetPickerController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

// The album only grows, oldest first: a photo saved while the picker is open
// comes last, and what was chosen keeps its place.
void AssetPickerController::loadAssets() {
    assets_.clear();
    for (const auto& asset : ALAssetsLibrary().savedPhotos())
        if (asset && (showsVideos_ || asset->type() == ALAssetTypePhoto)) assets_.push_back(asset);
}

void AssetPickerController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("相机胶卷");
    setLeftButtonHiden(false);
    setRightButtonHiden(false);
    updateDoneTitle();
    setRightItem();
    loadAssets();

    auto layout = std::make_shared<CollectionViewFlowLayout>();
    const double side = (width() - 25) / 4.0;
    layout->itemSize = {side, side};
    layout->minimumInteritemSpacing = 5;
    layout->minimumLineSpacing = 5;
    layout->sectionInset = {5, 5, 5, 5};
    grid_ = std::make_shared<CollectionView>(Rect{0, 0, double(width()), double(height() - 64)}, layout);
    grid_->setBackgroundColor(Color{1, 1, 1, 1});
    grid_->registerClassForCellWithReuseIdentifier(
        [](const std::string& id) {
            auto cell = std::make_shared<CollectionViewCell>(id);
            auto thumb = std::make_shared<ImageView>(cell->contentView()->bounds());
            thumb->setTag(kThumbTag);
            thumb->setContentMode(ContentMode::ScaleAspectFill);
            thumb->setClipsToBounds(true);
            thumb->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
            cell->contentView()->addSubview(thumb);
            auto mark = std::make_shared<ImageView>(Rect{0, 0, 20, 20});
            mark->setTag(kMarkTag);
            cell->contentView()->addSubview(mark);
            return cell;
        },
        kCell);
    auto self = sharedAs<AssetPickerController>();
    grid_->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
    grid_->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    view()->addSubview(grid_);
    empty_ = std::make_shared<Label>(Rect{20, 0, double(width()) - 40, double(height() - 64)});
    empty_->setText("相机胶卷中没有照片");
    empty_->setFont(Font::systemFontOfSize(16));
    empty_->setTextColor(Color::rgb(0x75, 0x75, 0x75));
    empty_->setTextAlignment(TextAlignment::Center);
    view()->addSubview(empty_);
    showAssets();
    std::weak_ptr<AssetPickerController> weak = self;
    NotificationCenter::defaultCenter().addObserver(
        ALAssetsLibraryChangedNotification,
        [weak](const Notification&) {
            if (auto picker = weak.lock()) {
                picker->loadAssets();
                picker->showAssets();
            }
        },
        this);
}

void AssetPickerController::showAssets() {
    grid_->reloadData();
    empty_->setHidden(!assets_.empty());
}

CollectionViewCellPtr AssetPickerController::collectionViewCellForItemAtIndexPath(CollectionView& view,
                                                                                 const IndexPath& path) {
    auto cell = view.dequeueReusableCellWithReuseIdentifierForIndexPath(kCell, path);
    const auto index = std::size_t(path.item());
    cell->setAccessibilityLabel("照片" + std::to_string(index + 1));
    const Rect b = cell->contentView()->bounds();
    if (auto thumb = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(kThumbTag))) {
        thumb->setFrame(b);
        thumb->setImage(index < assets_.size() ? thumbnailOf(*assets_[index]) : nullptr);
    }
    if (auto mark = std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(kMarkTag))) {
        mark->setFrame({b.width() - 24, 4, 20, 20});
        const bool isChosen = std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end();
        mark->setImage(Image::named(isChosen ? chosenImage() : notChosenImage()));
        mark->setAccessibilityLabel(isChosen ? "已选" : "");
    }
    return cell;
}

void AssetPickerController::collectionViewDidSelectItemAtIndexPath(CollectionView& view, const IndexPath& path) {
    const auto index = std::size_t(path.item());
    if (index >= assets_.size()) return;
    auto it = std::find(chosen_.begin(), chosen_.end(), index);
    if (it != chosen_.end()) {
        chosen_.erase(it);
    } else if (chosen_.size() >= maximum_) {
        MyAlertManager::showAlertMessage("最多只能选择" + std::to_string(maximum_) + "张照片");
        return;
    } else {
        chosen_.push_back(index);
    }
    view.reloadData();
    updateDoneTitle();
}

void AssetPickerController::updateDoneTitle() {
    setRightButtonTitle(chosen_.empty() ? std::string("完成")
                                        : "完成(" + std::to_string(chosen_.size()) + ")");
}

void AssetPickerController::leftButtonTouch(Control&) {
    auto keep = sharedAs<AssetPickerController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (auto d = delegate_.lock()) d->assetPickerControllerDidCancel(*this);
}

void AssetPickerController::rightButtonTouch(Control&) {
    auto keep = sharedAs<AssetPickerController>();
    std::vector<std::shared_ptr<ALAsset>> picked;
    for (auto index : chosen_) picked.push_back(assets_[index]);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (auto d = delegate_.lock()) d->assetPickerControllerDidFinishPickingAssets(*this, picked);
}

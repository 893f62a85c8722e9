#include "QuorinPlugIn/Account/HWComposePhotosView.h"

#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"
#include "platform/ui/Button.h"

std::shared_ptr<HWComposePhotosView> HWComposePhotosView::create(const platform::Rect& frame) {
    std::shared_ptr<HWComposePhotosView> grid(new HWComposePhotosView(frame));
    grid->setupAddButton();
    return grid;
}

void HWComposePhotosView::setupAddButton() {
    addPhotoButton_ = std::make_shared<platform::Button>();
    addPhotoButton_->setImageForState(ImageTools::bundleImage("store_add.png"));
    addPhotoButton_->setBackgroundColor(platform::Color::white());
    addPhotoButton_->setAccessibilityLabel("添加照片");
    addPhotoButton_->addTargetActionForControlEvents(std::weak_ptr<HWComposePhotosView>(sharedAs<HWComposePhotosView>()),
                                                     &HWComposePhotosView::clickAddPhotoButton,
                                                     platform::ControlEventTouchUpInside);
    addSubview(addPhotoButton_);
}

void HWComposePhotosView::clickAddPhotoButton(platform::Control&) {
    if (auto d = delegate_.lock()) d->composePhotosViewDidClickAddPhoto(*this);
}

void HWComposePhotosView::addPhoto(std::shared_ptr<platform::Image> image) {
    if (photoViews().size() >= kMaxPhotos) return;
    auto tile = RuvexShowImageView::create();
    tile->setImage(std::move(image));
    tile->setDelegate(std::weak_ptr<RuvexShowImageViewDelegate>(sharedAs<HWComposePhotosView>()));
    addSubview(tile);
    setNeedsLayout();
}

std::vector<std::shared_ptr<RuvexShowImageView>> HWComposePhotosView::photoViews() const {
    std::vector<std::shared_ptr<RuvexShowImageView>> tiles;
    for (const auto& sub : subviews())
        if (auto tile = std::dynamic_pointer_cast<RuvexShowImageView>(sub)) tiles.push_back(tile);
    return tiles;
}

std::vector<platform::Bytes> HWComposePhotosView::getphotos() const {
    std::vector<platform::Bytes> photos;
    for (const auto& tile : photoViews())
        if (tile->image()) photos.push_back(RuvexNSMutableURLRequestTool::processPictureSizeWithimage(*tile->image()));
    return photos;
}

void HWComposePhotosView::ruvexshowImageViewDidClickDeleteBtn(RuvexShowImageView&) {
    addPhotoButton_->setHidden(false);
    setNeedsLayout();
}

void HWComposePhotosView::layoutSubviews() {
    platform::View::layoutSubviews();
    const double w = bounds().width() / 4, h = w * 39 / 22;
    const auto tiles = photoViews();
    for (std::size_t k = 0; k < tiles.size(); ++k)
        tiles[k]->setFrame({w * double(k % 4), h * double(k / 4), w, h});
    const std::size_t p = tiles.size();
    addPhotoButton_->setHidden(p >= kMaxPhotos);
    if (p < kMaxPhotos) addPhotoButton_->setFrame({w * double(p % 4) + 7, h * double(p / 4) + 7, w - 14, h - 14});
}

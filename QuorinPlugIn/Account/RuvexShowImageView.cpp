/*
 * Builds a photo tile from an image view and a delete button, places both by fixed margins on each
 * layout, and on a tap tells the delegate before leaving its parent.
 */
#include "QuorinPlugIn/Account/RuvexShowImageView.h"

#include "QuorinPlugIn/base/ImageTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutCheck.h"

std::shared_ptr<RuvexShowImageView> RuvexShowImageView::create(const platform::Rect& frame) {
    // Set-up waits until a shared_ptr owns the tile, because setupSubviews makes a weak pointer to
    // it for the button's target.
    std::shared_ptr<RuvexShowImageView> tile(new RuvexShowImageView(frame));
    tile->setupSubviews();
    return tile;
}

void RuvexShowImageView::setupSubviews() {
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);
    deleteBtn_ = std::make_shared<platform::Button>();
    deleteBtn_->setImageForState(ImageTools::bundleImage("deleteX.png"));
    deleteBtn_->setAccessibilityLabel("删除照片");
    // The delete mark sits on the photo's corner.
    platform::LayoutCheck::allow(deleteBtn_, platform::LayoutCheck::MayCover, "the delete mark sits on the photo's corner");
    // The tile owns the button, so a strong target would keep the tile alive for good.
    deleteBtn_->addTargetActionForControlEvents(std::weak_ptr<RuvexShowImageView>(sharedAs<RuvexShowImageView>()),
                                                &RuvexShowImageView::clickDeleteBtn, platform::ControlEventTouchUpInside);
    addSubview(deleteBtn_);
}

void RuvexShowImageView::setImage(std::shared_ptr<platform::Image> image) {
    image_ = std::move(image);
    imageView_->setImage(image_);
}

void RuvexShowImageView::layoutSubviews() {
    platform::View::layoutSubviews();
    const auto size = bounds().size;
    // In a 100 by 100 tile the photo spans 7 to 93 both ways and the button covers 86 to 100
    // across and 0 to 14 down, centred on the photo's corner at (93, 7).
    imageView_->setFrame({7, 7, size.width - 14, size.height - 14});
    deleteBtn_->setFrame({size.width - 14, 0, 14, 14});
}

void RuvexShowImageView::clickDeleteBtn(platform::Control&) {
    // The delegate or the removal may drop the last other reference, so the tile holds itself
    // until the end.
    auto keep = sharedAs<RuvexShowImageView>();
    if (auto d = delegate_.lock()) d->ruvexshowImageViewDidClickDeleteBtn(*this);
    removeFromSuperview();
}

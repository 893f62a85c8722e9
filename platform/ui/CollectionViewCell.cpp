/*
 * Layers a cell's views from back to front as background, selected background and content, each
 * filling the cell. State changes only ask for a layout; layoutSubviews then applies them.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier) : CollectionReusableView(std::move(reuseIdentifier)) {
    contentView_ = std::make_shared<View>();
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

// Writes the flags directly instead of through the virtual setters, so a subclass that reacts in
// setSelected must also reset itself here.
void CollectionViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    setNeedsLayout();
}

void CollectionViewCell::layoutSubviews() {
    Rect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) {
        if (selected_ || highlighted_) {
            selectedBackgroundView_->setFrame(b);
            // The superview test keeps repeated layouts from inserting the view again.
            if (selectedBackgroundView_->superview().get() != this) insertSubviewBelowSubview(selectedBackgroundView_, contentView_);
        } else if (selectedBackgroundView_->superview()) {
            selectedBackgroundView_->removeFromSuperview();
        }
    }
}

}  // namespace platform

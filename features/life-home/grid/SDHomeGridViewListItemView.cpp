/*
 * Builds, lays out and fills one grid tile, a stack of subviews clipped to the tile's edges. The
 * parts are created once, layoutSubviews recomputes their frames on each pass, and setItemModel
 * decides which texts and markers show. Touches reach the three handlers at the end, which pass
 * them on to the blocks the owner has set. The parts are used without null checks, so a tile has
 * to come from make and not from the bare constructor.
 */
#include "features/life-home/grid/SDHomeGridViewListItemView.h"

#include <cmath>

#include "app/widgets/EMAsyncImageView.h"
#include "features/life-home/grid/SDHomeGridViewListItemViewButton.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"

using namespace platform;

std::shared_ptr<SDHomeGridViewListItemView> SDHomeGridViewListItemView::make(const Rect& frame) {
    // Two steps, because initialization takes a weak pointer to the tile, and that needs a
    // shared_ptr that already owns it; inside the constructor there is none yet.
    auto tile = std::make_shared<SDHomeGridViewListItemView>(frame);
    tile->initialization();
    return tile;
}

SDHomeGridViewListItemView::SDHomeGridViewListItemView(const Rect& frame) : View(frame) {}
SDHomeGridViewListItemView::~SDHomeGridViewListItemView() = default;

Color SDHomeGridViewListItemView::accentColour() { return Color::rgb(233, 30, 99); }

std::shared_ptr<Image> SDHomeGridViewListItemView::buttonImageFromColorFrame(const Color& color, const Rect& frame) {
    return Image::imageWithColor(color, frame.size);
}

void SDHomeGridViewListItemView::initialization() {
    const double w = frame().size.width, h = frame().size.height;
    // Weak, since the tile owns its buttons and its recogniser; a strong pointer held by their
    // targets would form a cycle and keep the tile alive.
    auto weak = std::weak_ptr<SDHomeGridViewListItemView>(sharedAs<SDHomeGridViewListItemView>());
    setBackgroundColor(Color::white());
    setClipsToBounds(true);

    button_ = std::make_shared<SDHomeGridViewListItemViewButton>(bounds());
    button_->addTargetActionForControlEvents(weak, &SDHomeGridViewListItemView::buttonClicked, ControlEventTouchUpInside);
    addSubview(button_);

    activityLabel_ = std::make_shared<Label>(Rect{0, 0, 60, 15});
    activityLabel_->setFont(Font::fontWithNameSize("Helvetica-Bold", 9));
    activityLabel_->setBackgroundColor(accentColour());
    activityLabel_->setTextColor(Color::white());
    activityLabel_->setTextAlignment(TextAlignment::Center);
    activityLabel_->setClipsToBounds(true);
    activityLabel_->setHidden(true);
    // The discount ribbon lies across the cell's corner, over its picture.
    LayoutCheck::allow(activityLabel_, LayoutCheck::MayCover | LayoutCheck::ColoursGiven,
                       "the discount ribbon lies across the cell's corner, over its picture; background the accent "
                       "colour, white centred text, its ends cut by the tile's edges");
    addSubview(activityLabel_);

    const Rect badge{w - 20, h - 20, 40, 40};
    newButton_ = std::make_shared<Button>(badge);
    newButton_->layer()->setCornerRadius(badge.size.width / 2);
    newButton_->setBackgroundImageForState(buttonImageFromColorFrame(accentColour(), badge));
    newButton_->setUserInteractionEnabled(false);
    newButton_->setTitleForState(localized("life_is_new"));
    newButton_->setTitleColorForState(Color::white());
    newButton_->titleLabel()->setFont(Font::systemFontOfSize(10));
    newButton_->setContentEdgeInsets({10, -10, -10, 10});
    newButton_->setHidden(true);
    addSubview(newButton_);

    imageview_ = std::make_shared<EMAsyncImageView>(Rect{(w - 30) / 2, (h - 30 - 15 - 13) / 2, 30, 30});
    addSubview(imageview_);

    bacGreyView_ = std::make_shared<View>(bounds());
    bacGreyView_->setBackgroundColor(Color{0, 0, 0, 0.3});
    bacGreyView_->setHidden(true);
    iconView_ = std::make_shared<Button>(Rect{w - 48, 0, 48, 48});
    iconView_->setContentEdgeInsets({12, 12, 12, 12});
    iconView_->setHidden(true);
    iconView_->addTargetActionForControlEvents(weak, &SDHomeGridViewListItemView::iconViewClicked, ControlEventTouchUpInside);
    // The icon is a child of the veil, which is added last and so lies in front of the other
    // parts; hiding the veil hides the icon too.
    bacGreyView_->addSubview(iconView_);
    addSubview(bacGreyView_);

    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->addTarget(weak, &SDHomeGridViewListItemView::itemLongPressed);
    addGestureRecognizer(press);
}

void SDHomeGridViewListItemView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    button_->setFrame(bounds());
    bacGreyView_->setFrame(bounds());
    iconView_->setFrame({w - 48, 0, 48, 48});
    // A frame is not meaningful under a rotation, so the transform is reset and the ribbon placed
    // by bounds and centre. At 45 degrees half its 60 points reaches 30 x 0.707 = 21 points from
    // the centre each way, about 8 past the top and right edges, where the tile cuts it.
    activityLabel_->setTransform(AffineTransform::identity());
    activityLabel_->setBounds({0, 0, 60, 15});
    activityLabel_->setCenter({w - 13, 13});
    activityLabel_->setTransform(AffineTransform::rotation(M_PI / 4));
    // A circle of radius 25 centred on the tile's top-right corner (w, 0), of which the clipping
    // leaves the lower-left quarter.
    newButton_->setFrame({w - 25, -25, 50, 50});
    newButton_->layer()->setCornerRadius(25);
    newButton_->setClipsToBounds(true);
    // With h = 100 the icon runs from 23.5 to 53.5 and the button puts the name at 63.5; a change
    // to one formula needs the other.
    imageview_->setFrame({(w - 30) / 2, (h - 30 - 10 - 13) / 2, 30, 30});
}

void SDHomeGridViewListItemView::setItemModel(const SDHomeGridItemModel& model) {
    itemModel_ = model;
    button_->setTitleForState(model.moduleName);
    // Cleared first, so that a reused tile never shows the previous icon.
    imageview_->setImageUrl(std::nullopt);
    if (!model.imgUrl.empty()) imageview_->setImageUrl(model.imgUrl);
    // New wins over a discount, since both markers sit in the same corner. Each branch sets both
    // of them, because a reused tile still carries the state of its last model.
    if (model.isNew == "yes") {
        newButton_->setHidden(false);
        activityLabel_->setHidden(true);
    } else {
        newButton_->setHidden(true);
        activityLabel_->setText(model.discount);
        activityLabel_->setHidden(model.discount.empty());
    }
}

void SDHomeGridViewListItemView::setHidenIcon(bool hidden) {
    hidenIcon_ = hidden;
    iconView_->setHidden(hidden);
    bacGreyView_->setHidden(hidden);
}

void SDHomeGridViewListItemView::setIconImage(std::shared_ptr<Image> image) {
    iconImage_ = std::move(image);
    iconView_->setImageForState(iconImage_);
}

void SDHomeGridViewListItemView::itemLongPressed(GestureRecognizer& recogniser) {
    // The block may be unset, and calling an empty std::function throws. The recogniser goes on
    // unfiltered, so the block has to read its state itself.
    if (longPressed_) longPressed_(recogniser);
}

void SDHomeGridViewListItemView::buttonClicked(Control&) {
    if (buttonClicked_) buttonClicked_(*this);
}

void SDHomeGridViewListItemView::iconViewClicked(Control&) {
    if (iconClicked_) iconClicked_(*this);
}

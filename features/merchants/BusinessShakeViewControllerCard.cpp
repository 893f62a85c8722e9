// The merchant shake's merchant card, which slides up when a marker is
// tapped, and its prize dialog.
#include <algorithm>

#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/Util.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantValue.h"
#include "features/merchants/MerchantWebPage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {

using merchanttext::localized;

constexpr int kPrizeSound = 6;
// Size of both offer icons. The labels beside them take the same height so that icon and text
// share one row, and the 26 subtracted from label widths further down is this width plus the 3
// point gap.
constexpr double kIconWidth = 23, kIconHeight = 19;

std::shared_ptr<Label> label(const Rect& frame, double size, const char* colour) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextColor(UIColorExtend::getColor(colour));
    return l;
}

std::shared_ptr<ImageView> picture(const Rect& frame, const char* name) {
    auto v = std::make_shared<ImageView>(frame);
    v->setImage(Image::named(name));
    return v;
}

// Measures in the 12 point system font, so it fits only labels created with size 12; a label given
// another size would get a frame that doesn't match its text. A limit that comes out negative on a
// narrow view is treated as 0.
double widthOf(const std::string& text, double limit) {
    return TextLayout::sizeWithFontConstrainedToSize(text, Font::systemFontOfSize(12), Size{std::max(0.0, limit), 12}).width;
}

void moveX(View& v, double x) {
    Rect f = v.frame();
    f.origin.x = x;
    v.setFrame(f);
}

}  // namespace

// ---- the card ----

void BusinessShakeViewController::initDetailBottomView() {
    const double W = width(), H = height();
    // The card rests with its bottom edge 64 points above H. showMerchantCard sets this same
    // rectangle again before each slide, so the two must be changed together.
    detailBottomView_ = std::make_shared<View>(Rect{0, H - 204, W, 140});
    detailBottomView_->setBackgroundColor(Color::clear());
    detailBottomView_->setHidden(true);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The controller owns the card, which holds this recognizer, so a strong capture would keep
    // the controller alive in a cycle. The state check lets one tap open the shop page once.
    tap->addAction([weak = weakSelf<BusinessShakeViewController>()](GestureRecognizer& g) {
        if (auto self = weak.lock(); self && g.state() == GestureRecognizerStateRecognized) self->detailBottomTouch();
    });
    detailBottomView_->addGestureRecognizer(tap);
    firstView_->addSubview(detailBottomView_);

    // The body begins 30 points down in the card while the 60 point logo begins at 0, so the logo
    // stands half above the grey body and half on it. It is added after the body in order to be
    // drawn over it, and the space beside its upper half stays clear.
    auto body = std::make_shared<View>(Rect{0, 30, W, 110});
    body->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    detailBottomView_->addSubview(body);
    detailBottomImage_ = std::make_shared<EMAsyncImageView>(Rect{10, 0, 60, 60});
    // A radius of half the 60 point side makes the logo round; without the clipping below, the
    // picture would keep its square corners.
    detailBottomImage_->layer()->setCornerRadius(30);
    detailBottomImage_->setClipsToBounds(true);
    detailBottomView_->addSubview(detailBottomImage_);

    // The title starts at x 80 and ends at W - 77, exactly where the distance pill starts. For W =
    // 320 it is 163 wide and ends at 243.
    detailBottomTitleLabel_ = label(Rect{80, 5, W - 80 - 72 - 5, 20}, 16, "313131");
    detailBottomTitleLabel_->setNumberOfLines(0);
    body->addSubview(detailBottomTitleLabel_);
    const Rect title = detailBottomTitleLabel_->frame();
    detailBottomDescriLabel_ = label(Rect{title.minX(), title.maxY(), W - title.minX(), 20}, 12, "757575");
    body->addSubview(detailBottomDescriLabel_);

    detailBottomDistanceImage_ = std::make_shared<View>(Rect{W - 77, 5, 60, 20});
    detailBottomDistanceImage_->setBackgroundColor(UIColorExtend::getColor("e5e5e5"));
    detailBottomDistanceImage_->layer()->setCornerRadius(10);
    detailBottomDistanceImage_->setClipsToBounds(true);
    body->addSubview(detailBottomDistanceImage_);
    detailBottomLocationImage_ = picture(Rect{5, 2, 8, 16}, "违法列表_地点");
    detailBottomDistanceImage_->addSubview(detailBottomLocationImage_);
    detailBottomDistanceLabel_ = label(Rect{20, 0, 40, 20}, 12, "757575");
    detailBottomDistanceLabel_->setBackgroundColor(UIColorExtend::getColor("e2e2e2"));
    detailBottomDistanceLabel_->layer()->setCornerRadius(10);
    detailBottomDistanceImage_->addSubview(detailBottomDistanceLabel_);

    // With the title at 5 to 25 and the description at 25 to 45, the offer row starts at 50. These
    // are starting frames only; showMerchantCard lays the rows out again from the real texts.
    const double offerY = detailBottomDescriLabel_->frame().maxY() + 5;
    detailBottomHuiImage_ = picture(Rect{title.minX(), offerY, kIconWidth, kIconHeight}, "a弹窗的惠");
    body->addSubview(detailBottomHuiImage_);
    const double hui = detailBottomHuiImage_->frame().maxX() + 3;
    // Each offer gets half the room right of x 80, less its icon, and the two together end exactly
    // at W. For W = 320 the first label spans 106 to 195, the second icon starts at 205 and the
    // second label spans 231 to 320.
    detailBottomHuiLabel_ = label(Rect{hui, offerY, (W - title.minX()) / 2 - 26 - 5, kIconHeight}, 12, "757575");
    body->addSubview(detailBottomHuiLabel_);
    detailBottomGuaImage_ = picture(Rect{detailBottomHuiLabel_->frame().maxX() + 10, offerY, kIconWidth, kIconHeight}, "a弹窗的刮");
    body->addSubview(detailBottomGuaImage_);
    detailBottomGuaLabel_ = label(Rect{detailBottomGuaImage_->frame().maxX() + 3, offerY,
                                       (W - title.minX()) / 2 - 26 - 5, kIconHeight}, 12, "0091ea");
    body->addSubview(detailBottomGuaLabel_);
    // Takes the place of the offers when a shop has none. Only its width of 72 is kept later, as
    // showMerchantCard moves it to the right edge.
    detailBottomGoinShopButton_ = label(Rect{title.minX(), offerY, 72, kIconHeight}, 12, "0091ea");
    detailBottomGoinShopButton_->setText(merchanttext::kShopLinkText);
    detailBottomGoinShopButton_->setHidden(true);
    body->addSubview(detailBottomGoinShopButton_);
}

void BusinessShakeViewController::hideMerchantCard() {
    // The check allows a call before initDetailBottomView has made the card.
    if (detailBottomView_) detailBottomView_->setHidden(true);
}

// Fills the one shared card from marker k and slides it in. An index outside the marker array
// changes nothing. Because the labels are reused for every shop, each shop must set or reset
// whatever the previous one may have left behind.
void BusinessShakeViewController::showMerchantCard(std::size_t k) {
    if (k >= huxiButtonArray_.size()) return;
    const double W = width(), H = height();
    // Remembers the index, not the shop; detailBottomTouch looks the shop up again when the card
    // is tapped.
    detailBottomClickTag_ = k;
    const Marker& marker = huxiButtonArray_[k];
    const ShakeShop& shop = marker.buttonDic;
    // Markers can overlap on the radar, so the chosen one is raised, its name tag last and
    // therefore on top.
    shakeImage_->bringSubviewToFront(marker.button);
    shakeImage_->bringSubviewToFront(marker.image);

    // A tap may arrive while an earlier slide is still running, with the centre 20 points too high
    // or below the screen. Dropping the animations and restoring the frame first makes the centre
    // read here the true resting place, (W / 2, H - 134).
    detailBottomView_->layer()->removeAllAnimations();
    detailBottomView_->setFrame(Rect{0, H - 204, W, 140});
    detailBottomViewCenter_ = detailBottomView_->center();

    // What the record lacks keeps what the last merchant showed.
    if (shop.hasMerchantLogo()) {
        detailBottomImage_->setImageUrl(std::nullopt);
        detailBottomImage_->setImageUrl(shop.merchantLogo());
    }
    if (shop.hasShopName()) detailBottomTitleLabel_->setText(shop.shopName());

    Rect title = detailBottomTitleLabel_->frame();
    // Without a numeric distance the text is emptied but the pill keeps its last frame, and the
    // title below is still fitted against it.
    if (auto distance = MerchantValue::number(shop.shopDistance())) {
        detailBottomDistanceLabel_->setText(MerchantValue::twoDecimals(*distance) + localized("text_distance_male"));
        const double d = widthOf(detailBottomDistanceLabel_->text(), 300);
        detailBottomDistanceLabel_->setFrame(Rect{20, 0, d, 20});
        // The pill is the text width plus 25 and always ends 5 points from the right edge. For W =
        // 320 and a text 45 wide it runs from 245 to 315.
        detailBottomDistanceImage_->setFrame(Rect{W - 25 - d - 5, title.minY() + (title.height() - 20) / 2, d + 25, 20});
        detailBottomDistanceImage_->layer()->setCornerRadius(10);
        detailBottomLocationImage_->setFrame(Rect{5, (20 - 16) / 2.0, 12, 16});
    } else {
        detailBottomDistanceLabel_->setText("");
    }

    // The title may wrap, but only up to the pill, so the pill has to be placed before this is
    // measured. With the pill at 245 the title gets 165 points of width and at most 100 of height.
    const double pillX = detailBottomDistanceImage_->frame().minX();
    const Size fitted = TextLayout::sizeWithFontConstrainedToSize(detailBottomTitleLabel_->text(), Font::systemFontOfSize(16),
                                                                  Size{std::max(0.0, pillX - title.minX()), 100});
    title.size = fitted;
    detailBottomTitleLabel_->setFrame(title);
    Rect descri = detailBottomDescriLabel_->frame();
    // The rows below follow the fitted title. A title 40 high ends at 45, which puts the
    // description at 50 to 70 and the offer row at 75.
    descri.origin.y = title.maxY() + 5;
    detailBottomDescriLabel_->setFrame(descri);
    detailBottomDescriLabel_->setText(shop.shopType());

    // The offer line.
    const double y = descri.maxY() + 5, x0 = title.minX();
    const std::string &hasDiscount = shop.hasDiscount(), &hasWiped = shop.hasWiped();
    // An offer counts only if both flags are a plain "0" or "1". With hasDiscount "1" and hasWiped
    // empty, both conditions are false and the shop link is shown instead.
    const bool discount = hasDiscount == "1" && (hasWiped == "1" || hasWiped == "0");
    const bool wiped = hasWiped == "1" && (hasDiscount == "1" || hasDiscount == "0");
    detailBottomHuiImage_->setHidden(!discount);
    detailBottomHuiLabel_->setHidden(!discount);
    detailBottomGuaImage_->setHidden(!wiped);
    detailBottomGuaLabel_->setHidden(!wiped);
    detailBottomGoinShopButton_->setHidden(discount || wiped);
    // Undoes the link style a previous shop may have left on either label; the branches below then
    // give it to one of them at most.
    detailBottomHuiLabel_->setTextColor(UIColorExtend::getColor("757575"));
    detailBottomGuaLabel_->setTextColor(UIColorExtend::getColor("757575"));
    detailBottomHuiLabel_->setUserInteractionEnabled(false);
    detailBottomGuaLabel_->setUserInteractionEnabled(false);
    auto linkStyle = [](Label& l) {
        l.setTextColor(UIColorExtend::getColor("0091ea"));
        l.setUserInteractionEnabled(true);
    };
    const std::string &discountText = shop.discountDesc(), &wipedText = shop.wipedDesc();
    const double oneOfferLimit = W - x0 - title.width() - 3 - 5;
    // One offer: its text ends 5 points from the right, its icon 3 points before it.
    auto placeOne = [&](Label& text, ImageView& icon) {
        const double w = widthOf(text.text(), oneOfferLimit);
        text.setFrame(Rect{W - 5 - w, y, w, kIconHeight});
        icon.setFrame(Rect{W - 5 - w - 3 - kIconWidth, y, kIconWidth, kIconHeight});
    };
    // With two offers only the second carries the ">" and the link colour. The row is first laid
    // out from the left, then pushed to the right as a whole.
    if (discount && wiped) {
        detailBottomHuiLabel_->setText(discountText);
        detailBottomGuaLabel_->setText(wipedText + ">");
        linkStyle(*detailBottomGuaLabel_);
        detailBottomHuiImage_->setFrame(Rect{x0, y, kIconWidth, kIconHeight});
        const double huiW = widthOf(discountText, (W - x0) / 2 - 26 - 5);
        detailBottomHuiLabel_->setFrame(Rect{x0 + kIconWidth + 3, y, huiW, kIconHeight});
        const double guaIconX = detailBottomHuiLabel_->frame().maxX() + 10;
        detailBottomGuaImage_->setFrame(Rect{guaIconX, y, kIconWidth, kIconHeight});
        detailBottomGuaLabel_->setFrame(Rect{guaIconX + kIconWidth + 3, y, widthOf(wipedText + ">", 300), kIconHeight});
        const double end = detailBottomGuaLabel_->frame().maxX() + 5;
        // Moves the four views by the same distance so that the row ends 5 points from the right
        // edge. For W = 320 and texts 60 and 50 wide, end is 257, the shift is 63 and the last
        // label ends at 315. A row already reaching W stays where it is. The casts give the list a
        // single element type.
        if (end < W)
            for (View* v : {static_cast<View*>(detailBottomHuiImage_.get()), static_cast<View*>(detailBottomHuiLabel_.get()),
                            static_cast<View*>(detailBottomGuaImage_.get()), static_cast<View*>(detailBottomGuaLabel_.get())})
                moveX(*v, v->frame().minX() + (W - end));
    } else if (discount) {
        // The text, with its ">", has to be set before placeOne, which measures what the label
        // holds. For W = 320 and a width of 60 the label spans 255 to 315 and the icon 229 to 252.
        detailBottomHuiLabel_->setText(discountText + ">");
        linkStyle(*detailBottomHuiLabel_);
        placeOne(*detailBottomHuiLabel_, *detailBottomHuiImage_);
    } else if (wiped) {
        detailBottomGuaLabel_->setText(wipedText + ">");
        linkStyle(*detailBottomGuaLabel_);
        placeOne(*detailBottomGuaLabel_, *detailBottomGuaImage_);
    } else {
        const double w = detailBottomGoinShopButton_->frame().width();
        detailBottomGoinShopButton_->setFrame(Rect{W - w - 5, y, w, kIconHeight});
        detailBottomHuiImage_->setFrame(Rect{x0, y, kIconWidth, kIconHeight});
    }

    // Out below the screen, then up past the resting place and back.
    const Point rest = detailBottomViewCenter_;
    // At this centre the card's top edge lies exactly at H, so all of it is below the view.
    const double below = H + detailBottomView_->frame().height() / 2;
    auto card = detailBottomView_;
    // The three moves are chained through their completions: down, up to 20 points above the
    // resting place, then back onto it. A hidden card is shown only after the first move, so its
    // way down isn't seen, while a card already open visibly drops out first. The blocks hold the
    // card and copies of the points, not the controller.
    ViewAnimation::animate(0.3, 0, 0, [card, rest, below] { card->setCenter(Point{rest.x, below}); },
                           [card, rest](bool) {
                               card->setHidden(false);
                               ViewAnimation::animate(0.3, 0, 0, [card, rest] { card->setCenter(Point{rest.x, rest.y - 20}); },
                                                      [card, rest](bool) {
                                                          ViewAnimation::animate(0.2, 0, 0, [card, rest] { card->setCenter(rest); },
                                                                                 nullptr);
                                                      });
                           });
}

void BusinessShakeViewController::detailBottomTouch() {
    // The markers may have been cleared since the card was filled, and the index starts at 0 even
    // when there are none, so it is checked again here.
    if (detailBottomClickTag_ >= huxiButtonArray_.size()) return;
    const ShakeShop& shop = huxiButtonArray_[detailBottomClickTag_].buttonDic;
    MerchantWebPage::pushIfAllowed(*this, shop.shopName(), shop.storeUrl());
}

// ---- the prize dialog ----

void BusinessShakeViewController::initLibaoView() {
    // Builds the dialog once without putting it on screen; showPrize adds it and closeLibaoView
    // takes it off. Nearly all measures are fractions of W, so the drawing scales with the screen
    // width.
    const double W = width(), H = height();
    libaoBacView_ = std::make_shared<View>(Rect{0, 0, W, H - 64});
    libaoBacView_->setBackgroundColor(Color::black().withAlpha(0.6));
    // The container reaches from the balloon's top to the lower edge of the two buttons. The
    // circle is centred in the H - 64 area and then raised by the button row, 27 + 0.043 W. For W
    // = 320 and H = 568 the circle's top is at about 112, the container's at about 45, and the
    // container is about 306 high.
    circleBacView_ = std::make_shared<View>(
        Rect{0, (H - 64 - 0.62 * W) / 2 - 27 - 0.043 * W - 0.21 * W, W, 0.83 * W + 27 + 0.043 * W});
    circleBacView_->setBackgroundColor(Color::clear());
    libaoBacView_->addSubview(circleBacView_);

    auto circle = picture(Rect{0.19 * W, 0.21 * W, 0.62 * W, 0.62 * W}, "b圆圈底");
    circle->setUserInteractionEnabled(true);
    circleBacView_->addSubview(circle);
    const Rect c = circle->frame();
    const auto weak = weakSelf<BusinessShakeViewController>();
    auto close = std::make_shared<Button>(Rect{c.maxX() - 27, c.minY() - 27, 27, 27});
    close->setBackgroundImageForState(Image::named("b关闭"));
    close->addTargetActionForControlEvents(weak, &BusinessShakeViewController::closeLibaoTouch, ControlEventTouchUpInside);
    circleBacView_->addSubview(close);
    // Both buttons report to buttonTouch, which receives the sender, so the tag is what tells them
    // apart.
    auto addButton = [&](const Rect& frame, const char* image, long tag) {
        auto b = std::make_shared<Button>(frame);
        b->setBackgroundImageForState(Image::named(image));
        b->setTag(tag);
        b->addTargetActionForControlEvents(weak, &BusinessShakeViewController::buttonTouch, ControlEventTouchUpInside);
        circleBacView_->addSubview(b);
    };
    addButton(Rect{c.minX(), c.maxY() + 0.043 * W, 95, 27}, "b奖品查看", kViewPrizeTag);
    addButton(Rect{c.maxX() - 95, c.maxY() + 0.043 * W, 95, 27}, "b炫耀一下", kShowOffTag);

    // The order of adding is the order of drawing: this cloud lies behind the balloon, the left
    // and right clouds in front of it. Each height is a fixed ratio of its width, which keeps the
    // proportions at every screen size.
    cloudImage1_ = picture(Rect{0.45 * W, 0.14 * W, 0.19 * W, 0.19 * W * 76 / 132}, "b热气球后面的云");
    circleBacView_->addSubview(cloudImage1_);
    ballonImage_ = picture(Rect{0.24 * W, 0, 0.277 * W, 0.277 * W * 242 / 194}, "b热气球");
    circleBacView_->addSubview(ballonImage_);
    const Rect balloon = ballonImage_->frame();
    // Placed by the balloon's width, not its height.
    cloudLeftImage_ = picture(Rect{0.143 * W, balloon.minY() + balloon.width() + 0.028 * W - 0.23 * W * 84 / 185,
                                   0.23 * W, 0.23 * W * 84 / 185},
                              "b左边和右边的云");
    circleBacView_->addSubview(cloudLeftImage_);
    const Rect behind = cloudImage1_->frame();
    cloudRightImage_ = picture(Rect{behind.maxX() - 0.05 * W, behind.maxY() - 0.025 * W, 0.26 * W, 0.26 * W * 84 / 185},
                               "b左边和右边的云");
    circleBacView_->addSubview(cloudRightImage_);

    // The labels are children of the circle, so their positions count from its corner. Half the
    // difference between circle and label width centres the label: 14.4 points for W = 320.
    const double nameX = (0.62 * W - 0.53 * W) / 2;
    libaoNameLabel_ = label(Rect{nameX, 0.292 * W, 0.53 * W, 0.071 * W}, 16, "0091ea");
    libaoNameLabel_->setTextAlignment(TextAlignment::Center);
    // Stands in until showPrize writes the real prize name; the time text below is replaced
    // likewise, while the tips text is left alone there.
    libaoNameLabel_->setText("10元 礼金券");
    circle->addSubview(libaoNameLabel_);
    libaoTimeLabel_ = label(Rect{nameX, libaoNameLabel_->frame().maxY(), 0.53 * W, 20}, 12, "0091ea");
    libaoTimeLabel_->setTextAlignment(TextAlignment::Center);
    libaoTimeLabel_->setText("使用期限：");
    circle->addSubview(libaoTimeLabel_);
    libaoTipsLabel_ = label(Rect{0.09 * W, 0.62 * W - 0.15 * W, 0.62 * W - 0.18 * W, 30}, 12, "ffffff");
    libaoTipsLabel_->setTextAlignment(TextAlignment::Center);
    libaoTipsLabel_->setNumberOfLines(0);
    libaoTipsLabel_->setText("原来你就是传说中的摇摇小能手,每天摇更多惊喜哦!");
    circle->addSubview(libaoTipsLabel_);
}

// Opens the dialog for one prize and needs initLibaoView to have run. The state becomes Showing,
// which refuses new shakes until closeLibaoView returns it to Ready.
void BusinessShakeViewController::showPrize(const Prize& prize) {
    hideMerchantCard();
    shakeImage_->bringSubviewToFront(shakeButton_);
    // The prize name is simply appended to the fixed text, without any format placeholder.
    shareTitle_ = std::string(kShareTitleFormat) + prize.prizeName();
    setState(ShakeState::Showing);
    view()->addSubview(libaoBacView_);
    libaoNameLabel_->setText(prize.prizeName());
    libaoTimeLabel_->setText(prize.prizeRemark());

    auto body = circleBacView_;
    // Set outside the animation so that the pop starts from nothing; the body then grows to 1.2
    // times its size and settles at 1.
    body->setTransform(AffineTransform::scale(0, 0));
    body->setAlpha(0);
    Util::playSound(kPrizeSound);
    // Each picture is paired with the seconds of one drift and its distance in points. The balloon
    // sinks 10 points in 2.5 s and rises again in another 2.5 s. The differing times keep the
    // pictures from moving in step.
    const std::vector<std::pair<std::shared_ptr<ImageView>, std::pair<double, double>>> floating{
        {cloudImage1_, {2, 10}}, {ballonImage_, {2.5, 10}}, {cloudLeftImage_, {1.5, 10}}, {cloudRightImage_, {2, 5}}};
    ViewAnimation::animate(0.3, 0, 0, [body] {
        body->setTransform(AffineTransform::scale(1.2, 1.2));
        body->setAlpha(1);
    }, [body, floating](bool) {
        ViewAnimation::animate(0.3, 0, 0, [body] { body->setTransform(AffineTransform::identity()); },
                               [floating](bool) {
                                   // The drifting begins only after the pop has settled. It runs
                                   // on each picture's own layer, inside the container whose
                                   // transform was animated before.
                                   for (const auto& f : floating) {
                                       auto drift = BasicAnimation::animationWithKeyPath("transform.translation.y");
                                       drift->fromValue = 0.0;
                                       drift->toValue = f.second.second;
                                       drift->setDuration(f.second.first);
                                       drift->setAutoreverses(true);
                                       drift->setRepeatCount(Animation::RepeatForever);
                                       drift->setRemovedOnCompletion(false);
                                       drift->setFillMode(FillMode::Forwards);
                                       // The key belongs to one layer, so all four can use the
                                       // same name. When the dialog is opened again, the new drift
                                       // replaces the old one under that key instead of adding to
                                       // it.
                                       f.first->layer()->addAnimationForKey(drift, "imageview");
                                   }
                               });
    });
}

void BusinessShakeViewController::closeLibaoView() {
    // Only detaches the dialog; the member keeps it alive, so the next showPrize can use the same
    // views.
    libaoBacView_->removeFromSuperview();
    // A shake that started while the dialog stood open keeps its search.
    if (state_ == ShakeState::Showing) setState(ShakeState::Ready);
}

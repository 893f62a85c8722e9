/*
 * Runs the merchant shake: a shake or a tap starts a request and a radar animation together, and
 * the result appears once both are done. state_ records which of the two is still awaited;
 * animationEnded and callBackStringErrorCodeWithName each move it on, and whichever comes second
 * calls stopRadioAnimation. That method puts a marker on the radar for each shop and shows the
 * first prize. The shops live in productArray_, which the list screen shares, and a marker's tag
 * gives the index of its shop there. A second, independent request fills the notice bar when the
 * screen loads.
 */
#include "features/merchants/BusinessShakeViewController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "app/Util.h"
#include "shell/AppManager.h"
#include "shell/PXTracer.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/EShakeScrollView.h"
#include "features/merchants/BusinessShakeListViewController.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantValue.h"
#include "features/merchants/MerchantWebPage.h"
#include "messages/rewards/GetMerchantShakeLeftPrizeNum.pb.h"
#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetMerchantShakeWhitUserProperty.pb.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {

const RegisterViewController<BusinessShakeViewController> registeredBusinessShakeViewController(
    BusinessShakeViewController::kClassName);

using merchanttext::localized;

constexpr int kShakeSound = 2;
constexpr double kMarkerSide = 40;

ImagePtr frameImage(const char* stem, int n) { return Image::named(stem + std::to_string(n)); }

// Frames are numbered from 1, so a count of 9 loads stem1 to stem9.
std::vector<ImagePtr> frameLoop(const char* stem, int count) {
    std::vector<ImagePtr> frames;
    for (int n = 1; n <= count; ++n) frames.push_back(frameImage(stem, n));
    return frames;
}

// The radar frames: 1 five times, 2 to 9 once, 10 sixteen times, 11 to 15 once.
std::vector<AnimValue> radarFrames() {
    std::vector<AnimValue> frames;
    auto add = [&](int n, int times) {
        for (int i = 0; i < times; ++i) frames.emplace_back(frameImage("dh", n));
    };
    add(1, 5);
    for (int n = 2; n <= 9; ++n) add(n, 1);
    add(10, 16);
    for (int n = 11; n <= 15; ++n) add(n, 1);
    return frames;
}

std::shared_ptr<Button> imageButton(const Rect& frame, const char* background, long tag) {
    auto button = std::make_shared<Button>(frame);
    button->setBackgroundImageForState(Image::named(background));
    button->setTag(tag);
    return button;
}

}  // namespace

BusinessShakeViewController::BusinessShakeViewController()
    : productArray_(std::make_shared<ShakeShops>()) {
    // The engine sits behind a shared_ptr, so the lambda can advance it without being mutable, and
    // copies of the function draw from one sequence.
    random_ = [engine = std::make_shared<std::mt19937>(std::random_device{}())] { return std::uint32_t((*engine)()); };
}

BusinessShakeViewController::~BusinessShakeViewController() {
    // The timer is stopped here as well as in viewWillDisappear, in case the screen goes away
    // without that call.
    if (louderScroll_) louderScroll_->stopTimer();
    if (shareBgView_) shareBgView_->removeFromSuperview();
}

// ---- loading ----

void BusinessShakeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(kTitle);
    // Without readable JSON the city code keeps its earlier value. It is read before any request
    // is built, since both requests send it.
    if (auto values = dictionaryWithJsonString(exchangeJsonString()))
        cityCode_ = MerchantValue::text(*values, "cityCode");

    auto user = UserContext::getInstance();
    // With no stored choice, sound counts as on, and that choice is stored at once.
    if (user->hasSound().empty()) user->setHasSound(std::string("yes"));
    showSound_ = user->hasSound();
    setRightButtonHiden(false);
    rightButton()->setTitleForState("");
    rightButton()->setImageForState(Image::named(showSound_ == "no" ? "sound_no.png" : "sound.png"));
    rightButton()->setAccessibilityLabel("声音");
    setRightItem();

    productArray_->clear();
    prizeList_.clear();
    huxiButtonArray_.clear();
    setState(ShakeState::Ready);

    const auto& settings = Settings::shared();
    shareURL_ = settings.string("merchants.shake_share_url");
    shareImageURL_ = settings.string("merchants.shake_share_image_url");
    shareContent_ = kShareContent;

    // The views come first: the notice reply adds its scroller to louderView_, which initViews
    // creates.
    initViews();
    getMerchantShakeLeftPrizeNum();
}

void BusinessShakeViewController::initViews() {
    const double W = width(), H = height(), m = margin();
    view()->setBackgroundColor(Color::white());
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The view owns the recognizer and this controller owns the view, so the action holds the
    // controller weakly.
    tap->addAction([weak = weakSelf<BusinessShakeViewController>()](GestureRecognizer& g) {
        if (auto self = weak.lock(); self && g.state() == GestureRecognizerStateRecognized) self->backgroundTap();
    });
    tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(sharedAs<BusinessShakeViewController>()));
    view()->addGestureRecognizer(tap);

    firstView_ = std::make_shared<View>(Rect{0, 0, W, H - 64});
    firstView_->setBackgroundColor(UIColorExtend::getColor("87c7f0"));
    view()->addSubview(firstView_);

    auto heading = std::make_shared<ImageView>(Rect{(W - 152) / 2, 10, 152, 40});
    heading->setImage(Image::named("搜罗好礼文字"));
    firstView_->addSubview(heading);
    louderView_ = std::make_shared<ImageView>(
        Rect{m, heading->frame().maxY() + 5, contentWidth(), contentWidth() * 62.0 / 612});
    louderView_->setImage(Image::named("特殊公告底"));
    louderView_->setUserInteractionEnabled(true);
    firstView_->addSubview(louderView_);

    const auto weak = weakSelf<BusinessShakeViewController>();
    double buttonY = H - 64 - buttonMargin() - 40;
    const double louderBottom = louderView_->frame().maxY();
    Rect radar{0, louderBottom + 20, W, W * 68 / 72};
    // Short of room, the buttons move down and the radar fits between.
    if (buttonY - (louderBottom + 20) - 20 < W) {
        buttonY = H - 114;
        // Never wider than the screen: the markers at its sides stay in sight.
        const double w = std::min(W, buttonY - (louderBottom + 10));
        radar = Rect{(W - w) / 2, louderBottom + 10, w, w * 68 / 72};
    }
    auto myPrizes = imageButton(Rect{m, buttonY, 120, 40}, "我的奖品按钮", kMyPrizesTag);
    myPrizes->setAccessibilityLabel("我的奖品");
    auto list = imageButton(Rect{W - m - 120, buttonY, 120, 40}, "列表显示按钮", kListTag);
    list->setAccessibilityLabel("列表显示");
    for (const auto& b : {myPrizes, list}) {
        b->addTargetActionForControlEvents(weak, &BusinessShakeViewController::buttonTouch, ControlEventTouchUpInside);
        firstView_->addSubview(b);
    }

    shakeImage_ = std::make_shared<ImageView>(radar);
    shakeImage_->setImage(Image::named("dh1"));
    // The shake button and the markers are children of this image view, so it has to let touches
    // through to them.
    shakeImage_->setUserInteractionEnabled(true);
    firstView_->addSubview(shakeImage_);
    // Coordinates are relative to the radar image, not the screen: for a radar 320 wide, x is (320
    // - 84) / 2 = 118.
    shakeButton_ = imageButton(Rect{(radar.width() - 84) / 2, radar.height() / 2 + 50, 84, 30}, "摇一摇1080", kShakeTag);
    shakeButton_->setAccessibilityLabel("摇一摇");
    shakeButton_->addTargetActionForControlEvents(weak, &BusinessShakeViewController::buttonTouch, ControlEventTouchUpInside);
    shakeImage_->addSubview(shakeButton_);

    initDetailBottomView();
    initLibaoView();
}

// ---- appearance ----

void BusinessShakeViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The scroller exists only after a notice reply with text, hence the check. This start pairs
    // with the stop in viewWillDisappear.
    if (louderScroll_) louderScroll_->startTimer();
    // A radar animation that something stopped before its end counts as
    // finished, so that a stored result shows and shaking can go on.
    if (radarStoppedEarly_) {
        // Cleared before the call, so one interrupted animation is made up for only once.
        radarStoppedEarly_ = false;
        animationEnded();
    }
}

void BusinessShakeViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    // The card would otherwise still be open when the user comes back.
    hideMerchantCard();
    if (louderScroll_) louderScroll_->stopTimer();
}

// ---- buttons ----

void BusinessShakeViewController::buttonTouch(Control& sender) {
    // One handler serves the fixed buttons and the markers. Fixed tags are matched first; what is
    // left is tested against the marker range.
    const long tag = sender.tag();
    switch (tag) {
        case kMyPrizesTag:
            PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("5", "5", "1");
            pushAwardRecord(Settings::shared().string("merchants.award_record_url"));
            return;
        case kListTag:
            PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("5", "5", "2");
            pushResultList();
            return;
        case kShakeTag: startShake(); return;
        case kViewPrizeTag: pushAwardRecord(Settings::shared().string("merchants.prize_award_record_url")); return;
        case kShowOffTag: showSharePopView(); return;
        default: break;
    }
    // An icon and its name tag carry the same tag, so touching either opens the same card. The tag
    // kFirstMarkerTag + 3 gives index 3, the fourth shop. Tags beyond kLastCardMarkerTag do
    // nothing here.
    if (tag >= kFirstMarkerTag && tag <= kLastCardMarkerTag) showMerchantCard(std::size_t(tag - kFirstMarkerTag));
}

// The physical shake and the on-screen button both go through startShake, so canShake guards the
// two alike.
void BusinessShakeViewController::motionBeganWithEvent(EventSubtype motion, const Event&) {
    if (motion == EventSubtype::MotionShake) startShake();
}

void BusinessShakeViewController::pushAwardRecord(const std::string& address) {
    // The terminal id goes only to the mall, and is never logged.
    auto id = MerchantLinks::terminalId(UserContext::getInstance()->userTelNumber());
    // Without a terminal id no page is opened.
    if (!id) return;
    // The query is appended as it stands, so the configured address must not already contain one.
    MerchantWebPage::push(*this, localized("award_record"), address + "?terminalId=" + *id);
}

void BusinessShakeViewController::pushResultList() {
    auto list = std::make_shared<BusinessShakeListViewController>();
    // Passes the pointer, not a copy, so the list reads the very vector that later replies refill.
    list->setProductArray(productArray_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(list, true);
}

void BusinessShakeViewController::backgroundTap() {
    hideMerchantCard();
    // Markers are added to the radar after the button and could lie over it.
    shakeImage_->bringSubviewToFront(shakeButton_);
}

// Accepts each touch; the method exists for the debug log line.
bool BusinessShakeViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    if (auto v = touch.view()) Log::system().debug("shake: touch on {}", v->className());
    return true;
}

// ---- sound ----

void BusinessShakeViewController::rightButtonTouch(Control&) {
    const double W = width(), H = height();
    // Stays disabled until soundAnimations runs a second later, so a second tap cannot start
    // another picture while this one is showing.
    rightButton()->setEnabled(false);
    if (soundImageview_) soundImageview_->removeFromSuperview();
    soundImageview_ = std::make_shared<ImageView>(Rect{(W - 128) / 2, (H - 128) / 2, 128, 128});
    // Only "yes" counts as on; any other value is switched to "yes" by a tap.
    const bool turningOff = showSound_ == "yes";
    soundImageview_->setImage(Image::named(turningOff ? "sound_no_l.png" : "sound_l.png"));
    rightButton()->setImageForState(Image::named(turningOff ? "sound_no.png" : "sound.png"));
    showSound_ = turningOff ? "no" : "yes";
    UserContext::getInstance()->setHasSound(showSound_);
    view()->addSubview(soundImageview_);
    Dispatch::main().after(std::chrono::seconds(1), [weak = weakSelf<BusinessShakeViewController>()] {
        // If the screen is gone after the second, nothing happens.
        if (auto self = weak.lock()) self->soundAnimations();
    });
}

void BusinessShakeViewController::soundAnimations() {
    if (soundImageview_) {
        soundImageview_->setAlpha(0);
        soundImageview_->removeFromSuperview();
        soundImageview_.reset();
    }
    // Outside the check above, so the button comes back even if the picture is already gone.
    rightButton()->setEnabled(true);
}

// ---- the shake ----

void BusinessShakeViewController::startShake() {
    if (!canShake()) return;
    // The state leaves its resting value before anything else starts, so the reply and the end of
    // the animation find Searching.
    setState(ShakeState::Searching);
    hideMerchantCard();
    shakeImage_->bringSubviewToFront(shakeButton_);
    shakeAnimations();
}

void BusinessShakeViewController::clearMarkers() {
    huxiButtonArray_.clear();
    // Walks a copy of the list, because removing a view changes the radar's own children. The
    // shake button is spared, as it is reused for the next shake.
    auto subviews = shakeImage_->subviews();
    for (const auto& v : subviews)
        if (v != shakeButton_) v->removeFromSuperview();
}

void BusinessShakeViewController::shakeAnimations() {
    Util::playSound(kShakeSound);
    clearMarkers();
    shakeButton_->setHidden(true);
    // The last shake's animation, if it still runs, is no longer this shake's.
    radarAnimation_.reset();
    radarStoppedEarly_ = false;
    // Stopping the old animation can still produce a callback. radarAnimation_ is already empty by
    // then, so animationDidStopFinished ignores it and does not end the new shake.
    shakeImage_->layer()->removeAllAnimations();

    // The old shops and prizes are kept for now; they are cleared when the reply arrives.
    getMerchantShakeWhitUserProperty();

    shakeImage_->setImage(Image::named("dh1"));
    auto radar = KeyframeAnimation::animationWithKeyPath("contents");
    radar->values = radarFrames();
    // Discrete holds each picture for its slot instead of blending it into the next.
    radar->calculationMode = CalculationMode::Discrete;
    radar->setTimingFunction(TimingFunction::Linear);
    // radarFrames gives 5 + 8 + 16 + 5 = 34 entries. kRadarFrames has to match that count for each
    // entry to last kRadarFrameSeconds.
    radar->setDuration(kRadarFrames * kRadarFrameSeconds);
    radar->setDelegate(std::weak_ptr<AnimationDelegate>(sharedAs<BusinessShakeViewController>()));
    radarAnimation_ = radar;
    shakeImage_->layer()->addAnimationForKey(radar, kRadarAnimationKey);
    // The animation covers the layer's own picture while it runs. Setting the last frame
    // underneath keeps the radar from jumping back to dh1 when the animation is removed.
    shakeImage_->setImage(Image::named("dh15"));
}

void BusinessShakeViewController::animationDidStopFinished(Animation& animation, bool finished) {
    // Compares identity: a callback from an earlier shake's animation, or one that comes after the
    // reset, changes nothing.
    if (&animation != radarAnimation_.get()) return;
    radarAnimation_.reset();
    if (!finished) {
        // Remembered only while a shake still depends on the animation; viewWillAppear then
        // finishes it. In the other states there is nothing left to resume.
        radarStoppedEarly_ = state_ == ShakeState::Searching || state_ == ShakeState::WaitingForAnimation;
        return;
    }
    animationEnded();
}

void BusinessShakeViewController::animationEnded() {
    // The reply came first and its result is already stored, so it can be shown now.
    if (state_ == ShakeState::WaitingForAnimation) {
        stopRadioAnimation();
    } else if (state_ == ShakeState::Searching) {
        // The last result shows again until this shake's reply replaces it.
        if (!productArray_->empty() || !prizeList_.empty()) stopRadioAnimation();
        // Set after stopRadioAnimation, which sets Showing itself. The reply is still due, and
        // hence the state goes to WaitingForReply whether or not an old result was shown.
        setState(ShakeState::WaitingForReply);
    }
}

// Shows whatever the two lists hold. It is reached from the end of the animation or from the
// reply, whichever comes last, and gives the shake button back in both outcomes.
void BusinessShakeViewController::stopRadioAnimation() {
    shakeButton_->setHidden(false);
    if (productArray_->empty() && prizeList_.empty()) {
        MyAlertManager::showAlertMessage(localized("toast_preferential_shake_no_data"));
        setState(ShakeState::Ready);
        return;
    }
    // Markers of the previous result may have been shown again while the reply was pending; they
    // go before the new ones are placed.
    if (!huxiButtonArray_.empty()) clearMarkers();
    setState(ShakeState::Showing);
    for (std::size_t i = 0; i < productArray_->size(); ++i) placeMarker(i, (*productArray_)[i]);
    // Further prizes in the list are not shown here.
    if (!prizeList_.empty()) showPrize(prizeList_[0]);
}

// Builds a marker from two buttons, the icon and the name tag above it, then starts its pop-in.
// Position and tag both derive from i, so i must be the shop's index in productArray_.
void BusinessShakeViewController::placeMarker(std::size_t i, const ShakeShop& shop) {
    const bool wiped = shop.hasWiped() == "1";
    const auto weak = weakSelf<BusinessShakeViewController>();
    const long tag = kFirstMarkerTag + long(i);

    auto icon = std::make_shared<Button>(Rect{double(getOrignX(i)), double(getOrignY(i)), kMarkerSide, kMarkerSide});
    icon->setTag(tag);
    icon->setImageForState(Image::named(wiped ? "lb1" : "y1"));
    icon->setAdjustsImageWhenHighlighted(false);
    icon->addTargetActionForControlEvents(weak, &BusinessShakeViewController::buttonTouch, ControlEventTouchUpInside);
    shakeImage_->addSubview(icon);

    const std::string& name = shop.shopName();
    // The tag is the text width plus 5 points on each side, centred on the icon. With an icon at x
    // 100 and a text 40 wide, midX is 120, so the tag starts at 95 and is 50 wide.
    const double t = TextLayout::sizeWithFontConstrainedToSize(name, Font::systemFontOfSize(9), Size{200, 9}).width;
    const Rect iconFrame = icon->frame();
    auto nameTag = std::make_shared<Button>(
        Rect{iconFrame.midX() - t / 2 - 5, iconFrame.minY() - (wiped ? 20 : 12), t + 10, 30});
    nameTag->setTag(tag);
    nameTag->setBackgroundImageForState(Image::named(wiped ? "特殊商铺名称底" : "普通商铺名称底"));
    nameTag->addTargetActionForControlEvents(weak, &BusinessShakeViewController::buttonTouch, ControlEventTouchUpInside);
    auto label = std::make_shared<Label>(Rect{0, 0, t + 10, 20});
    label->setText(name);
    label->setFont(Font::systemFontOfSize(9));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(UIColorExtend::getColor("313131"));
    nameTag->addSubview(label);
    // The name tag lies over the top of its own icon, as a badge does.
    LayoutCheck::allow(nameTag, LayoutCheck::MayCover, "the name tag lies over the top of its own icon, as a badge does");
    shakeImage_->addSubview(nameTag);
    // Stored before the animation starts, because the last step of the pop-in looks the marker up
    // in this list.
    huxiButtonArray_.push_back(Marker{icon, nameTag, label, shop, "0"});

    // Pop-in: grow past full size, settle back, then the icon breathes.
    nameTag->setTransform(AffineTransform::scale(0, 0));
    nameTag->setAlpha(0);
    ViewAnimation::animate(0.3, 0, 0, [nameTag] {
        nameTag->setTransform(AffineTransform::scale(1.2, 1.2));
        nameTag->setAlpha(1);
    }, [weak, nameTag, icon, wiped](bool) {
        auto self = weak.lock();
        if (!self) return;
        // The loop starts once the name tag has grown: 12 pictures for a wiped shop, 9 for others,
        // over 2 seconds. A repeat count of 0 means without end.
        icon->imageView()->setAnimationImages(wiped ? frameLoop("lb", 12) : frameLoop("y", 9));
        icon->imageView()->setAnimationDuration(2);
        icon->imageView()->setAnimationRepeatCount(0);
        icon->imageView()->startAnimating();
        self->shakeImage_->bringSubviewToFront(self->shakeButton_);
        ViewAnimation::animate(0.3, 0, 0, [nameTag] { nameTag->setTransform(AffineTransform::identity()); },
                               [weak, nameTag](bool) {
                                   auto self = weak.lock();
                                   if (!self) return;
                                   // A marker the next shake cleared away enables nothing.
                                   for (const auto& m : self->huxiButtonArray_)
                                       if (m.image == nameTag) {
                                           // The first marker to settle makes the screen ready
                                           // again; the others set the same state once more.
                                           self->setState(ShakeState::Ready);
                                           return;
                                       }
                               });
    });
}

int BusinessShakeViewController::randomBelowHalf(double fraction, double size) {
    // The result runs from 0 to bound - 1. With fraction 0.1 and size 320 the bound is 16, giving
    // 0 to 15. A very small size gives a bound of 0, which the next line catches before the
    // division.
    const auto bound = std::uint32_t(std::floor(fraction * size / 2));
    return bound == 0 ? 0 : int(random_() % bound);
}

// Ten places around the rim, then three inside it, clear of those and of the
// shake button, so that markers from the eleventh on do not pile on one spot;
// past thirteen the places come round again.
std::size_t BusinessShakeViewController::markerPlace(std::size_t index) { return index % kMarkerPlaces; }

// Gives the left edge of a marker in the radar's coordinates. For a radar 320 wide, place 0 lies
// between 17 and 32, and place 2 between 248 and 271, so its 40 points still end inside the radar.
// The cases belong together with those in getOrignY: a place is the pair of both.
int BusinessShakeViewController::getOrignX(std::size_t index) {
    const double Wr = shakeImage_->frame().width(), half = Wr / 2;
    double x;
    switch (markerPlace(index)) {
        case 0:
        case 5: x = half - 0.8 * half - randomBelowHalf(0.1, Wr); break;
        case 1:
        case 3: x = half - 20; break;
        case 2:
        case 4: x = half + 0.55 * half + randomBelowHalf(0.15, Wr); break;
        case 6:
        case 8: x = half - half / 3 - 40; break;
        case 7:
        case 9: x = half + half / 3; break;
        case 10: x = half - 0.35 * half - 20; break;
        case 11: x = half + 0.35 * half - 20; break;
        default: x = half - 20; break;
    }
    return int(x);
}

// Gives the top edge for the same place numbers. For a radar 302 high, place 0 is at 111 and place
// 5 at 191; both share the x rule at the left side, so this difference keeps their icons apart.
int BusinessShakeViewController::getOrignY(std::size_t index) {
    const double Hr = shakeImage_->frame().height(), half = Hr / 2;
    double y;
    switch (markerPlace(index)) {
        case 0:
        case 2: y = half - 40; break;
        case 1: y = half - 0.8 * half - randomBelowHalf(0.1, Hr); break;
        case 3: y = half + 0.75 * half + randomBelowHalf(0.1, Hr); break;
        case 4:
        case 5: y = half + 40; break;
        case 6:
        case 9: y = half - 0.7 * half - randomBelowHalf(0.1, Hr); break;
        case 7:
        case 8: y = half + 0.6 * half + randomBelowHalf(0.1, Hr); break;
        case 10:
        case 11: y = half; break;
        default: y = half - 0.4 * half; break;
    }
    return int(y);
}

// ---- requests ----

void BusinessShakeViewController::getMerchantShakeWhitUserProperty() {
    auto user = UserContext::getInstance();
    auto location = AppManager::defaultManager()->userLocation();
    // Without a known location, longitude and latitude are sent as empty strings.
    const Value content = messages::plainJsonContent(*GetMerchantShakeWhitUserProperty::builder()
                                                          .setCellphone(user->userTelNumber())
                                                          .setAccessToken(user->userToken())
                                                          .setCityCode(cityCode_)
                                                          .setTypeId("")
                                                          .setLongitude(location ? location->longitude() : std::string())
                                                          .setLatitude(location ? location->latitude() : std::string())
                                                          .setRadius("1000")
                                                          .setExt1(user->userStar())
                                                          .setExt2(user->useFlow())
                                                          .build());
    // The name given here comes back with the reply and is how callBackStringErrorCodeWithName
    // tells the two requests apart.
    PostUtil::create()->msgTypeContentDelegateWithName(kShakeType, content, sharedAs<BusinessShakeViewController>(),
                                                       kShakeName);
}

// Asks for the notice texts. It touches neither state_ nor the shop list, so it can overlap with a
// shake.
void BusinessShakeViewController::getMerchantShakeLeftPrizeNum() {
    auto user = UserContext::getInstance();
    auto content = GetMerchantShakeLeftPrizeNum::builder()
                       .setCellphone(user->userTelNumber())
                       .setAccessToken(user->userToken())
                       .setCityCode(cityCode_)
                       .setExt1(user->userStar())
                       .setExt2(user->useFlow())
                       .build()
                       ->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kNoticeType, content, sharedAs<BusinessShakeViewController>(),
                                                          kNoticeType);
}

// Receives the replies of both requests and sorts them by name. Two things are checked: code must
// be 1, and the reply itself must report success.
void BusinessShakeViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name == kNoticeType) {
        const auto read = messages::readPortReply<GetMerchantShakeLeftPrizeNum::Reply>(reply, messages::TextRule::AsSent);
        // A failed notice request is silent, as the bar is not needed for shaking.
        if (code != 1 || !read.succeeded()) return;
        std::vector<std::string> notices;
        const std::string& all = read.content.isPrize();
        // Splits at commas and drops empty pieces: "a,,b" gives a and b. A missing comma counts as
        // one at the end of the text, and the step past it ends the loop.
        for (std::size_t from = 0; from <= all.size();) {
            const std::size_t comma = std::min(all.find(',', from), all.size());
            if (comma > from) notices.push_back(all.substr(from, comma - from));
            from = comma + 1;
        }
        // Without a text the bar stays as it is.
        if (notices.empty()) return;
        if (louderScroll_) louderScroll_->removeFromSuperview();
        const Rect bar = louderView_->frame();
        // Leaves the left 30 points of the bar free and takes the rest of its width.
        louderScroll_ = EShakeScrollView::initWithFrameRectTitleArray(Rect{30, 0, bar.width() - 30, bar.height()}, notices);
        louderView_->addSubview(louderScroll_);
        return;
    }
    if (name != kShakeName) return;
    const auto read = messages::readPortReply<GetMerchantShakeWhitUserProperty::Reply>(reply, messages::TextRule::AsSent);
    const bool succeeded = code == 1 && read.succeeded();
    // Cleared for failed replies too, so an old result cannot reappear after a shake that brought
    // nothing. The vector is emptied and refilled in place, because the list screen may hold the
    // same one.
    productArray_->clear();
    prizeList_.clear();
    // Read before setState is called below, so it describes the moment the reply arrived.
    const bool animationRunning = !hasStopShakeAnimation();
    if (code != 1) {
        shakeButton_->setHidden(false);
        // With the state back at Ready, a radar still running ends without effect: animationEnded
        // acts only in Searching and WaitingForAnimation.
        setState(ShakeState::Ready);
        MyAlertManager::showAlertMessage(localized("network_fail"));
        return;
    }
    if (succeeded) {
        productArray_->assign(read.content.shopListList().begin(), read.content.shopListList().end());
        prizeList_.assign(read.content.prizeListList().begin(), read.content.prizeListList().end());
        // With the radar still turning, the result waits in the lists and animationEnded shows it;
        // otherwise it is shown at once. A successful reply with two empty lists takes the same
        // way and ends in the no-data message.
        if (animationRunning) setState(ShakeState::WaitingForAnimation);
        else stopRadioAnimation();
        return;
    }
    shakeButton_->setHidden(false);
    setState(ShakeState::Ready);
    // Both lists are empty here, so this call shows the no-data message and leaves the state at
    // Ready.
    if (!animationRunning) stopRadioAnimation();
}

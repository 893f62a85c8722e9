/*
 * Gives screens their common frame: layout measures, navigation bar buttons, placeholders for
 * empty or failed content, and JSON helpers for passing values between screens. viewDidLoad
 * creates the measures and buttons, so a subclass must call it before using them; until then the
 * button setters do nothing and the buttons count as hidden. Each appearance records the screen's
 * navigation controller in AppManager, where other code finds the current stack. Bar items are
 * built once and kept in arrays, so they can be put back on the bar later.
 */
#include "shell/PelixBaseViewController.h"

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/mobileSDK.h"
#include "shell/AppManager.h"
#include "shell/detail/ShellText.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/ImageCache.h"

using namespace platform;

namespace {
const RegisterViewController<PelixBaseViewController> registeredPelixBaseViewController(
    PelixBaseViewController::kClassName);

using shelltext::localized;
}  // namespace

PelixBaseViewController::PelixBaseViewController() = default;

PelixBaseViewController::~PelixBaseViewController() = default;

void PelixBaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    alertManager_ = MyAlertManager::create();
    const Rect screen = Screen::mainScreen().bounds();
    // The measures come before initNavigationBarItems, which builds its buttons with
    // barItemTitleFontSize_.
    width_ = int(screen.width());
    height_ = int(screen.height());
    // A screen 320 wide gets margin 15 and content width 290; one 375 wide gets margin 22 and
    // content width 331.
    margin_ = width_ == 320 ? 15 : 22;
    barItemTitleFontSize_ = 14;
    contentWidth_ = float(width_) - 2 * margin_;
    // A screen 667 high leaves 603 for the content.
    contentHeight_ = float(height_) - 64;
    buttonHeight_ = 48;
    buttonMargin_ = 35;
    // With an opaque bar and no extended edges the content starts below the bar, not under it.
    if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    setEdgesForExtendedLayout(RectEdgeNone);
    setExtendedLayoutIncludesOpaqueBars(false);
    setModalPresentationCapturesStatusBarAppearance(false);
    view()->setBackgroundColor(Color::white());
    initNavigationBarItems();
}

std::shared_ptr<Button> PelixBaseViewController::makeBarButton(Rect frame) {
    auto button = std::make_shared<Button>(frame);
    // Reads barItemTitleFontSize_, the same size the title setters measure with; the two must stay
    // equal or titles will not fit their frames.
    button->titleLabel()->setFont(Font::systemFontOfSize(barItemTitleFontSize_));
    button->setTitleColorForState(Color::white(), ControlStateNormal);
    return button;
}

void PelixBaseViewController::applyTitleAttributes(const Color& colour, double size) {
    // The attributes are set as a whole, colour and size together, so a caller changing one of
    // them has to give the other as well.
    TextAttributes title;
    title.foregroundColor = colour;
    title.font = Font::systemFontOfSize(size);
    // A screen outside a navigation stack has no bar, and the call does nothing.
    if (auto nav = navigationController()) nav->navigationBar()->setTitleTextAttributes(title);
}

void PelixBaseViewController::initNavigationBarItems() {
    applyTitleAttributes(Color::white(), 20);
    // The buttons belong to this screen and point back to it; a weak target avoids an ownership
    // cycle.
    std::weak_ptr<PelixBaseViewController> weak = weakSelf<PelixBaseViewController>();

    backButton_ = makeBarButton({0, 0, 22, 22});
    backButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    backButton_->setImageForState(Image::named("back.png"), ControlStateNormal);
    backButton_->setAccessibilityLabel("back");
    backButton_->addTargetActionForControlEvents(weak, &PelixBaseViewController::leftButtonTouch,
                                                 ControlEventTouchUpInside);
    closeButton_ = makeBarButton({0, 0, 22, 22});
    closeButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    closeButton_->setImageForState(Image::named("webClosed.png"), ControlStateNormal);
    closeButton_->setAccessibilityLabel("close");
    // Stays hidden until a screen asks for it, as the web container does after the base
    // viewDidLoad.
    closeButton_->setHidden(true);
    closeButton_->addTargetActionForControlEvents(weak, &PelixBaseViewController::closeButtonTouch,
                                                  ControlEventTouchUpInside);
    // Kept as a member so that setLeftItem can put the same two items back after a screen has
    // replaced them.
    itemArray1_ = {std::make_shared<BarButtonItem>(backButton_), std::make_shared<BarButtonItem>(closeButton_)};
    navigationItem()->setLeftBarButtonItems(itemArray1_);

    rightButton_ = makeBarButton({0, 0, 44, 44});
    rightButton_->imageView()->setContentMode(ContentMode::ScaleAspectFit);
    // Moves the badge's centre left and down; the sound button has its own offset to suit its
    // different insets.
    UIViewBadge::setBadgeCenterOffset(*rightButton_, {-13, 12});
    rightButton_->setHidden(true);
    rightButton_->addTargetActionForControlEvents(weak, &PelixBaseViewController::rightButtonTouch,
                                                  ControlEventTouchUpInside);
    soundButton_ = makeBarButton({0, 0, 44, 44});
    soundButton_->imageView()->setContentMode(ContentMode::ScaleAspectFit);
    UIViewBadge::setBadgeCenterOffset(*soundButton_, {-1, 12});
    soundButton_->setHidden(true);
    soundButton_->addTargetActionForControlEvents(weak, &PelixBaseViewController::soundButtonTouch,
                                                  ControlEventTouchUpInside);
    rightItem_ = std::make_shared<BarButtonItem>(rightButton_);
    soundItem_ = std::make_shared<BarButtonItem>(soundButton_);
    itemArray_ = {rightItem_, soundItem_};
    // The right side starts empty. Showing a right button therefore takes two things: its hidden
    // flag cleared and its item mounted through setRightItem.
    navigationItem()->setRightBarButtonItems({});

    // Equal and opposite insets shift the content without resizing it: in the 22 wide button it
    // runs from 10 to 32.
    backButton_->setContentEdgeInsets({0, 10, 0, -10});
    closeButton_->setContentEdgeInsets({0, 10, 0, -10});
    rightButton_->setContentEdgeInsets({0, 10, 0, 10});
    // Moves the content to the right edge and 2 points past it: in a width of 44 it runs from 22
    // to 46.
    soundButton_->setContentEdgeInsets({0, 22, 0, -2});
}

void PelixBaseViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto nav = navigationController();
    // Set on each appearance, so it follows the person from tab to tab; it becomes null for a
    // screen without a stack. LogoutTempViewController::returnToLogin pushes onto this one.
    AppManager::defaultManager()->setNavController(nav);
    // Undoes what an earlier screen may have done to the stack's shared gesture; a screen that
    // wants it off must disable it after this call.
    if (nav) nav->interactivePopGestureRecognizer()->setEnabled(true);
    // Paired with the end call in viewWillDisappear, under the same className(); an override that
    // leaves out the base call breaks the pair.
    mobileSDK::startActivityWithClassName(className());
    Application::sharedApplication().setStatusBarStyleAnimated(StatusBarStyle::LightContent, false);
    setNeedsStatusBarAppearanceUpdate();
}

void PelixBaseViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    mobileSDK::endActivityWithClassName(std::string(className()));
}

void PelixBaseViewController::didReceiveMemoryWarning() {
    ViewController::didReceiveMemoryWarning();
    // Pictures in the memory cache can be loaded again, so they are what is given up.
    ImageCache::shared().clearMemory();
}

StatusBarStyle PelixBaseViewController::preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }

unsigned PelixBaseViewController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

bool PelixBaseViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
    return o == InterfaceOrientation::Portrait;
}

void PelixBaseViewController::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    // A touch outside a text field puts the keyboard away. The loaded check avoids asking for a
    // view that does not exist yet.
    if (isViewLoaded()) view()->endEditing(true);
    ViewController::touchesBeganWithEvent(touches, event);
}

void PelixBaseViewController::touchesMovedWithEvent(const TouchSet& touches, const Event& event) {
    // Dragging ends editing just as a first touch does.
    if (isViewLoaded()) view()->endEditing(true);
    ViewController::touchesMovedWithEvent(touches, event);
}

void PelixBaseViewController::leftButtonTouch(Control&) {
    // Editing ends first, so the keyboard does not stay up while the screen slides away.
    if (isViewLoaded()) view()->endEditing(true);
    // Without a navigation controller nothing is popped and the screen stays.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- the bar ----

void PelixBaseViewController::setTitleString(const std::string& title) {
    // Kept beside the controller's own title, which setTitle changes.
    titleString_ = title;
    setTitle(title);
}
void PelixBaseViewController::setLeftButtonHiden(bool h) {
    if (backButton_) backButton_->setHidden(h);
}
void PelixBaseViewController::setCloseButtonHiden(bool h) {
    if (closeButton_) closeButton_->setHidden(h);
}
void PelixBaseViewController::setRightButtonHiden(bool h) {
    // Changes only the flag; whether the item is on the bar at all is up to setRightItem.
    if (rightButton_) rightButton_->setHidden(h);
    relayoutBar();
}
void PelixBaseViewController::setSoundButtonHiden(bool h) {
    if (soundButton_) soundButton_->setHidden(h);
    relayoutBar();
}
// A hidden bar button leaves its room to the title: the bar lays out again.
void PelixBaseViewController::relayoutBar() {
    if (auto nav = navigationController())
        nav->navigationBar()->setNeedsLayout();
}
// A button not yet created counts as hidden, here and in the three getters below.
bool PelixBaseViewController::leftButtonHiden() const { return !backButton_ || backButton_->isHidden(); }
bool PelixBaseViewController::closeButtonHiden() const { return !closeButton_ || closeButton_->isHidden(); }
bool PelixBaseViewController::rightButtonHiden() const { return !rightButton_ || rightButton_->isHidden(); }
bool PelixBaseViewController::soundButtonHiden() const { return !soundButton_ || soundButton_->isHidden(); }

void PelixBaseViewController::setRightButtonRemove(bool remove) {
    // Passing false does nothing: it does not bring a removed button back.
    if (remove && rightButton_) rightButton_->removeFromSuperview();
}
void PelixBaseViewController::setSoundButtonRemove(bool remove) {
    if (remove && soundButton_) soundButton_->removeFromSuperview();
}
// Mounts both right items together; the sound button stays invisible while its hidden flag is set.
void PelixBaseViewController::setRightItem() { navigationItem()->setRightBarButtonItems(itemArray_); }
void PelixBaseViewController::setLeftItem() { navigationItem()->setLeftBarButtonItems(itemArray1_); }

void PelixBaseViewController::setLeftButtonTitle(const std::string& title) {
    if (!backButton_) return;
    // The frame is as wide as the title at the bar's font size, so longer titles get wider
    // buttons.
    backButton_->setFrame({0, 0, NSStringUtils::getLabelWidthForFontSize(title, barItemTitleFontSize_), 22});
    // The arrow picture has to go, or it would share the measured width with the title.
    // resetLeftButton brings it back.
    backButton_->setImageForState(nullptr, ControlStateNormal);
    backButton_->setTitleForState(title, ControlStateNormal);
}

void PelixBaseViewController::setRightButtonTitle(const std::string& title) {
    if (!rightButton_) return;
    // No title keeps the button's own size, for the picture a screen gives it next.
    if (title.empty()) rightButton_->setFrame({0, 0, 44, 44});
    else rightButton_->setFrame({0, 0, NSStringUtils::getLabelWidthForFontSize(title, barItemTitleFontSize_), 22});
    rightButton_->setTitleForState(title, ControlStateNormal);
    // The insets made for pictures would take 20 points from a frame measured for the title alone.
    rightButton_->setContentEdgeInsets({});
    // Unlike the sound button's setter, this one also shows the button and mounts the right items,
    // so one call is enough.
    rightButton_->setHidden(false);
    setRightItem();
}

void PelixBaseViewController::setSoundButtonTitle(const std::string& title) {
    if (!soundButton_) return;
    // Changes only the button's look: showing it and mounting its item are left to
    // setSoundButtonHiden and setRightItem.
    soundButton_->setFrame({0, 0, NSStringUtils::getLabelWidthForFontSize(title, barItemTitleFontSize_), 22});
    soundButton_->setTitleForState(title, ControlStateNormal);
    soundButton_->setContentEdgeInsets({});
}

void PelixBaseViewController::resetLeftButton() {
    if (!backButton_) return;
    // Restores the frame, picture and empty title from initNavigationBarItems. The insets need no
    // reset, since setLeftButtonTitle leaves them alone.
    backButton_->setFrame({0, 0, 22, 22});
    backButton_->setImageForState(Image::named("back.png"), ControlStateNormal);
    backButton_->setTitleForState("", ControlStateNormal);
}

// Also sets the colour back to white, as setTitleLabelColor sets the size back to 20: of the two
// calls, the later one wins.
void PelixBaseViewController::setTitleLabelFont(int size) { applyTitleAttributes(Color::white(), size); }
void PelixBaseViewController::setTitleLabelColor(const Color& color) { applyTitleAttributes(color, 20); }

// ---- placeholders ----

void PelixBaseViewController::showPlaceholder(const char* image, const char* textKey,
                                              const std::shared_ptr<View>& in, bool tagged) {
    auto container = std::make_shared<View>(Rect{0, 0, double(width_), 200});
    // Placed by the screen's measures, not by those of the view it goes into: on a 375x667 screen
    // the centre is at 187.5, 266.8.
    container->setCenter({width_ / 2.0, height_ * 0.4});
    // Only placeholders put into a given view carry the tag, because showEmptyMessageViewInView
    // looks for it there.
    if (tagged) container->setTag(kPlaceholderTag);
    in->addSubview(container);
    auto imageView = std::make_shared<ImageView>(Rect{0, 0, 100, 100});
    imageView->setCenter({width_ / 2.0, 100});
    imageView->setContentMode(ContentMode::ScaleAspectFit);
    imageView->setImage(Image::named(image));
    container->addSubview(imageView);
    auto label = std::make_shared<Label>(Rect{0, 0, double(width_), 20});
    label->setFont(Font::systemFontOfSize(16));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(UIColorExtend::getColor("757575"));
    label->setText(localized(textKey));
    // The picture spans 50 to 150 in the container, so the text's centre is at 180 and its 20
    // points end at 190, within the height of 200.
    label->setCenter({imageView->center().x, imageView->frame().maxY() + 30});
    container->addSubview(label);
    // The three parts are remembered for hidePlaceholder; a set emptyLabel_ is also the sign that
    // a placeholder is showing.
    emptyLabel_ = container;
    emptyImage_ = imageView;
    emptyText_ = label;
}

void PelixBaseViewController::hidePlaceholder() {
    // Hiding when nothing is shown is harmless, so callers need not keep track.
    if (!emptyLabel_) return;
    emptyLabel_->removeFromSuperview();
    emptyLabel_.reset();
    emptyImage_.reset();
    emptyText_.reset();
}

void PelixBaseViewController::showEmptyMessageView(bool show) {
    if (!show) return hidePlaceholder();
    // One placeholder at a time: if the error one is already up, it stays until it is hidden.
    if (!emptyLabel_) showPlaceholder("暂无数据", "current_no_data", view(), false);
}

void PelixBaseViewController::showErrorMessageView(bool show) {
    if (!show) return hidePlaceholder();
    // Shares its fields with the empty message, so hiding through either method removes whichever
    // is showing.
    if (!emptyLabel_) showPlaceholder("无效链接", "msg_pls_try_later", view(), false);
}

void PelixBaseViewController::showEmptyMessageViewInView(bool show, const std::shared_ptr<View>& in) {
    if (!show) return hidePlaceholder();
    if (!in) return;
    // Looks for the tag among the view's direct children instead of testing emptyLabel_, so a
    // placeholder elsewhere does not stop this one, while repeated calls for the same view add no
    // second.
    for (const auto& sub : in->subviews())
        if (sub->tag() == kPlaceholderTag) return;
    showPlaceholder("暂无数据", "current_no_data", in, true);
}

// ---- JSON ----

std::optional<std::string> PelixBaseViewController::toJson(const Value& object) { return PostUtil::toJson(object); }

std::optional<Value> PelixBaseViewController::dictionaryWithJsonString(const std::optional<std::string>& json) {
    if (!json) return std::nullopt;
    // Malformed text makes the parser throw; it is logged and becomes nullopt, so callers need no
    // handler of their own.
    try {
        // Any valid JSON is returned, also an array or a number. Callers that need keys must check
        // is_object(), as the web container does.
        return Value::parse(*json);
    } catch (const std::exception& e) {
        Log::system().info("json解析失败：{}", e.what());
        return std::nullopt;
    }
}

std::string PelixBaseViewController::toJsonWithTitleAndUrl(const std::optional<std::string>& title,
                                                           const std::optional<std::string>& url) {
    // Without a name the result holds at most webTitle and webUrl.
    return toJsonWithTitleAndUrlOrName(title, url, std::nullopt);
}

std::string PelixBaseViewController::toJsonWithTitleAndUrlOrName(const std::optional<std::string>& title,
                                                                 const std::optional<std::string>& url,
                                                                 const std::optional<std::string>& name) {
    // Built like a literal dictionary of the arguments: it ends at the first one missing.
    Value object = Value::object();
    // Title "A" and name "n" without an address give only webTitle; without a title the object
    // stays empty whatever else is given. The keys are those
    // MyWebViewController::setExchangeJsonString reads, so both sides must change together.
    if (title) {
        object["webTitle"] = *title;
        if (url) {
            object["webUrl"] = *url;
            if (name) object["nameStr"] = *name;
        }
    }
    // If the object cannot be turned into text, the caller still gets a valid, empty JSON object.
    return toJson(object).value_or("{}");
}

/*
 * Mix-in actions for a screen: each one reaches the screen through telvixScreen() and then works
 * on that screen's view, navigation item or navigation controller. Without a navigation
 * controller, the back action and the bar styles do nothing, and showController falls back to a
 * notification. Nothing is stored in the class, so calls depend on the state of the screen at that
 * moment.
 */
#include "TelvixLibrary/UIViewControllerTelvix.h"

#include <chrono>
#include <stdexcept>

#include "TelvixLibrary/TelvixConstants.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

ViewController& UIViewControllerTelvix::telvixScreen() {
    // A cast across to a sibling base, since neither class derives from the other. It needs the
    // complete object: called from this class's own constructor or destructor it would find no
    // screen and throw.
    auto* screen = dynamic_cast<ViewController*>(this);
    if (!screen) throw std::logic_error("UIViewControllerTelvix is mixed into a class that is no screen");
    return *screen;
}

void UIViewControllerTelvix::backButtonTapped() {
    Log::system().info("back button tapped:{}", Date::now().description());
    if (auto nav = telvixScreen().navigationController()) nav->popViewControllerAnimated(true);
}

void UIViewControllerTelvix::p_handleNetworkError() {
    auto view = telvixScreen().view();
    if (ProgressHUD::HUDForView(view)) return;
    auto hud = ProgressHUD::showHUDAddedToAnimated(view, true);
    hud->setMode(ProgressHUDMode::Text);
    // Taken off the view once hidden, so that the check above does not meet a finished indicator
    // at the next error.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setLabelText(kNetworkErrorText);
    hud->hideAfterDelay(false, 2.0);
}

// The error's content is not used: whatever failed, the user sees the same network text.
void UIViewControllerTelvix::p_handleError(const Error&) { p_handleNetworkError(); }

void UIViewControllerTelvix::dispatchDelayed(std::function<void()> block) {
    Dispatch::main().after(std::chrono::milliseconds(200), [block = std::move(block)] {
        // Calling an empty std::function would throw, so an empty block is skipped. The block is
        // not tied to this screen's life; one that uses the screen has to hold it weakly.
        if (block) block();
    });
}

void UIViewControllerTelvix::showController(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = telvixScreen().navigationController()) {
        nav->pushViewControllerAnimated(screen, true);
        return;
    }
    // Without a stack the screen travels as the notification's object, with this mix-in as the
    // sender.
    Notification note;
    note.name = TelvixConstants::TelvixConstantsShowViewControllerNotificationName();
    note.sender = this;
    note.object = screen;
    NotificationCenter::defaultCenter().post(note);
}

// Unlike showController, this goes through the notification even when there is a navigation
// controller; the user info asks for animation with 1.
void UIViewControllerTelvix::presentController(const std::shared_ptr<ViewController>& screen) {
    Notification note;
    note.name = TelvixConstants::TelvixConstantsPresentViewControllerNotificationName();
    note.sender = this;
    note.object = screen;
    note.setUserInfo(Value{{TelvixConstants::TelvixConstantsShowViewControllerNotificationControllerAnimated(), 1}});
    NotificationCenter::defaultCenter().post(note);
}

void UIViewControllerTelvix::applyDetailNavigationBarStyle() {
    auto nav = telvixScreen().navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    bar->setBarTintColor(TelvixConstants::titleColor());
    TextAttributes title;
    title.foregroundColor = Color::white();
    title.font = Font::systemFontOfSize(17);
    bar->setTitleTextAttributes(title);
    // A clear image of one point takes the place of the bar's shadow line.
    bar->setShadowImage(Image::imageWithColor(Color::clear(), {1, 1}));
}

// The bar belongs to the navigation controller, not to this screen, so the style stays after the
// screen is popped. Title attributes and shadow image are left as they are.
void UIViewControllerTelvix::applyDefaultNavigationBarStyle() {
    auto nav = telvixScreen().navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    bar->setBarTintColor(TelvixConstants::titleColor());
    bar->setBackgroundImageForBarMetrics(Image::named("navigationBarMainBg"));
    bar->setTintColor(Color::rgb(10, 142, 216));
}

void UIViewControllerTelvix::setTitleExt(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    // "  News \n" gives first 2 and last 5, hence substr(2, 4), "News". Text of blanks alone finds
    // no first character and becomes empty.
    std::string trimmed = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    auto holder = std::make_shared<View>(Rect{0, 0, 200, 44});
    holder->setBackgroundColor(Color::clear());
    auto label = std::make_shared<Label>(Rect{0, 0, 200, 44});
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::white());
    label->setFont(Font::boldSystemFontOfSize(18));
    label->setText(trimmed);
    holder->addSubview(label);
    telvixScreen().navigationItem()->setTitleView(holder);
}

void UIViewControllerTelvix::showAlert(const std::string& message) {
    // The empty delegate and the missing cancel title leave one button that has no action here.
    auto alert = std::make_shared<AlertView>("提示", message, std::weak_ptr<AlertViewDelegate>(), std::nullopt,
                                             std::vector<std::string>{"确定"});
    alert->show();
}

void UIViewControllerTelvix::addLogoToNavigationBar() {
    // A missing image gives an empty holder of size zero; one of 120 x 60 is shown at 60 x 30.
    auto image = Image::named(kLogoImage);
    // At half its size, as the bar logo of the video screens.
    Size size = image ? Size{image->size().width / 2, image->size().height / 2} : Size{};
    auto holder = std::make_shared<View>(Rect{0, 0, size.width, size.height});
    holder->setBackgroundColor(Color::clear());
    auto logo = std::make_shared<ImageView>(image);
    logo->setFrame(holder->bounds());
    holder->addSubview(logo);
    telvixScreen().navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(holder));
}

void UIViewControllerTelvix::addSearchButtonToNavigationBar() {
    auto button = std::make_shared<Button>(Rect{0, 0, 22, 22});
    button->setImageForState(Image::named(kSearchImage));
    button->setAccessibilityLabel("search");
    // Held weakly: the screen's navigation item holds the button, so a strong pointer in its
    // action would form a cycle.
    std::weak_ptr<ViewController> weak = telvixScreen().sharedAs<ViewController>();
    button->addTargetActionForControlEvents(
        [weak](Control&) {
            auto screen = weak.lock();
            if (auto* self = dynamic_cast<UIViewControllerTelvix*>(screen.get())) self->p_showSearchController();
        },
        ControlEventTouchUpInside);
    telvixScreen().navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button));
}

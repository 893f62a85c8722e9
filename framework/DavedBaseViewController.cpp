#include "framework/DavedBaseViewController.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {
const RegisterViewController<DavedBaseViewController> registeredDavedBaseViewController("DavedBaseViewController");
constexpr double kResizeDuration = 0.3;  // the "ResizeView" animation
}  // namespace

DavedBaseViewController::DavedBaseViewController()
    : pageParams_(std::make_unique<Value>()), requestParams_(std::make_unique<Value>()) {}

DavedBaseViewController::~DavedBaseViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void DavedBaseViewController::setPageParams(Value params) { *pageParams_ = std::move(params); }

void DavedBaseViewController::setRequestParams(Value params) { *requestParams_ = std::move(params); }

void DavedBaseViewController::viewDidAppear(bool animated) {
    NibViewController::viewDidAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<DavedBaseViewController> weak = sharedAs<DavedBaseViewController>();
    // One observation of each, however often the page appears.
    center.removeObserversOwnedBy(this, KeyboardDidShowNotification);
    center.removeObserversOwnedBy(this, KeyboardDidHideNotification);
    center.addObserver(
        KeyboardDidShowNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardDidShow(n);
        },
        this);
    center.addObserver(
        KeyboardDidHideNotification,
        [weak](const Notification& n) {
            if (auto self = weak.lock()) self->keyboardDidHide(n);
        },
        this);
}

void DavedBaseViewController::viewWillDisappear(bool animated) {
    NibViewController::viewWillDisappear(animated);
    auto& center = NotificationCenter::defaultCenter();
    center.removeObserversOwnedBy(this, KeyboardDidShowNotification);
    center.removeObserversOwnedBy(this, KeyboardDidHideNotification);
}

void DavedBaseViewController::textFieldDidBeginEditing(TextField& field) {
    editedField_ = std::dynamic_pointer_cast<TextField>(field.sharedView());
}

void DavedBaseViewController::keyboardDidShow(const Notification& notification) {
    Rect keyboard{};
    if (notification.userInfo().is_object() && notification.userInfo().contains(KeyboardFrameBeginUserInfoKey))
        keyboard = rectFromValue(notification.userInfo()[KeyboardFrameBeginUserInfoKey]);
    keyboardSize_ = keyboard.size;
    auto field = editedField_.lock();
    auto moved = movedView();
    if (!field) return;
    double bottom = field->frame().size.height + getAbsoluteY(field);
    auto scroll = std::dynamic_pointer_cast<ScrollView>(moved);
    if (scroll) bottom -= scroll->contentOffset().y + 20;
    double space = Screen::mainScreen().applicationFrame().size.height - bottom;
    if (keyboard.size.height <= space) {
        movedTag_ = -1;
        return;
    }
    movedTag_ = field->tag();
    movedDistance_ = static_cast<float>(keyboard.size.height - space);
    if (!moved) return;
    double distance = movedDistance_;
    ViewAnimation::animate(kResizeDuration, 0, AnimationOptionNone, [moved, scroll, distance] {
        if (scroll) {
            auto offset = scroll->contentOffset();
            scroll->setContentOffset({offset.x, offset.y + distance});
        } else {
            auto frame = moved->frame();
            frame.origin.y -= distance;
            moved->setFrame(frame);
        }
    }, nullptr);
}

void DavedBaseViewController::keyboardDidHide(const Notification&) {
    if (movedDistance_ <= 0) return;
    double distance = movedDistance_;
    movedDistance_ = 0;
    auto moved = movedView();
    if (!moved) return;
    auto scroll = std::dynamic_pointer_cast<ScrollView>(moved);
    ViewAnimation::animate(kResizeDuration, 0, AnimationOptionNone, [moved, scroll, distance] {
        if (scroll) {
            auto offset = scroll->contentOffset();
            if (offset.y - distance >= 0) scroll->setContentOffset({offset.x, offset.y - distance});
        } else {
            auto frame = moved->frame();
            frame.origin.y += distance;
            moved->setFrame(frame);
        }
    }, nullptr);
}

double DavedBaseViewController::getAbsoluteY(const std::shared_ptr<View>& view) {
    double y = 0;
    for (auto v = view; v; v = v->superview()) y += v->frame().origin.y;
    return y;
}

std::shared_ptr<View> DavedBaseViewController::getBaseView(const std::shared_ptr<View>& view) {
    auto base = view;
    while (base && base->superview()) base = base->superview();
    return base;
}

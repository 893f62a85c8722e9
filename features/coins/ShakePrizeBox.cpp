/*
 * Shows a box that can be opened at times and counts down to the next time. The server's check
 * reply sets canOpen_ and secondsLeft_, and the tap, the timer and the label all work from these
 * two. When the timer runs out it doesn't unlock the box but checks again, so only a check reply
 * can make it openable. Opening goes from tap to alert to open request, and a successful open
 * leads straight to a new check. setUp has to run before the box can be seen or tapped.
 */
#include "features/coins/ShakePrizeBox.h"

#include <cstdio>

#include "app/NSStringAlertView.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/CheckTreasureBox2391.pb.h"
#include "messages/rewards/OpenTreasureBox2401.pb.h"

using namespace platform;

namespace {

constexpr const char* kBoxTitle = "宝箱";
constexpr const char* kOpenQuestion = "打开宝箱？";
}  // namespace

ShakePrizeBox::ShakePrizeBox(const Rect& frame) : View(frame) {}

// The repeating timer holds the box only weakly and so can outlast it; stopping it here ends its
// ticks.
ShakePrizeBox::~ShakePrizeBox() {
    if (countDown_) countDown_->invalidate();
}

// Negative input counts as 0. Minutes aren't carried into hours: 125 gives "02:05" and 3700 gives
// "61:40".
std::string ShakePrizeBox::countDownText(long seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// Kept out of the constructor because the button's target needs a shared pointer to the box, which
// doesn't exist until construction is over.
void ShakePrizeBox::setUp(const std::shared_ptr<View>& toastHost) {
    toastHost_ = toastHost;
    const double W = bounds().width();
    setBackgroundColor(Color::white());
    boxButton_ = std::make_shared<Button>(Rect{(W - 120) / 2, 20, 120, 120});
    boxButton_->setBackgroundColor(UIColorExtend::getColor("ff9000"));
    boxButton_->layer()->setCornerRadius(8);
    boxButton_->setTitleForState(kBoxTitle);
    boxButton_->setTitleColorForState(Color::white());
    boxButton_->addTargetActionForControlEvents(std::weak_ptr<ShakePrizeBox>(sharedAs<ShakePrizeBox>()),
                                                &ShakePrizeBox::boxTapped, ControlEventTouchUpInside);
    addSubview(boxButton_);
    stateLabel_ = std::make_shared<Label>(Rect{0, 150, W, 24});
    stateLabel_->setTextAlignment(TextAlignment::Center);
    stateLabel_->setFont(Font::systemFontOfSize(16));
    stateLabel_->setTextColor(UIColorExtend::getColor("313131"));
    addSubview(stateLabel_);
}

// The message type is also passed as the request's name, and callBackStringErrorCodeWithName tells
// check replies from open replies by it.
void ShakePrizeBox::checkTreasureBox() {
    auto user = UserContext::getInstance();
    const Bytes content =
        CheckTreasureBox::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kCheckType, content, sharedAs<ShakePrizeBox>(), kCheckType);
}

void ShakePrizeBox::openTreasureBox() {
    auto user = UserContext::getInstance();
    const Bytes content =
        OpenTreasureBox::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kOpenType, content, sharedAs<ShakePrizeBox>(), kOpenType);
}

void ShakePrizeBox::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    // A failed call changes nothing: the state, the label and a running count-down stay as they
    // were.
    if (code != 1 || !reply) return;
    // Both replies open with the same head; the open reply has nothing more.
    const auto read = messages::readPortReply<CheckTreasureBox::Reply>(reply, messages::TextRule::AsSent);
    const auto& content = read.content;
    const bool ok = read.succeeded();
    const std::string& message = read.head.resultMsg();
    if (name == kCheckType) {
        if (!ok) return;
        // The box opens now, or after the seconds left.
        canOpen_ = content.status() == "1";
        // Text that isn't a number reads as 0. The box then stays closed with an empty label and
        // no timer, until something asks for a check again.
        secondsLeft_ = canOpen_ ? 0 : std::atol(content.leftTime().c_str());
        // The old timer is stopped before a new one starts; two running together would take two
        // seconds off secondsLeft_ every second.
        if (countDown_) countDown_->invalidate();
        countDown_.reset();
        if (!canOpen_ && secondsLeft_ > 0) {
            std::weak_ptr<ShakePrizeBox> weak = sharedAs<ShakePrizeBox>();
            countDown_ = Timer::scheduled(std::chrono::seconds(1), true, [weak](Timer&) {
                if (auto self = weak.lock()) self->tick();
            });
        }
        showState();
    } else if (name == kOpenType) {
        if (ok) {
            // The box is spent: its next state comes as it opens.
            canOpen_ = false;
            // With canOpen_ false, further taps are ignored until the check below is answered.
            showState();
            checkTreasureBox();
        }
        auto host = toastHost_.lock();
        // The server's words are shown whether the opening succeeded or was refused. If the host
        // view is gone, the toast goes on the box itself.
        if (!message.empty()) NSStringAlertView::showAlertWithStringUIView(message, host ? host : sharedAs<View>());
    }
}

// At 1 second left, this tick brings the count to 0, empties the label, stops the timer and asks
// the server for the new state.
void ShakePrizeBox::tick() {
    if (secondsLeft_ > 0) --secondsLeft_;
    showState();
    if (secondsLeft_ > 0) return;
    if (countDown_) countDown_->invalidate();
    countDown_.reset();
    checkTreasureBox();
}

// The label has text only while a closed box is counting down; for a box that can be opened, or
// one with no time left, it is empty.
void ShakePrizeBox::showState() {
    if (stateLabel_) stateLabel_->setText(canOpen_ || secondsLeft_ <= 0 ? "" : countDownText(secondsLeft_));
}

void ShakePrizeBox::boxTapped(Control&) {
    if (!canOpen_) return;
    confirmAlert_ = std::make_shared<AlertView>("", kOpenQuestion, std::weak_ptr<AlertViewDelegate>(sharedAs<ShakePrizeBox>()),
                                                std::string(cointext::localized("dialog_cancel")),
                                                std::vector<std::string>{"确定"});
    confirmAlert_->show();
}

// Index 1 is the confirming button, after the cancel button. The address is compared so that only
// the alert made by the last tap can open the box.
void ShakePrizeBox::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    if (&alert == confirmAlert_.get() && index == 1) openTreasureBox();
}

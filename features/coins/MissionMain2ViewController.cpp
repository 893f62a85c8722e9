#include "features/coins/MissionMain2ViewController.h"

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "features/coins/CoinBalance.h"
#include "features/coins/CoinIncreaseViewController.h"
#include "features/coins/CoinText.h"
#include "features/coins/ShakePrizeBox.h"
#include "features/coins/TouCoinViewController.h"
#include "features/coins/SongjinbinewViewController.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;
using cointext::localized;

namespace {
const RegisterViewController<MissionMain2ViewController> registeredMissionMain2ViewController(
    MissionMain2ViewController::kClassName);

std::shared_ptr<Label> label(const Rect& frame, const std::string& text, double size, const char* colour) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextAlignment(TextAlignment::Center);
    l->setTextColor(UIColorExtend::getColor(colour));
    l->setBackgroundColor(Color::clear());
    l->setUserInteractionEnabled(false);
    return l;
}

std::string balanceText() {
    const std::string coins = UserContext::getInstance()->flowCoin();
    return coins.empty() ? "0" : coins;
}
}  // namespace

MissionMain2ViewController::~MissionMain2ViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void MissionMain2ViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitle("金币乐园");
    setLeftButtonHiden(false);
    const double W = width(), M = margin();
    auto weak = weakSelf<MissionMain2ViewController>();
    view()->setBackgroundColor(Color::rgb(237, 237, 237));

    // The balance block at the top: the user's flow coins; a tap opens the earnings.
    balanceBlock_ = std::make_shared<Button>(Rect{0, 0, W, 90});
    balanceBlock_->setBackgroundColor(Color::white());
    balanceBlock_->setAccessibilityLabel(localized("text_gold_coin_park_mine_coin"));
    balanceBlock_->addSubview(label(Rect{M, 10, W - 2 * M, 16}, localized("text_gold_coin_park_mine_coin"), 14, "313131"));
    balanceLabel_ = label(Rect{0, 34, W, 40}, balanceText(), 30, "ff9000");
    balanceBlock_->addSubview(balanceLabel_);
    balanceBlock_->addTargetActionForControlEvents(weak, &MissionMain2ViewController::balanceTapped, ControlEventTouchUpInside);
    view()->addSubview(balanceBlock_);

    donateButton_ = std::make_shared<Button>(Rect{M, 110, W - 2 * M, 44});
    donateButton_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    donateButton_->layer()->setCornerRadius(8);
    donateButton_->setTitleForState(localized("text_gold_coin_park_donate"));
    donateButton_->setTitleColorForState(Color::white());
    donateButton_->addTargetActionForControlEvents(weak, &MissionMain2ViewController::donateTapped, ControlEventTouchUpInside);
    view()->addSubview(donateButton_);

    // The two pages: the embedded coin stealing, then the treasure box.
    const double top = 170, H = double(height()) - top;
    pages_ = std::make_shared<ScrollView>(Rect{0, top, W, H});
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setContentSize(Size{2 * W, H});
    pages_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<MissionMain2ViewController>()));
    view()->addSubview(pages_);
    shake_ = std::make_shared<TouCoinViewController>();
    addChildViewController(shake_);
    shake_->view()->setFrame(Rect{0, 0, W, H});
    pages_->addSubview(shake_->view());
    box_ = std::make_shared<ShakePrizeBox>(Rect{W, 0, W, H});
    box_->setUp(view());
    pages_->addSubview(box_);

    // A balance that another coin screen was given shows here too.
    NotificationCenter::defaultCenter().addObserver(
        coinbalance::kNotification,
        [weak](const Notification& n) {
            auto self = weak.lock();
            if (!self || !self->balanceLabel_) return;
            if (const auto* text = std::any_cast<std::string>(&n.object)) self->balanceLabel_->setText(*text);
        },
        this);
}

void MissionMain2ViewController::motionBeganWithEvent(EventSubtype motion, const Event&) {
    if (motion == EventSubtype::MotionShake && shake_) shake_->shake();
}

void MissionMain2ViewController::scrollViewDidScroll(ScrollView& scrollView) {
    if (boxChecked_ || &scrollView != pages_.get()) return;
    const double W = scrollView.bounds().width();
    if (W <= 0 || scrollView.contentOffset().x < W / 2) return;
    boxChecked_ = true;
    box_->checkTreasureBox();
}

void MissionMain2ViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The cached balance until the server's comes; a donation or an exchange changes it meanwhile.
    if (balanceLabel_) balanceLabel_->setText(balanceText());
    coinbalance::query(sharedAs<MissionMain2ViewController>());
}

void MissionMain2ViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != coinbalance::kName) return;
    // The notification reaches this screen too, which shows it; any other outcome leaves the cached balance.
    coinbalance::take(reply, code, this);
}

void MissionMain2ViewController::balanceTapped(Control&) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<CoinIncreaseViewController>(), true);
}

void MissionMain2ViewController::donateTapped(Control&) {
    auto donation = std::make_shared<SongjinbinewViewController>();
    donation->setCoinCountString(UserContext::getInstance()->flowCoin());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(donation, true);
}

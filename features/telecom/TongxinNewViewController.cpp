/*
 * Builds the home screen once in viewDidLoad, then refreshes its contents on each appearance.
 * viewWillAppear rewrites the account texts from UserContext, renews the badge observer and asks
 * for a new badge list; the notification that follows redraws both header badges. A tap on a
 * header button goes through offer, which records the entry list in offered_ and shows it as an
 * action sheet. The sheet's delegate call then turns the chosen index back into an entry, makes
 * that screen by class name and pushes it.
 */
#include "features/telecom/TongxinNewViewController.h"

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "app/widgets/UIViewBadge.h"
#include "features/coins/SongjinbinewViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {
const RegisterViewController<TongxinNewViewController> registered(TongxinNewViewController::kClassName);

// Keeps a gap visible where a value has not arrived: an empty balance reads "话费余额 -- 元".
std::string orDash(const std::string& v) { return v.empty() ? "--" : v; }
}  // namespace

TongxinNewViewController::TongxinNewViewController() {
    TabHomeSupport::setTabImages(*this, "0_tongxin_normal", "0_tongxin_pressed");
}

TongxinNewViewController::~TongxinNewViewController() {
    // The observer was added with this as its owner, so its entry has to go before the address
    // becomes invalid.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

// Half the content width less 5, so the pair leaves a gap of 10: with a content width of 300 each
// button is 145 wide and the second starts 155 after the margin. The top at 104 and height of 40
// end at 144, inside the 160 high header.
std::shared_ptr<Button> TongxinNewViewController::headerButton(const std::string& title, const char* badgeId, double x) {
    auto button = std::make_shared<Button>(Rect{x, 104, contentWidth() / 2 - 5, 40});
    button->setTitleForState(title, ControlStateNormal);
    button->setTitleColorForState(Color::white(), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFontOfSize(15));
    button->layer()->setCornerRadius(4);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(Color::white(1, 0.6));
    // Ties the badge id to the button itself; refreshHeaderButtons later passes only the button.
    UIViewBadge::setBadgeId(*button, std::string(badgeId));
    UIViewBadge::setBadgeCenterOffset(*button, {-6, 6});
    return button;
}

void TongxinNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("title_communicate"));
    setLeftButtonHiden(true);

    auto header = std::make_shared<View>(Rect{0, 0, double(width()), 160});
    header->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(header);
    number_ = std::make_shared<Label>(Rect{margin(), 16, contentWidth(), 24});
    number_->setFont(Font::boldSystemFontOfSize(18));
    number_->setTextColor(Color::white());
    header->addSubview(number_);
    figures_ = std::make_shared<Label>(Rect{margin(), 48, contentWidth(), 44});
    figures_->setFont(Font::systemFontOfSize(14));
    figures_->setTextColor(Color::white());
    // refreshFigures puts a line break in the text, so the label needs two lines.
    figures_->setNumberOfLines(2);
    header->addSubview(figures_);
    goldCoin_ = headerButton("金币", kGoldCoinBadge, margin());
    discovery_ = headerButton("发现", kDiscoveryBadge, margin() + contentWidth() / 2 + 5);
    header->addSubview(goldCoin_);
    header->addSubview(discovery_);
    // Both buttons share one handler, which tells them apart by the sender's address.
    for (const auto& button : {goldCoin_, discovery_})
        button->addTargetActionForControlEvents(weakSelf<TongxinNewViewController>(), &TongxinNewViewController::offer,
                                                ControlEventTouchUpInside);

    roaming_ = std::make_shared<Button>(Rect{margin(), 176, contentWidth(), 44});
    roaming_->setTitleForState("国际漫游", ControlStateNormal);
    roaming_->setTitleColorForState(UIColorExtend::getColor("0091ea"), ControlStateNormal);
    roaming_->titleLabel()->setFont(Font::systemFontOfSize(15));
    roaming_->setBackgroundColor(Color::white());
    roaming_->layer()->setCornerRadius(4);
    roaming_->layer()->setBorderWidth(1);
    roaming_->layer()->setBorderColor(UIColorExtend::getColor("0091ea"));
    roaming_->addTargetActionForControlEvents(weakSelf<TongxinNewViewController>(), &TongxinNewViewController::openRoaming,
                                              ControlEventTouchUpInside);
    view()->addSubview(roaming_);

    TabHomeSupport::startHomeServices(sharedAs<TongxinNewViewController>(), 1);
}

void TongxinNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    refreshFigures();
    auto& center = NotificationCenter::defaultCenter();
    // This method runs on every appearance. Without the removal a third visit would leave three
    // observers, and each notification would redraw the badges three times. Naming the
    // notification leaves other observers of this object alone.
    center.removeObserversOwnedBy(this, kRedBadgeListUpdatedNotification);
    // The notification centre keeps the callback, so a strong pointer in it would keep the
    // controller alive and its destructor, which removes the observer, would never run.
    std::weak_ptr<TongxinNewViewController> weak = weakSelf<TongxinNewViewController>();
    center.addObserver(
        kRedBadgeListUpdatedNotification,
        [weak](const Notification&) {
            if (auto self = weak.lock()) self->refreshHeaderButtons();
        },
        this);
    // Asked for only after the observer is in place, so that even an immediate answer is heard.
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}

// Shows what UserContext holds at this moment and requests nothing itself. The labels must exist,
// so it may run only after viewDidLoad.
void TongxinNewViewController::refreshFigures() {
    auto user = UserContext::getInstance();
    number_->setText("您好，" + orDash(user->userTelNumber()));
    figures_->setText("话费余额 " + orDash(user->huafei()) + " 元    剩余流量 " + orDash(user->leftFlow()) +
                      "\n积分 " + orDash(user->jifen()) + "    金币 " + orDash(user->flowCoin()));
}

void TongxinNewViewController::openRoaming(Control&) {
    auto nav = navigationController();
    auto roaming = AppManager::defaultManager()->getInstanceWithClassName(kRoamingHomeClass);
    // Either can be null: the screen may not be inside a navigation controller, or the class name
    // may yield no instance. The tap then does nothing.
    if (!nav || !roaming) return;
    // Has to be set before the push, which is when the flag is read.
    roaming->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(roaming, true);
}

// Dereferences both buttons unchecked. That holds because the observer calling it is added in
// viewWillAppear, after viewDidLoad has made them.
void TongxinNewViewController::refreshHeaderButtons() {
    UIViewBadge::showBadge(*goldCoin_);
    UIViewBadge::showBadge(*discovery_);
}

// The order here is the order in the sheet, and the sheet's index selects the entry: index 1 opens
// the donation. The list is a function-local static, so the pointer kept in offered_ stays valid.
const std::vector<TongxinNewViewController::Entry>& TongxinNewViewController::goldCoinEntries() {
    static const std::vector<Entry> entries{{"title_get_coin_everyday", "CoinIncreaseViewController"},
                                            {"text_gold_coin_park_donate", "SongjinbinewViewController"},
                                            {"title_gold_coin_rule", "HuodongguizeViewController"}};
    return entries;
}

const std::vector<TongxinNewViewController::Entry>& TongxinNewViewController::discoveryEntries() {
    static const std::vector<Entry> entries{{"network_test_title", "NetTestViewController"}};
    return entries;
}

void TongxinNewViewController::offer(Control& sender) {
    // Any sender other than the gold coin button gets the discovery entries, so a third button on
    // this handler would need its own case.
    offered_ = &sender == goldCoin_.get() ? &goldCoinEntries() : &discoveryEntries();
    std::vector<std::string> titles;
    for (const auto& entry : *offered_) titles.push_back(localized(entry.titleKey));
    sheet_ = std::make_shared<ActionSheet>("", std::weak_ptr<ActionSheetDelegate>(sharedAs<TongxinNewViewController>()),
                                           std::nullopt, std::nullopt, titles);
    // Cancel is added after the entries, so entry indices start at 0 and match offered_. Its index
    // is recorded so that the delegate can recognise it.
    sheet_->setCancelButtonIndex(sheet_->addButtonWithTitle(localized("dialog_cancel")));
    if (auto window = Application::sharedApplication().keyWindow()) sheet_->showInView(window);
}

void TongxinNewViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) {
    // Ignores a sheet that a later tap has replaced, a call before anything was offered, and
    // cancel.
    if (&sheet != sheet_.get() || !offered_ || index == sheet.cancelButtonIndex()) return;
    // Guards the vector access below; with the single discovery entry only index 0 passes.
    if (index < 0 || std::size_t(index) >= offered_->size()) return;
    // By name: the screens belong to features of their own.
    auto screen = ClassRegistry::shared().makeViewController((*offered_)[std::size_t(index)].className);
    // As the coin park does: the donation measures against the balance known so far.
    if (auto donation = std::dynamic_pointer_cast<SongjinbinewViewController>(screen))
        donation->setCoinCountString(UserContext::getInstance()->flowCoin());
    // A name the registry cannot make ends here. The cast above is harmless on null, as it just
    // gives null again.
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

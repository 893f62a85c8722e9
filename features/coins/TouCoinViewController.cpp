#include "features/coins/TouCoinViewController.h"

#include <random>

#include "app/NSStringAlertView.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinText.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetAvailableFlowCoinState2201.pb.h"
#include "messages/rewards/ShakeLuckyDraw2391.pb.h"
#include "messages/rewards/StealFlowCoin2211.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<TouCoinViewController> registeredTouCoinViewController(TouCoinViewController::kClassName);

constexpr double kContactRowHeight = 40;
constexpr long kFirstCoinTag = 100;

std::string coinText(const Value& object, const char* key) { return cointext::text(object, key).value_or(""); }
// The park shows the service's values as it wrote them.
constexpr auto kAsSent = messages::TextRule::AsSent;

// Toasts go on the embedding screen, whose view they fit.
void parkToast(const std::string& message, TouCoinViewController& screen) {
    if (message.empty()) return;
    auto parent = screen.parentViewController();
    NSStringAlertView::showAlertWithStringUIView(message, parent ? parent->view() : screen.view());
}

// Coins a contact has to take: a number above nothing.
bool hasCoinsToTake(const std::string& state) {
    if (state.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(state.c_str(), &end);
    return end != state.c_str() && value > 0;
}
}  // namespace

std::vector<Value> TouCoinViewController::drawContacts(const Value& records, const std::function<std::size_t()>& random) {
    std::vector<Value> drawn;
    if (!records.is_array() || records.empty()) return drawn;
    const std::size_t count = records.size();
    if (count <= kSlots) {
        for (const auto& record : records) drawn.push_back(record);
        return drawn;
    }
    std::vector<bool> taken(count, false);
    for (std::size_t i = 0; i < kSlots; ++i) {
        std::size_t at = random() % count;
        while (taken[at]) at = (at + 1) % count;
        taken[at] = true;
        drawn.push_back(records[at]);
    }
    return drawn;
}

std::vector<std::vector<std::string>> TouCoinViewController::requestGroups(const std::vector<Value>& slots) {
    std::vector<std::vector<std::string>> groups;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::size_t group = std::min<std::size_t>(i / 2, 2);
        if (groups.size() <= group) groups.emplace_back();
        groups[group].push_back(coinText(slots[i], "cellphone"));
    }
    return groups;
}

void TouCoinViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    const double W = view()->bounds().width(), M = margin();
    auto weak = weakSelf<TouCoinViewController>();
    view()->setBackgroundColor(Color::white());
    for (std::size_t i = 0; i < kSlots; ++i) {
        const double y = 10 + double(i) * kContactRowHeight;
        auto name = std::make_shared<Label>(Rect{M, y, W / 2, kContactRowHeight});
        name->setFont(Font::systemFontOfSize(15));
        name->setTextColor(UIColorExtend::getColor("313131"));
        name->setHidden(true);
        view()->addSubview(name);
        names_.push_back(name);
        auto coin = std::make_shared<Button>(Rect{W - M - 100, y + 5, 100, kContactRowHeight - 10});
        coin->setTag(kFirstCoinTag + long(i));
        coin->setBackgroundColor(UIColorExtend::getColor("ff9000"));
        coin->layer()->setCornerRadius(4);
        coin->setTitleColorForState(Color::white());
        coin->setHidden(true);
        coin->addTargetActionForControlEvents(weak, &TouCoinViewController::coinTapped, ControlEventTouchUpInside);
        view()->addSubview(coin);
        coins_.push_back(coin);
    }
    // The closed chest, while a pass offered a chance at the prize.
    chestButton_ = std::make_shared<Button>(Rect{(W - 60) / 2, 10 + double(kSlots) * kContactRowHeight, 60, 60});
    chestButton_->setBackgroundColor(UIColorExtend::getColor("ff9000"));
    chestButton_->layer()->setCornerRadius(8);
    chestButton_->setTitleForState("宝箱");
    chestButton_->setTitleColorForState(Color::white());
    chestButton_->setHidden(true);
    chestButton_->addTargetActionForControlEvents(weak, &TouCoinViewController::chestTapped, ControlEventTouchUpInside);
    view()->addSubview(chestButton_);
    pickButton_ = std::make_shared<Button>(Rect{W - M - 24, 10 + double(kSlots) * kContactRowHeight + 18, 24, 24});
    pickButton_->setImageForState(Image::named(cointext::localized("text_contact")), ControlStateNormal);
    pickButton_->setAccessibilityLabel(cointext::localized("text_contact"));
    pickButton_->addTargetActionForControlEvents(weak, &TouCoinViewController::pickTapped, ControlEventTouchUpInside);
    view()->addSubview(pickButton_);
    shake();
}

void TouCoinViewController::shake() {
    initUserContacts();
    checkLiuLiang();
}

void TouCoinViewController::initUserContacts() {
    auto contacts = UserContext::getInstance()->userContacts;
    std::random_device source;
    slots_ = contacts ? drawContacts(*contacts, [&source] { return std::mt19937(source())(); }) : std::vector<Value>{};
}

void TouCoinViewController::checkLiuLiang() {
    // Each pass starts without a chance at the chest.
    prizeCode_ = "0";
    states_.clear();
    const auto groups = requestGroups(slots_);
    awaited_ = int(groups.size());
    auto user = UserContext::getInstance();
    auto self = sharedAs<TouCoinViewController>();
    for (const auto& group : groups) {
        auto builder = GetAvailableFlowCoinState::builder();
        for (const auto& number : group) builder.addItemList(GetAvailableFlowCoinState_ItemList::builder().setCellphone(number).build());
        const Bytes content = builder.setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
        PostUtil::create()->newMsgTypeContentDelegateWithName(kStateType, content, self, "yao");
    }
    showStates();
}

void TouCoinViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != "yao") return;
    const auto read = messages::readPortReply<GetAvailableFlowCoinState::Reply>(code == 1 ? reply : nullptr, kAsSent);
    if (read.is(GetAvailableFlowCoinState::replyType) && read.succeeded()) {
        const std::string& offered = read.content.prizeOpportunityCode();
        if (prizeCode_ == "0" && !offered.empty()) prizeCode_ = offered;
        for (const auto& item : read.content.itemListList()) states_.emplace_back(item.cellphone(), item.availableFlow());
    }
    // Every reply counts, a failed one too, so the pass always ends.
    if (awaited_ > 0 && --awaited_ == 0) showStates();
}

void TouCoinViewController::showStates() {
    if (names_.empty()) return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        const bool filled = i < slots_.size();
        names_[i]->setHidden(!filled);
        coins_[i]->setHidden(true);
        if (!filled) continue;
        const std::string number = coinText(slots_[i], "cellphone");
        const std::string name = coinText(slots_[i], "name");
        names_[i]->setText(name.empty() ? number : name);
        if (awaited_ > 0) continue;
        for (const auto& [phone, state] : states_) {
            if (phone != number || !hasCoinsToTake(state)) continue;
            coins_[i]->setTitleForState(state);
            coins_[i]->setHidden(false);
        }
    }
    chestButton_->setHidden(awaited_ > 0 || prizeCode_ == "0");
}

void TouCoinViewController::coinTapped(Control& control) {
    const long slot = control.tag() - kFirstCoinTag;
    if (slot >= 0 && std::size_t(slot) < slots_.size()) touJinBi(std::size_t(slot));
}

void TouCoinViewController::touJinBi(std::size_t slot) {
    auto user = UserContext::getInstance();
    stealing_ = coinText(slots_[slot], "cellphone");
    const Bytes content = StealFlowCoin::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setTarget(stealing_)
                              .build()
                              ->data();
    PostUtil::create()->newMsgTypeContentDelegate(kStealType, content, sharedAs<TouCoinViewController>());
}

void TouCoinViewController::callBackStringErrorCode(const Value* reply, long code) {
    const auto read = messages::readPortReply(code == 1 ? reply : nullptr, kAsSent);
    if (!read.is(StealFlowCoin::replyType)) return;
    if (!read.succeeded()) {
        parkToast(read.head.resultMsg(), *this);
        return;
    }
    // The coins taken are gone from the contact until the next pass.
    for (auto& [phone, state] : states_)
        if (phone == stealing_) state.clear();
    showStates();
}

void TouCoinViewController::pickTapped(Control&) {
    auto self = sharedAs<TouCoinViewController>();
    if (!AppManager::defaultManager()->CheckAddressBookAuthorization(self)) return;
    auto picker = std::make_shared<UserContactsViewController>();
    picker->setDelegate(std::static_pointer_cast<UserContactsDelegate>(self));
    picker->setMAX_SELECT_NUM(int(kSlots));
    picked_ = std::make_shared<std::vector<People>>();
    picker->setSelectArray(picked_);
    // Embedded, the screen pushes on the park's stack.
    auto parent = parentViewController();
    auto nav = parent ? parent->navigationController() : navigationController();
    if (nav) nav->pushViewControllerAnimated(picker, true);
}

void TouCoinViewController::userContacts(const std::shared_ptr<std::vector<People>>& contacts) {
    // Nothing picked (the picker cancelled): the contacts stay as drawn.
    if (!contacts || contacts->empty()) return;
    for (std::size_t i = 0; i < contacts->size() && i < slots_.size(); ++i) slots_[i] = (*contacts)[i].toValue();
    checkLiuLiang();
}

void TouCoinViewController::chestTapped(Control&) {
    if (prizeCode_ != "0") openChest(prizeCode_);
}

void TouCoinViewController::openChest(const std::string& code) {
    auto user = UserContext::getInstance();
    const Bytes content = ShakeLuckyDraw::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setPrizeOpportunityCode(code)
                              .build()
                              ->data();
    auto weak = weakSelf<TouCoinViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kChestType, content, [weak](const Value* reply, const std::string& status) {
        auto self = weak.lock();
        if (!self || status != "1" || !reply) return;
        const auto read = messages::readPortReply(reply, kAsSent);
        if (read.succeeded()) {
            // One chance, one chest.
            self->prizeCode_ = "0";
            self->showStates();
        }
        parkToast(read.head.resultMsg(), *self);
    });
}

/*
 * Shows the saved accounts whose type matches the one set before loading, drawn from the list that
 * LifeAccountManager holds. Loading fills the table from what the manager already has, then asks
 * the server, and the table is filtered again when the manager reports its list as updated. A tap
 * passes the account to the delegate and pops the screen. A committed swipe sends a delete
 * request, and the row goes after the server has agreed. The replies hold the screen weakly, so
 * one that comes after it is gone does nothing.
 */
#include "features/life-payments/petrol/LifeAccountPicker.h"

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/accounts/LifeAccountRows.h"
#include "features/life-home/bills/LifeText.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {

// Constructing this static object is what registers the class under kClassName; the rest of the
// file never refers to it.
const RegisterViewController<LifeAccountPicker> registeredLifeAccountPicker(LifeAccountPicker::kClassName);

using lifetext::localized;

// A reused cell finds its three labels again by these tags, so they must differ within one cell.
constexpr long kPickerBadgeTag = 1, kPickerNameTag = 2, kPickerNumberTag = 3;

}  // namespace

void LifeAccountPicker::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    // An unset type compares unequal here, so it gets neither this title nor the caption put
    // before each number.
    if (accountType_ == std::optional<std::string>("petrol")) {
        setTitleString(localized("title_history_card"));
        accountTitle_ = localized("label_petrol_card");
    }
    contentWidth_ = width() - 2 * kMargin;
    accountList_.clear();
    table_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)}, TableViewStyle::Plain);
    table_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<LifeAccountPicker>();
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(table_);
    // Accounts already held show at once, without waiting for the reply to the request that
    // follows.
    reloadAccountList();
    requestLifeAccountList();
}

void LifeAccountPicker::requestLifeAccountList() {
    std::weak_ptr<LifeAccountPicker> weak = weakSelf<LifeAccountPicker>();
    PostUtil::create()->newMsgTypeContentCallBack("3.5.1", LifeAccountManager::listRequest(), [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // The manager takes the reply into its own list and says what came of it; an unchanged
        // list needs no redraw.
        switch (LifeAccountManager::defaultManager()->takeListReply(reply, code)) {
            case LifeAccountManager::ListReply::NetworkFailure: self->alertManager()->showAlertMessage(localized("network_fail")); break;
            case LifeAccountManager::ListReply::Updated: self->reloadAccountList(); break;
            case LifeAccountManager::ListReply::Unchanged: break;
        }
    });
}

// Clearing comes before the type check, so a picker without a type shows no accounts rather than
// those of mixed types. The table check lets this run before viewDidLoad has built the table.
void LifeAccountPicker::reloadAccountList() {
    accountList_.clear();
    if (accountType_)
        for (const auto& account : LifeAccountManager::defaultManager()->accountList())
            if (account->type() == *accountType_) accountList_.push_back(account);
    if (table_) table_->reloadData();
}

TableViewCellPtr LifeAccountPicker::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const double W = contentWidth_;
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        // Centred in height: (70 - 50) / 2 leaves 10 above and below the badge.
        auto badge = std::make_shared<Label>(Rect{kMargin, (kCellHeight - kIconSize) / 2, kIconSize, kIconSize});
        // Half of the 50-point side, 25, turns the square into a circle, and the clipping cuts the
        // background to it.
        badge->layer()->setCornerRadius(kIconSize / 2);
        badge->setClipsToBounds(true);
        // A reused row keeps the colour of the row it was made for.
        badge->setBackgroundColor(UIColorExtend::getColor(LifeAccountRows::badgeColour(path.row)));
        badge->setFont(Font::systemFontOfSize(12));
        badge->setTextColor(Color::white());
        badge->setTextAlignment(TextAlignment::Center);
        badge->setTag(kPickerBadgeTag);
        cell->contentView()->addSubview(badge);
        // 22 + 50 + 20 = 92, which is 20 past the badge. The name takes the heights 0 to 35 and
        // the number 35 to 63 of the 70-point row.
        const double x = kMargin + kIconSize + 20;
        // The name's line and the number's under it, one above the other.
        auto name = std::make_shared<Label>(Rect{x, 0, W - 70, kCellHeight * 0.5});
        name->setTextColor(UIColorExtend::getColor("0091ea"));
        name->setFont(Font::systemFontOfSize(16));
        name->setTag(kPickerNameTag);
        cell->contentView()->addSubview(name);
        auto number = std::make_shared<Label>(Rect{x, kCellHeight * 0.5, W - 70, kCellHeight * 0.4});
        number->setTextColor(UIColorExtend::getColor("757575"));
        number->setFont(Font::systemFontOfSize(12));
        number->setTag(kPickerNumberTag);
        cell->contentView()->addSubview(number);
        auto line = std::make_shared<View>(Rect{0, kCellHeight - 0.5, double(width()), 0.5});
        line->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
        cell->contentView()->addSubview(line);
    }
    const auto& account = accountList_[std::size_t(path.row)];
    auto badge = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kPickerBadgeTag));
    auto name = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kPickerNameTag));
    auto number = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kPickerNumberTag));
    // A reused cell still carries the texts of its former row, so both are blanked before an
    // account without a name skips the block below.
    badge->setText("");
    name->setText("");
    const std::string alias = account->accountName();
    if (!NSStringUtils::isEmpty(alias)) {
        badge->setText(LifeAccountRows::firstCharacter(alias));
        name->setText(alias);
    }
    number->setText(accountTitle_ + "：" + account->accountId());
    return cell;
}

void LifeAccountPicker::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    if (path.row < 0 || path.row >= long(accountList_.size())) return;
    // Holds the screen until the method ends, since the delegate's work or the pop may let go of
    // the last other reference to it.
    auto keep = sharedAs<LifeAccountPicker>();
    if (auto delegate = delegate_.lock()) delegate->lifeAccountPickerDidFinishPick(*this, accountList_[std::size_t(path.row)]);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

TableViewCellEditingStyle LifeAccountPicker::tableViewEditingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
    return TableViewCellEditingStyle::Delete;
}

void LifeAccountPicker::tableViewCommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle style,
                                                                     const IndexPath& path) {
    if (style == TableViewCellEditingStyle::Delete && path.row >= 0 && path.row < long(accountList_.size()))
        deleteLifeAccountAt(path);
}

void LifeAccountPicker::deleteLifeAccountAt(const IndexPath& path) {
    // Keeps the account itself, not its row: a reload may rebuild the list while the request runs,
    // and the reply then looks the account up again.
    auto account = accountList_[std::size_t(path.row)];
    alertManager()->showLoadingMessageOnView(localized("msg_deleting"), view());
    std::weak_ptr<LifeAccountPicker> weak = weakSelf<LifeAccountPicker>();
    PostUtil::create()->newMsgTypeContentCallBack("3.7.1", LifeAccountManager::deleteRequest(*account), [weak, account](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager()->hideLoadingView();
        // A code other than "1" is told as a network failure; a reply that came but reports no
        // success is told as a failed deletion.
        if (code != "1") {
            self->alertManager()->showAlertMessage(localized("network_fail"));
            return;
        }
        if (!LifeAccountManager::replySucceeded(reply, code)) {
            self->alertManager()->showAlertMessage(localized("delete_fail"));
            return;
        }
        self->alertManager()->showAlertMessage(localized("life_toast_delete_success"));
        auto& list = self->accountList_;
        auto at = std::find(list.begin(), list.end(), account);
        LifeAccountManager::defaultManager()->deleteAccount(account->itemId());
        // The account may have left the list meanwhile, and then there is no row to remove. The
        // list shrinks before the table is told, because the table takes its row count from
        // accountList_.
        if (at != list.end()) {
            const long row = long(at - list.begin());
            list.erase(at);
            self->table_->deleteRowsAtIndexPathsWithRowAnimation({IndexPath{0, row}}, TableViewRowAnimation::Left);
        }
        // Removing the last row calls for the empty view, whose general text is replaced by the
        // one about card numbers.
        if (list.empty()) {
            self->showEmptyMessageView(true);
            if (auto holder = self->emptyLabel())
                for (const auto& sub : holder->subviews())
                    if (auto label = std::dynamic_pointer_cast<Label>(sub)) label->setText(localized("msg_no_history_card_num"));
        }
    });
}

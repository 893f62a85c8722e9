/*
 * Shows the saved accounts of one type in a table that is its own data source and delegate, and
 * carries out what the user does with a row. rows_ is a filtered copy of the manager's list,
 * rebuilt by reloadAccountList and shortened by a finished delete. A tap goes to the opener
 * registered for the account's type, unless its company is out of service; a long press leads
 * through a dialog to a delete or an alias request. Replies reach the table through weak pointers.
 * Create it with make(), which also runs the setup.
 */
#include "features/life-home/accounts/LifeAccountTableView.h"

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/accounts/LifeAccountRows.h"
#include "features/life-home/bills/LifeText.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

using lifetext::localized;

// Tags by which a reused cell's labels are found again; they must differ from each other and from
// 0, the tag of an untagged view.
constexpr long kBadgeTag = 1, kAliasTag = 2, kNumberTag = 3;

}  // namespace

std::map<std::string, LifeAccountTableView::Opener>& LifeAccountTableView::openers() {
    // Built on first use, so openers may be registered from static initialisers of other source
    // files, whatever order those run in.
    static std::map<std::string, Opener> table;
    return table;
}

void LifeAccountTableView::registerOpenerForType(const std::string& type, Opener opener) {
    openers()[type] = std::move(opener);
}

std::shared_ptr<LifeAccountTableView> LifeAccountTableView::make(const Rect& frame) {
    auto table = std::make_shared<LifeAccountTableView>(frame);
    // Setup needs a shared pointer to the table, which does not exist while the constructor runs,
    // hence the two steps.
    table->initialization();
    return table;
}

LifeAccountTableView::LifeAccountTableView(const Rect& frame) : TableView(frame, TableViewStyle::Plain) {}
LifeAccountTableView::~LifeAccountTableView() = default;

void LifeAccountTableView::initialization() {
    // Cell layout uses this width from now on, so a later change of the frame does not move the
    // labels in new cells.
    widthAtCreation_ = frame().size.width;
    alertManager_ = MyAlertManager::create();
    auto self = sharedAs<LifeAccountTableView>();
    setDataSource(std::weak_ptr<TableViewDataSource>(self));
    setDelegate(std::weak_ptr<TableViewDelegate>(self));
    // An empty footer stops a plain table from drawing separator lines below its last row.
    setTableFooterView(std::make_shared<View>(Rect{}));
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->setMinimumPressDuration(1);
    press->addTarget(std::weak_ptr<LifeAccountTableView>(self), &LifeAccountTableView::longPressed);
    addGestureRecognizer(press);
}

std::optional<std::string> LifeAccountTableView::toJson(const Value& object) {
    try {
        return object.dump(2);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void LifeAccountTableView::reloadAccountList() {
    rows_.clear();
    // Without a type the table is left empty instead of showing accounts of mixed types.
    if (accountType_)
        for (const auto& account : LifeAccountManager::defaultManager()->accountList())
            if (account->type() == *accountType_) rows_.push_back(account);
    reloadData();
}

void LifeAccountTableView::requestLifeAccountList() {
    // Shows the cached rows before the server answers. They also stay after a network failure,
    // since only an Updated reply rebuilds them.
    reloadAccountList();
    alertManager_->showLoadingMessageOnView("", sharedView());
    std::weak_ptr<LifeAccountTableView> weak = sharedAs<LifeAccountTableView>();
    PostUtil::create()->newMsgTypeContentCallBack(kListType, LifeAccountManager::listRequest(), [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager_->hideLoadingView();
        switch (LifeAccountManager::defaultManager()->takeListReply(reply, code)) {
            case LifeAccountManager::ListReply::NetworkFailure: MyAlertManager::showAlertMessage(localized("network_fail")); break;
            case LifeAccountManager::ListReply::Updated: self->reloadAccountList(); break;
            case LifeAccountManager::ListReply::Unchanged: break;  // the cached rows stay
        }
    });
}

long LifeAccountTableView::tableViewNumberOfRowsInSection(TableView&, long) {
    // Accounts stay hidden until pubArray_ is set, even when rows_ is filled; code that indexes
    // rows_ from a touch has to allow for the two counts differing.
    return pubArray_ ? long(rows_.size()) : 0;
}

TableViewCellPtr LifeAccountTableView::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const double W = widthAtCreation_;
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Views are built once per cell and only filled in below. At a width of 320 the labels run
    // from 87 to 274, where the arrow begins; it ends at 298, leaving the same 22 points that the
    // badge has on the left.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        auto badge = std::make_shared<Label>(Rect{22, 10, 50, 50});
        badge->layer()->setCornerRadius(25);
        badge->setClipsToBounds(true);
        badge->setTextColor(Color::white());
        badge->setFont(Font::systemFontOfSize(16));
        badge->setTextAlignment(TextAlignment::Center);
        badge->setTag(kBadgeTag);
        cell->contentView()->addSubview(badge);
        auto alias = std::make_shared<Label>(Rect{87, 10, W - 133, 25});
        alias->setFont(Font::systemFontOfSize(16));
        alias->setTextColor(UIColorExtend::getColor("313131"));
        alias->setTag(kAliasTag);
        cell->contentView()->addSubview(alias);
        auto number = std::make_shared<Label>(Rect{87, 35, W - 133, 25});
        number->setFont(Font::systemFontOfSize(12));
        number->setTextColor(UIColorExtend::getColor("757575"));
        number->setTag(kNumberTag);
        cell->contentView()->addSubview(number);
        auto arrow = std::make_shared<ImageView>(Rect{W - 46, 23, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        cell->contentView()->addSubview(arrow);
    }
    const auto& account = rows_[std::size_t(path.row)];
    auto badge = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kBadgeTag));
    auto alias = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kAliasTag));
    auto number = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kNumberTag));
    // Set on each pass, because a reused cell still has another row's colour and text. The five
    // colours repeat: row 6 takes index 1, "b4d465".
    badge->setBackgroundColor(UIColorExtend::getColor(LifeAccountRows::badgeColour(path.row)));
    const std::string name = account->accountName();
    const bool blank = NSStringUtils::isEmpty(name);
    badge->setText(blank ? "" : LifeAccountRows::firstCharacter(name));
    alias->setText(blank ? "" : name);
    number->setText(account->accountId());
    return cell;
}

void LifeAccountTableView::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    if (path.row < 0 || path.row >= long(rows_.size())) return;
    auto account = rows_[std::size_t(path.row)];
    if (pubArray_) {
        for (const Pubsys& company : *pubArray_) {
            // A company without an id is nullopt here and matches no account, not even one whose
            // id is empty.
            if (company.pubsysId != std::optional<std::string>(account->pubsysId())) continue;
            if (company.outOfService()) {
                const auto& desc = company.statusdesc;
                MyAlertManager::showAlertMessage(desc && !desc->empty() ? *desc : localized("company_system_maintain_ing"));
                return;  // nothing opens; the row stays selected
            }
            break;
        }
    }
    auto opener = openers().find(account->type());
    // A type with no opener, or with an empty one, only loses its selection.
    if (opener != openers().end() && opener->second) opener->second(*this, account);
    deselectRowAtIndexPathAnimated(path, false);
}

void LifeAccountTableView::longPressed(GestureRecognizer& g) {
    // The recogniser reports later states of the same press too; acting on the first alone opens
    // one dialog per press.
    if (g.state() != GestureRecognizerState::Began) return;
    auto path = indexPathForRowAtPoint(g.locationInView(this));
    if (!path || path->row >= long(rows_.size()) || tableViewNumberOfRowsInSection(*this, 0) == 0) return;
    pressedPath_ = path;
    pressed_ = rows_[std::size_t(path->row)];
    const std::string type = pressed_->type();
    // Types that billkinds names get a sheet with delete and alias; the others get an alert that
    // offers delete alone.
    if (billkinds::named(type)) {
        sheet_ = std::make_shared<ActionSheet>("", std::weak_ptr<ActionSheetDelegate>(sharedAs<LifeAccountTableView>()),
                                               std::nullopt, std::nullopt,
                                               std::vector<std::string>{localized("dialog_delete_account"),
                                                                        localized("shenghuo_set_tag")});
        sheet_->setCancelButtonIndex(sheet_->addButtonWithTitle(localized("dialog_cancel")));
        if (auto window = Application::sharedApplication().keyWindow()) sheet_->showInView(window);
        return;
    }
    std::string text = localized("should_delete_some_account");
    // Only the first "%@" is replaced with the number; a text without one is shown unchanged.
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, pressed_->accountId());
    noticeAlert_ = std::make_shared<NoticeAlertView>(localized("dialog_delete_account"), text);
    noticeAlert_->setCancelButtonConfirmButton(localized("dialog_cancel"), localized("dialog_delete"));
    noticeAlert_->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<LifeAccountTableView>()));
    noticeAlert_->show();
}

void LifeAccountTableView::actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) {
    // The choice is told by its title, not its position, so the titles here and in longPressed
    // must use the same keys. Cancel matches neither and does nothing.
    const std::string title = sheet.buttonTitleAtIndex(index);
    if (title == localized("dialog_delete_account")) {
        if (pressedPath_) deleteLifeAccountAt(*pressedPath_);
    } else if (title == localized("shenghuo_set_tag")) {
        std::weak_ptr<LifeAccountTableView> weak = sharedAs<LifeAccountTableView>();
        // Waits half a second after the sheet's click; the weak pointer lets the table go in the
        // meantime.
        Dispatch::main().after(std::chrono::milliseconds(500), [weak] {
            if (auto self = weak.lock()) self->showAliasChooser();
        });
    }
}

void LifeAccountTableView::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) {
    if (index == 1 && pressedPath_) deleteLifeAccountAt(*pressedPath_);
}

void LifeAccountTableView::showAliasChooser() {
    chooser_ = std::make_shared<ChooseAlertView>("请设置账户别名", std::vector<std::string>{"我家", "父母", "房东", "朋友"}, "自定义");
    chooser_->setCancelButtonConfirmButton(localized("dialog_cancel"), "确定");
    chooser_->setDelegate(std::weak_ptr<ChooseAlertViewDelegate>(sharedAs<LifeAccountTableView>()));
    chooser_->show();
}

void LifeAccountTableView::onChooseAlertViewClickAtButtonIndexWithChooseStr(ChooseAlertView&, long index,
                                                                          const std::string& text) {
    if (index != 0 && !text.empty()) updateLifeAccountWithTag(text);
}

void LifeAccountTableView::updateLifeAccountWithTag(const std::string& tag) {
    // Works on the account kept from the long press, not on a row number, so a reload in between
    // does not give the alias to another account.
    if (!pressed_) return;
    alertManager_->showWindowLoadingMessage("");
    const Value body = LifeAccountManager::aliasBody(*pressed_, tag);
    std::weak_ptr<LifeAccountTableView> weak = sharedAs<LifeAccountTableView>();
    PostUtil::create()->msgTypeContentCallBack(kAliasType, body, [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager_->hideLoadingView();
        if (code != "1") {
            MyAlertManager::showAlertMessage(localized("network_fail"));
        } else if (LifeAccountManager::replySucceeded(reply, code)) {
            MyAlertManager::showAlertMessage("设置成功");
            // The alias is not written to the local record here; the fresh list brings it.
            self->requestLifeAccountList();
        } else {
            MyAlertManager::showAlertMessage("设置别名失败，请稍后再试");
        }
    });
}

void LifeAccountTableView::deleteLifeAccountAt(const IndexPath& path) {
    if (path.row < 0 || path.row >= long(rows_.size())) return;
    auto account = rows_[std::size_t(path.row)];
    alertManager_->showLoadingMessageOnView(localized("msg_deleting"), sharedView());
    std::weak_ptr<LifeAccountTableView> weak = sharedAs<LifeAccountTableView>();
    // The account is held strongly so that it is still there for the local delete, the table
    // weakly so that a slow reply does not keep it alive.
    PostUtil::create()->newMsgTypeContentCallBack(kDeleteType, LifeAccountManager::deleteRequest(*account), [weak, account](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager_->hideLoadingView();
        if (code != "1") {
            MyAlertManager::showAlertMessage(localized("network_fail"));
            return;
        }
        if (!LifeAccountManager::replySucceeded(reply, code)) {
            MyAlertManager::showAlertMessage(localized("delete_fail"));
            return;
        }
        MyAlertManager::showAlertMessage(localized("life_toast_delete_success"));
        // The row as it stands now: the list may have been rebuilt since the delete was asked for.
        auto at = std::find(self->rows_.begin(), self->rows_.end(), account);
        const std::string itemId = account->itemId();
        if (at != self->rows_.end()) {
            const long row = long(at - self->rows_.begin());
            // The row leaves rows_ before the table animates, because the row count must already
            // match: with three rows, erasing row 1 leaves two, and the animation then removes row
            // 1.
            self->rows_.erase(at);
            LifeAccountManager::defaultManager()->deleteAccount(itemId);
            self->deleteRowsAtIndexPathsWithRowAnimation({IndexPath{0, row}}, TableViewRowAnimation::Left);
        } else {
            LifeAccountManager::defaultManager()->deleteAccount(itemId);
        }
    });
}

#include "shell/UserContactsViewController.h"

#include <algorithm>

#include "app/NSStringAlertView.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/detail/ShellText.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {

const RegisterViewController<UserContactsViewController> registeredUserContactsViewController(
    UserContactsViewController::kClassName);

using shelltext::localized;

std::string replaced(std::string format, const std::string& marker, const std::string& text) {
    if (auto at = format.find(marker); at != std::string::npos) format.replace(at, marker.size(), text);
    return format;
}

}  // namespace

void UserContactsViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("title_select_contact"));
    setLeftButtonHiden(false);
    auto self = sharedAs<UserContactsViewController>();
    auto weak = weakSelf<UserContactsViewController>();
    const double W = width(), H = double(height()) - 64, bar = 50;

    auto user = UserContext::getInstance();
    if (user->userContactsAll && user->userContactsAll->is_array())
        for (const auto& contact : *user->userContactsAll) all_.push_back(People::fromValue(contact));
    if (callerList_) {
        for (auto& contact : all_)
            contact.isSelect = std::any_of(callerList_->begin(), callerList_->end(),
                                           [&](const People& p) { return p.cellphone == contact.cellphone; });
    }

    search_ = std::make_shared<SearchBar>(Rect{0, 0, W, 44});
    search_->setPlaceholder(localized("hint_search_contact"));
    search_->setDelegate(std::weak_ptr<SearchBarDelegate>(self));
    view()->addSubview(search_);
    table_ = std::make_shared<TableView>(Rect{0, 44, W, H - 44 - bar}, TableViewStyle::Plain);
    table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(table_);

    auto bottom = std::make_shared<View>(Rect{0, H - bar, W, bar});
    bottom->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto button = [&](long tag, double x, const std::string& title) {
        auto b = std::make_shared<Button>(Rect{x, 7, W / 2 - 2 * margin(), 36});
        b->setTag(tag);
        b->setTitleForState(title);
        b->setTitleColorForState(tag == kConfirmTag ? Color::white() : UIColorExtend::getColor("313131"));
        b->setBackgroundColor(tag == kConfirmTag ? UIColorExtend::getColor("259b23") : Color::white());
        b->layer()->setCornerRadius(4);
        b->addTargetActionForControlEvents(weak, &UserContactsViewController::buttonTouch, ControlEventTouchUpInside);
        bottom->addSubview(b);
        return b;
    };
    button(kCancelTag, margin(), localized("dialog_cancel"));
    confirm_ = button(kConfirmTag, W / 2 + margin(), "");
    view()->addSubview(bottom);
    filter("");
    refreshConfirmTitle();
}

std::vector<People> UserContactsViewController::selected() const {
    std::vector<People> out;
    for (const auto& p : all_)
        if (p.isSelect) out.push_back(p);
    return out;
}

void UserContactsViewController::filter(const std::string& text) {
    shown_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (text.empty() || all_[i].name.find(text) != std::string::npos || all_[i].cellphone.find(text) != std::string::npos)
            shown_.push_back(i);
    if (table_) table_->reloadData();
}

void UserContactsViewController::refreshConfirmTitle() {
    if (!confirm_) return;
    confirm_->setTitleForState(localized("confirm") + "(" + std::to_string(selected().size()) + ")");
}

void UserContactsViewController::searchBarTextDidChange(SearchBar&, const std::string& text) { filter(text); }

TableViewCellPtr UserContactsViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("UserContactCell");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "UserContactCell");
    if (path.row < 0 || std::size_t(path.row) >= shown_.size()) return cell;
    const People& p = all_[shown_[std::size_t(path.row)]];
    cell->textLabel()->setText(p.name);
    cell->detailTextLabel()->setText(p.cellphone);
    cell->setAccessoryType(p.isSelect ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
    return cell;
}

void UserContactsViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    if (path.row < 0 || std::size_t(path.row) >= shown_.size()) return;
    People& contact = all_[shown_[std::size_t(path.row)]];
    if (!contact.isSelect) {
        if (contact.cellphone == UserContext::getInstance()->userTelNumber()) {
            NSStringAlertView::showAlertWithStringUIView(localized("toast_cannot_add_self_phone_donate_gold_coin"), view());
            return;
        }
        if (long(selected().size()) >= most_) {
            NSStringAlertView::showAlertWithStringUIView(
                replaced(localized("toast_contactlist_most_select_linkman"), "%d", std::to_string(most_)), view());
            return;
        }
    }
    contact.isSelect = !contact.isSelect;
    table.reloadData();
    refreshConfirmTitle();
}

void UserContactsViewController::buttonTouch(Control& sender) { finish(sender.tag() == kConfirmTag); }

void UserContactsViewController::leftButtonTouch(Control&) { finish(false); }

void UserContactsViewController::finish(bool confirmed) {
    if (finished_) return;
    finished_ = true;
    auto keep = sharedAs<UserContactsViewController>();  // the pop must not end this call
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (!callerList_) callerList_ = std::make_shared<std::vector<People>>();
    if (confirmed) {
        callerList_->clear();
        for (auto p : selected()) callerList_->push_back(std::move(p));
    }
    if (delegate_) delegate_->userContacts(callerList_);
}

#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"

#include "QuorinPlugIn/Account/ResetPayPWCell.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

ResetPayPWTypeListViewController::~ResetPayPWTypeListViewController() = default;

std::string ResetPayPWTypeListViewController::hotlineRow() {
    return platform::Settings::shared().string("quorin.service_hotline") + "人工客服重置";
}

void ResetPayPWTypeListViewController::declareConnections(platform::InterfaceConnections& c) {
    BaseResetPayPWViewController::declareConnections(c);
    c.outlet("tvResetPayPWTypeList", tvResetPayPWTypeList_);
}

void ResetPayPWTypeListViewController::viewDidLoad() {
    BaseResetPayPWViewController::viewDidLoad();
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText(kTitle);
        if (auto right = bar->btnRight()) right->setHidden(true);
    }
    ReplaceLeftTarget(&ResetPayPWTypeListViewController::navbackAction);
    // A text the reply lacked altogether lists its way; only an empty one leaves it out.
    auto s = Session::Instance();
    maTexts_.clear();
    if (!s->strBankNameReset.empty() || s->isBankNameResetAbsent) maTexts_.push_back(kByCard);
    if (!s->strSecQuestion1.empty() || s->isSecQuestion1Absent) maTexts_.push_back(kByQuestion);
    if (!s->strSecMobileNo.empty() || s->isSecMobileNoAbsent) maTexts_.push_back(kByPhone);
    maTexts_.push_back(hotlineRow());
    if (auto table = tvResetPayPWTypeList()) {
        auto self = std::static_pointer_cast<ResetPayPWTypeListViewController>(this->self());
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
        table->reloadData();
    }
}

platform::TableViewCellPtr ResetPayPWTypeListViewController::tableViewCellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& path) {
    auto cell = dequeueOrLoadCell<ResetPayPWCell>(table, ResetPayPWCell::kClassName);
    const auto row = std::size_t(path.row);
    if (auto label = cell->lblText()) label->setText(maTexts_.at(row));
    if (auto divider = cell->bottomDividerUIView()) divider->setHidden(row + 1 != maTexts_.size());
    return cell;
}

double ResetPayPWTypeListViewController::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                          const platform::IndexPath& path) {
    return tableViewCellForRowAtIndexPath(table, path)->frame().height();
}

std::shared_ptr<platform::View> ResetPayPWTypeListViewController::tableViewViewForHeaderInSection(platform::TableView&,
                                                                                                long) {
    viewResetPayPWHeader_ = loadBundleNib<ResetPayPWHeaderView>(ResetPayPWHeaderView::kClassName);
    return viewResetPayPWHeader_;
}

void ResetPayPWTypeListViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                        const platform::IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, false);
    const std::string& text = maTexts_.at(std::size_t(path.row));
    if (text == kByCard) openWay("BankResetPayPWViewController");
    else if (text == kByQuestion) openWay("QuestionResetPayPWViewController");
    else if (text == kByPhone) openWay("PhoneResetPayPWViewController");
    else {
        const std::string hotline = platform::Settings::shared().string("quorin.service_hotline");
        hotlineAlert_ = std::make_shared<platform::AlertView>(
            "", "您可以拨打" + hotline + "转Zendal客服，按提示操作直接重置支付密码",
            std::weak_ptr<platform::AlertViewDelegate>(self()), "取消", std::vector<std::string>{"拨打"});
        hotlineAlert_->show();
    }
}

void ResetPayPWTypeListViewController::openWay(const std::string& className) {
    auto screen = std::dynamic_pointer_cast<BaseResetPayPWViewController>(
        platform::ClassRegistry::shared().makeViewController(className));
    if (!screen) return;
    screen->setIsFromInit(isFromInit());
    screen->setIsFromUnwrapPWDialog(isFromUnwrapPWDialog());
    screen->setVcBase(vcBase());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

void ResetPayPWTypeListViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != hotlineAlert_.get()) {
        BaseResetPayPWViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index == 0) return;
    platform::Application::sharedApplication().openURL("tel://" +
                                                       platform::Settings::shared().string("quorin.service_hotline"));
}

void ResetPayPWTypeListViewController::navbackAction() {
    if (!isFromUnwrapPWDialog()) {
        backToDialog();
        return;
    }
    auto nav = navigationController();
    if (!nav) return;
    auto base = vcBase();
    nav->dismissViewControllerAnimatedCompletion(true, [base] {
        auto dialog = Session::Instance()->ruvexDialogUnwrapPWView;
        if (!base || !dialog) return;
        if (auto baseNav = base->navigationController()) baseNav->view()->addSubview(dialog);
    });
}

void ResetPayPWTypeListViewController::backToDialog() {
    auto nav = navigationController();
    if (!nav) return;
    nav->dismissViewControllerAnimatedCompletion(true, [] {
        if (Session::Instance()->isResetPWFromPay)
            platform::NotificationCenter::defaultCenter().post(RuvexPayPWViewController::kResetPayPwView);
    });
}

namespace {
const platform::RegisterViewController<ResetPayPWTypeListViewController> registeredResetPayPWTypeListViewController(
    ResetPayPWTypeListViewController::kClassName);
}

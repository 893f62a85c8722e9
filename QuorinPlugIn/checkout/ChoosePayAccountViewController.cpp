#include "QuorinPlugIn/checkout/ChoosePayAccountViewController.h"

#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/checkout/ChoosePayAccountCell.h"
#include "QuorinPlugIn/core/LoadingProcess.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

void ChoosePayAccountViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tvPayAccountList", tvPayAccountList_);
}

void ChoosePayAccountViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle("选择支付账户");
    if (auto table = tvPayAccountList()) {
        auto self = std::static_pointer_cast<ChoosePayAccountViewController>(this->self());
        table->setBackgroundColor(platform::Color::rgb(245, 245, 245));
        table->setSeparatorInset({});
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    }
    if (isFromLoading_) ReplaceLeftTarget(&ChoosePayAccountViewController::customBackAction);
}

void ChoosePayAccountViewController::customBackAction() { BackToMainVC(std::nullopt); }

void ChoosePayAccountViewController::requestLogin() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<RuvexLoginViewController>(), true);
}

platform::TableViewCellPtr ChoosePayAccountViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                         const platform::IndexPath& path) {
    auto cell = dequeueOrLoadCell<ChoosePayAccountCell>(table, "ChoosePayAccountCell");
    cell->setSeparatorInset({});
    if (auto label = cell->payAccountUILabel()) label->setText(maPayAccountList_.at(std::size_t(path.row)));
    return cell;
}

std::shared_ptr<platform::View> ChoosePayAccountViewController::tableViewViewForHeaderInSection(platform::TableView& table,
                                                                                               long) {
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, table.bounds().width(), kHeaderHeight});
    auto line = std::make_shared<platform::View>(platform::Rect{0, 14.5, table.bounds().width(), 0.5});
    line->setBackgroundColor(platform::Color::rgb(219, 219, 219));
    header->addSubview(line);
    return header;
}

void ChoosePayAccountViewController::scrollViewDidScroll(platform::ScrollView& scroll) {
    const double y = scroll.contentOffset().y;
    if (y < 0) return;
    auto inset = scroll.contentInset();
    inset.top = y < kHeaderHeight ? -y : -kHeaderHeight;
    scroll.setContentInset(inset);
}

void ChoosePayAccountViewController::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                                      const platform::IndexPath& path) {
    if (std::size_t(path.row) + 1 == maPayAccountList_.size()) {
        requestLogin();
        return;
    }
    restartAsLogin();
}

void ChoosePayAccountViewController::restartAsLogin() {
    auto keep = self();
    auto session = Session::Instance();
    if (session->bHasNav) {
        RemoveCommonNav();
        if (session->vcMain)
            if (auto callerNav = session->vcMain->navigationController()) {
                callerNav->setNavigationBarHiddenAnimated(session->bNavStatusSaved, false);
                callerNav->navigationBar()->setBackgroundImageForBarMetrics(session->navBackImage);
            }
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimatedCompletion(false);
    }
    if (!session->loadingProcess) session->loadingProcess = std::make_shared<LoadingProcess>();
    session->loadingProcess->login(session->vcMain);
}

namespace {
const platform::RegisterViewController<ChoosePayAccountViewController> registeredChoosePayAccountViewController(
    ChoosePayAccountViewController::kClassName);
}

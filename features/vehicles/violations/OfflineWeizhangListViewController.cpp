#include "features/vehicles/violations/OfflineWeizhangListViewController.h"

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/violations/OfflineWeizhangDetailViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "messages/life/QueryPeccByPunishLog.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<OfflineWeizhangListViewController> registeredOfflineWeizhangListViewController(
    OfflineWeizhangListViewController::kClassName);
}  // namespace

void OfflineWeizhangListViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("handled_offline_title"));
    setLeftButtonHiden(false);
    mTableView_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height()) - 64});
    mTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    auto self = sharedAs<OfflineWeizhangListViewController>();
    mTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(mTableView_);
    requestOfflineWeizhangList();
}

void OfflineWeizhangListViewController::requestOfflineWeizhangList() {
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    auto weak = weakSelf<OfflineWeizhangListViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "queryPeccByPunishLog", W::signedIn<QueryPeccByPunishLog>().build()->data(),
        [weak](const Value* reply, const std::string& code) {
            auto self = weak.lock();
            if (!self) return;
            self->alertManager()->hideLoadingViewNow();
            if (code != "1") return W::toast(platform::localized("network_fail"));
            // The paid notices come as the violation list's records.
            const auto read = VehicleReply::read<GetCarIllegalinfo::Reply>(reply);
            const std::string& result = read.head.resultCode();
            if (result == "-2") return W::toast(read.head.resultMsg());
            if (result != "0") return W::toast(platform::localized("search_failed"));
            for (const auto& item : read.content.resultListList()) {
                auto notice = std::make_shared<WeiZhang>();
                notice->updateWith(item);
                self->mWeizhangList_.push_back(notice);
            }
            if (self->mWeizhangList_.empty()) self->showEmptyMessageView(true);
            self->mTableView_->reloadData();
        });
}

long OfflineWeizhangListViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return long(mWeizhangList_.size());
}

TableViewCellPtr OfflineWeizhangListViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                   const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cell_identifiter");
    const double m = margin(), cw = contentWidth();
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell_identifiter");
        auto content = cell->contentView();
        // The number and the time one under the other, the state ending before the arrow.
        auto number = W::label({m, 5, 0.6 * cw, 25}, "", 16, "313131");
        number->setTag(1);
        content->addSubview(number);
        auto time = W::label({m, 30, 0.6 * cw, 30}, "", 12, "757575");
        time->setTag(2);
        content->addSubview(time);
        auto state = W::label({m + 0.6 * cw, 15, double(width()) - 44 - (m + 0.6 * cw), 30}, "", 12, "ff9000");
        state->setTag(3);
        state->setTextAlignment(TextAlignment::Right);
        content->addSubview(state);
        auto arrow = std::make_shared<ImageView>(Rect{double(width()) - 44, 18, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        content->addSubview(arrow);
        auto line = std::make_shared<View>(Rect{m, 59.5, cw, 0.5});
        line->setBackgroundColor(W::color("d5d5d5"));
        content->addSubview(line);
    }
    const auto& notice = *mWeizhangList_[std::size_t(path.row)];
    auto content = cell->contentView();
    auto labelAt = [&](long tag) { return std::dynamic_pointer_cast<Label>(content->viewWithTag(tag)); };
    labelAt(1)->setText(notice.punishNum.value_or(""));
    labelAt(2)->setText(notice.dealTime.value_or(""));
    labelAt(3)->setText(notice.payFlag == "1" ? "" : platform::localized("pay_processing"));
    return cell;
}

void OfflineWeizhangListViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (path.row < long(mWeizhangList_.size())) {
        auto detail = std::make_shared<OfflineWeizhangDetailViewController>();
        detail->setMWeizhang(mWeizhangList_[std::size_t(path.row)]);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
    }
    table.deselectRowAtIndexPathAnimated(path, false);
}

/*
 * Queries the violations of one car, keeps the items whose status is "1" and shows them as table
 * rows of varying height. Loading the screen and pulling the table down both lead to
 * getCarIllegalinfo, and the answer arrives in callBackStringErrorCodeWithName, which refills
 * weizhangArray_ and reloads the table. Row count, heights, cells and taps are read from that
 * array by row index, so array and table have to change together. A tap hands the chosen item on
 * through the shared WeizhangManager before the detail screen is pushed.
 */
#include "features/vehicles/violations/WeizhangAlreadyHandledViewController.h"

#include <algorithm>

#include "app/MyAlertManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangDetailViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<WeizhangAlreadyHandledViewController> registeredWeizhangAlreadyHandledViewController(
    WeizhangAlreadyHandledViewController::kClassName);
// Where the behaviour text starts within a row. The row height and the label's frame both build on
// it, which keeps them in step.
constexpr double kBehaviourTop = 82;
}  // namespace

void WeizhangAlreadyHandledViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("已处理违章"));
    setLeftButtonHiden(false);
    mCarbean_ = WeizhangManager::current()->selectedCar;
    // An empty car stands in when none is selected, so getCarIllegalinfo can dereference mCarbean_
    // without a check and sends empty strings.
    if (!mCarbean_) mCarbean_ = std::make_shared<CarBean>();
    auto me = sharedAs<WeizhangAlreadyHandledViewController>();
    weizhangTableView_ = W::pullingTable({0, 0, double(width()), double(height()) - 64}, me, me, me);
    view()->addSubview(weizhangTableView_);
    getCarIllegalinfo();
}

void WeizhangAlreadyHandledViewController::getCarIllegalinfo() {
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    auto message = W::signedIn<GetCarIllegalinfo>()
                       .setCarNum(mCarbean_->carNum.value_or(""))
                       .setCarType(mCarbean_->carType.value_or(""))
                       .setEngineNum(mCarbean_->engineNum.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "getCarIllegalinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<WeizhangAlreadyHandledViewController>()),
        "getCarIllegalinfo");
}

void WeizhangAlreadyHandledViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                           const std::string& name) {
    if (name != "getCarIllegalinfo") return;
    alertManager()->hideLoadingViewNow();
    // The old rows go before the outcome is known, so a failed query leaves an empty table rather
    // than the earlier list. The table is also told here that loading has finished, ahead of the
    // early returns below, so a failure ends the refresh as well.
    weizhangArray_.clear();
    weizhangTableView_->reloadData();
    weizhangTableView_->tableViewDidFinishedLoading();
    if (code == 0) return W::toast(platform::localized("network_fail"));
    const auto read = VehicleReply::read<GetCarIllegalinfo::Reply>(reply);
    if (read.head.resultCode() != "0") return;
    for (const auto& item : read.content.resultListList())
        if (item.status() == "1") weizhangArray_.push_back(item);
    showEmptyMessageView(weizhangArray_.empty());
    weizhangTableView_->reloadData();
}

long WeizhangAlreadyHandledViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return long(weizhangArray_.size());
}

// Measures with the same left edge and width as the cell's text label. With a width of 320 and a
// margin of 10, textX is 36 and textWidth is 320 - 46 - 36 = 238. A change to these numbers must
// also be made in tableViewCellForRowAtIndexPath, or the measured height no longer fits the text.
double WeizhangAlreadyHandledViewController::behaviourHeight(const GetCarIllegalinfoRsp::Violation& item) const {
    const double textX = margin() + 16 + 10, textWidth = double(width()) - 46 - textX;
    return TextLayout::sizeWithFontConstrainedToSize(item.illegalContent(),
                                                     Font::systemFontOfSize(12), {textWidth, 100})
        .height;
}

double WeizhangAlreadyHandledViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    if (path.row >= long(weizhangArray_.size())) return 0;
    return kBehaviourTop + behaviourHeight(weizhangArray_[std::size_t(path.row)]) + 5;
}

TableViewCellPtr WeizhangAlreadyHandledViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                      const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cell_identifiter");
    const double w = width(), m = margin();
    const double textX = m + 16 + 10, textWidth = w - 46 - textX;
    // Subviews are built once per cell and found again by tag on reuse. Tags 1 to 4 must be
    // labels, as the lookups below are used unchecked; 5 is the arrow.
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell_identifiter");
        auto content = cell->contentView();
        W::addViolationRowViews(*content, m, w, w - 2 * m - 100, 12);
        auto arrow = std::make_shared<ImageView>(Rect{w - 46, 0, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        arrow->setTag(5);
        content->addSubview(arrow);
    }
    const auto& item = weizhangArray_[std::size_t(path.row)];
    auto content = cell->contentView();
    auto labelAt = [&](long tag) { return std::dynamic_pointer_cast<Label>(content->viewWithTag(tag)); };
    labelAt(1)->setAttributedText(W::penaltyLine(item.illegalScore(), item.illegalHandle()));
    labelAt(2)->setText(item.illegalTime());
    labelAt(3)->setText(item.illegalAddress());
    auto behaviour = labelAt(4);
    behaviour->setText(item.illegalContent());
    // Frames are set on each call because a reused cell still has those of its former row. A text
    // 30 high gives a row of 82 + 30 + 5 = 117 and puts the arrow at (117 - 24) / 2 = 46.5.
    const double h = behaviourHeight(item);
    behaviour->setFrame({textX, kBehaviourTop, textWidth, h});
    const double rowHeight = kBehaviourTop + h + 5;
    content->viewWithTag(5)->setFrame({w - 46, (rowHeight - 24) / 2, 24, 24});
    return cell;
}

void WeizhangAlreadyHandledViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (path.row >= long(weizhangArray_.size())) return;
    auto violation = std::make_shared<WeiZhang>();
    violation->updateWith(weizhangArray_[std::size_t(path.row)]);
    WeizhangManager::current()->selectedWeizhang = violation;
    table.deselectRowAtIndexPathAnimated(path, false);
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<WeizhangDetailViewController>(), true);
}

void WeizhangAlreadyHandledViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    auto self = sharedAs<WeizhangAlreadyHandledViewController>();
    // The query is queued on the main queue instead of being sent from within the table's
    // callback; the captured shared pointer keeps the controller alive until it runs.
    Dispatch::main().async([self] { self->getCarIllegalinfo(); });
}

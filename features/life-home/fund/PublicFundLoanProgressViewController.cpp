#include "features/life-home/fund/PublicFundLoanProgressViewController.h"

#include <algorithm>

#include "app/NSStringUtils.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using lifetext::localized;

namespace {
const RegisterViewController<PublicFundLoanProgressViewController> registeredPublicFundLoanProgressViewController(
    PublicFundLoanProgressViewController::kClassName);
constexpr double kTick = 26;
}  // namespace

void PublicFundLoanProgressViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("public_fund_loan_progress_title"));
    setLeftButtonHiden(false);
    if (auto input = dictionaryWithJsonString(exchangeJsonString())) {
        pubsysId_ = lifetext::textOrEmpty(*input, "pubsysId");
        contractNo_ = lifetext::textOrEmpty(*input, "contractNo");
    }
    initViews();
    queryAccumulationFundLoanProgress();
}

void PublicFundLoanProgressViewController::initViews() {
    mTableview_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)}, TableViewStyle::Plain);
    auto self = sharedAs<PublicFundLoanProgressViewController>();
    mTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    mTableview_->setTableFooterView(std::make_shared<View>(Rect{}));
    view()->addSubview(mTableview_);
}

void PublicFundLoanProgressViewController::queryAccumulationFundLoanProgress() {
    dataArray_.clear();
    mTableview_->reloadData();
    alertManager()->showLoadingMessageOnView("", view());
    auto user = UserContext::getInstance();
    const Bytes request = QueryAccumulationFundLoanProgress::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setPubsysId(pubsysId_)
                              .setContractNo(contractNo_)
                              .build()
                              ->data();
    auto weak = weakSelf<PublicFundLoanProgressViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kProgressType, request, [weak](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager()->hideLoadingView();
        const auto content = lifetext::succeededContent<QueryAccumulationFundLoanProgress::Reply>(reply, code);
        if (!content) {
            self->showEmptyMessageView(true);
            return;
        }
        self->dataArray_.assign(content->itemListList().begin(), content->itemListList().end());
        self->mTableview_->reloadData();
        if (self->dataArray_.empty()) self->showEmptyMessageView(true);
    });
}

std::optional<double> PublicFundLoanProgressViewController::remarkHeight(const Step& step) const {
    const std::string& remark = step.remark();
    if (NSStringUtils::isEmpty(remark)) return std::nullopt;
    auto probe = lifeviews::label(Rect{}, remark, 12);
    probe->setNumberOfLines(0);
    const double w = width() - 2 * margin() - kTick;
    return std::min(probe->sizeThatFits({w, 100}).height, 100.0);
}

double PublicFundLoanProgressViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    const auto h = remarkHeight(dataArray_[std::size_t(path.row)]);
    if (!h) return 60;
    return *h > 18 ? *h + 70 : 80;
}

TableViewCellPtr PublicFundLoanProgressViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const double W = width(), M = margin();
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCellIdentifier);
        auto tick = std::make_shared<ImageView>(Rect{M, 0, kTick, kTick});
        tick->setImage(Image::named("贷款进度勾"));
        tick->setTag(kTickTag);
        cell->contentView()->addSubview(tick);
        const double x = M + kTick + M;
        auto title = lifeviews::label(Rect{x, 10, W - x, 30}, "", 16);
        title->setTag(kTitleTag);
        cell->contentView()->addSubview(title);
        auto remark = lifeviews::label(Rect{x, 40, W - x - M, 20}, "", 12, "757575");
        remark->setNumberOfLines(0);
        remark->setTag(kRemarkTag);
        cell->contentView()->addSubview(remark);
        auto date = lifeviews::label(Rect{x, 60, W - x - M, 20}, "", 12, "757575");
        date->setTag(kDateTag);
        cell->contentView()->addSubview(date);
    }
    const Step& step = dataArray_[std::size_t(path.row)];
    const auto h = remarkHeight(step);
    const double rowH = tableViewHeightForRowAtIndexPath(table, path);
    auto content = cell->contentView();
    auto tick = content->viewWithTag(kTickTag);
    tick->setFrame(Rect{M, (rowH - kTick) / 2, kTick, kTick});
    auto title = std::dynamic_pointer_cast<Label>(content->viewWithTag(kTitleTag));
    title->setText(step.handleProgress() + "," + step.handleUser());
    auto remark = std::dynamic_pointer_cast<Label>(content->viewWithTag(kRemarkTag));
    Rect remarkFrame = remark->frame();
    remarkFrame.size.height = h && *h > 18 ? *h + 10 : 20;
    remark->setFrame(remarkFrame);
    remark->setText(step.remark());
    remark->setHidden(!h);
    auto date = std::dynamic_pointer_cast<Label>(content->viewWithTag(kDateTag));
    Rect dateFrame = date->frame();
    dateFrame.origin.y = h ? remarkFrame.maxY() : title->frame().maxY();
    date->setFrame(dateFrame);
    date->setText(step.handleDate());
    return cell;
}

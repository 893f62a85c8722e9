/*
 * Fetches the user's past speed tests once and lists them in a table, or puts a picture over the
 * table when there are none. viewDidLoad builds the table and then calls requestTestHistory, whose
 * reply fills mHistoryList_ and reloads. The table methods read that same vector, so its contents
 * and the reload have to change together.
 */
#include "features/speedtest/NetTestRecordViewController.h"

#include "app/MyAlertManager.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/speedtest/NetTestHistoryCell.h"
#include "features/speedtest/NetTestService.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {
// A static object whose constructor runs at program start and registers the class under
// kClassName.
const RegisterViewController<NetTestRecordViewController> registeredNetTestRecordViewController(
    NetTestRecordViewController::kClassName);
}

void NetTestRecordViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("network_test_history_title"));
    userContext_ = UserContext::getInstance();
    mHistoryList_.clear();
    auto self = sharedAs<NetTestRecordViewController>();
    mTableView_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64)});
    mTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    mTableView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    // The screen owns the table, so the table gets weak pointers back; strong ones would keep both
    // alive for good.
    mTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(mTableView_);
    requestTestHistory();
}

// The reply can arrive after the user has left, so the callback holds the screen weakly and does
// nothing once it is gone. The loading message is hidden before the first check, which clears it
// on the failure paths too.
void NetTestRecordViewController::requestTestHistory() {
    alertManager()->showLoadingMessageOnView(platform::localized("network_test_loading"), view());
    auto self = weakSelf<NetTestRecordViewController>();
    PostUtil::create()->nettestMsgTypecontentActionCallBack(
        {{"userphone", userContext_->userTelNumber()}}, NetTestService::kHistoryAction,
        [self](const Value* reply, const std::string& code) {
            auto screen = self.lock();
            if (!screen) return;
            screen->alertManager()->hideLoadingView();
            // Two levels of failure are told apart here: a code other than "1" is shown as a
            // network failure, while a missing reply or a result code other than "00" is shown as
            // a busy service.
            if (code != "1") return NetTestService::toast(platform::localized("network_fail"));
            if (!reply || NetTestService::head(reply).resultCode() != "00")
                return NetTestService::toast(platform::localized("service_busy_plz_try_later"));
            const auto history = NetTestService::read<SpeedTestHistoryRsp>(reply);
            if (!history.jobtestlistList().empty()) {
                screen->mHistoryList_.assign(history.jobtestlistList().begin(), history.jobtestlistList().end());
                screen->mTableView_->reloadData();
                return;
            }
            // The picture takes 75% of the width and the full screen height, centred on the table.
            // With a 400 x 800 screen the table is 736 high with its middle at 368, so the frame
            // is 300 x 800 at x 50, y -32, and aspect fit keeps the image undistorted inside it.
            const double w = 0.75 * screen->width(), h = screen->height();
            const Rect table = screen->mTableView_->frame();
            screen->emptyView_ = std::make_shared<ImageView>(Rect{table.midX() - w / 2, table.midY() - h / 2, w, h});
            screen->emptyView_->setContentMode(ContentMode::ScaleAspectFit);
            screen->emptyView_->setImage(Image::named("无历史_03"));
            screen->view()->addSubview(screen->emptyView_);
        });
}

long NetTestRecordViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return long(mHistoryList_.size());
}

TableViewCellPtr NetTestRecordViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<NetTestHistoryCell>(
        table.dequeueReusableCellWithIdentifier(NetTestHistoryCell::kReuseIdentifier));
    // A null here means no cell was free for reuse or it had another type. New and reused cells
    // both go through updateCellData, so a reused one does not keep its former row.
    if (!cell) cell = std::make_shared<NetTestHistoryCell>();
    cell->updateCellData(mHistoryList_[std::size_t(path.row)]);
    return cell;
}

// The address is the one part whose height varies; everything else in the row takes a fixed 130.
// An address 40 high gives a row of 170.
double NetTestRecordViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    const std::string address = NetTestHistoryCell::addressText(mHistoryList_[std::size_t(path.row)]);
    return NetTestHistoryCell::addressHeight(address, width()) + 130;
}

/*
 * Loads the user's orders page by page into one growing list and shows each as a table row. The
 * pull gestures change page_ and schedule a request; the callback then uses page_ to decide
 * whether to replace the list or append to it. hasMore_ stops further loading once an empty page
 * has come back, until a refresh sets it again. Selecting a row passes just the order's id to the
 * detail screen, which fetches the rest itself.
 */
#include "features/vehicles/coach/MyCarOrderViewController.h"

#include <chrono>

#include "app/UserContext.h"
#include "features/vehicles/coach/CoachTicketService.h"
#include "features/vehicles/coach/MyCarOrderDetailViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

namespace {
const RegisterViewController<MyCarOrderViewController> registeredMyCarOrderViewController(
    MyCarOrderViewController::kClassName);

using platform::localized;
}  // namespace

void MyCarOrderViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("life_tran_my_order"));
    setLeftButtonHiden(false);
    userContext_ = UserContext::getInstance();
    page_ = 1;
    listArray_.clear();
    mTableView_ = std::make_shared<PullingRefreshTableView>(Rect{0, 0, double(width()), double(height()) - 64});
    // Matches the cell built below: five lines of 30 points each. Adding a line there means
    // raising this too.
    mTableView_->setRowHeight(150);
    mTableView_->setTableFooterView(std::make_shared<View>(Rect{}));
    auto me = sharedAs<MyCarOrderViewController>();
    // The screen owns the table, so the table gets weak pointers back; strong ones would form a
    // cycle and keep both alive.
    mTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    mTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    mTableView_->setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate>(me));
    view()->addSubview(mTableView_);
    requestPage();
}

// Takes the page from page_, so callers set that first. Page number and size travel as texts, like
// the other fields.
void MyCarOrderViewController::requestPage() {
    CoachTicketService::send("queryorderinfolist",
                             {{"userid", userContext_->userTelNumber()},
                              {"source", CoachTicketService::kSource},
                              {"pageindex", std::to_string(page_)},
                              {"pagesize", "10"}},
                             std::static_pointer_cast<PostCallBackDelegate>(sharedAs<MyCarOrderViewController>()), 0);
}

void MyCarOrderViewController::requestPageLater() {
    // The delayed call keeps the screen until it has run.
    auto me = sharedAs<MyCarOrderViewController>();
    // page_ is read when the delayed call runs, not when it is scheduled.
    RunLoop::main().schedule(std::chrono::seconds(1), [me] { me->requestPage(); });
}

void MyCarOrderViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) {
    // A refresh undoes the end-of-list state; otherwise the next pull-up would be turned away by
    // the hasMore_ check.
    hasMore_ = true;
    table.setReachedTheEnd(false);
    page_ = 1;
    requestPageLater();
}

void MyCarOrderViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    if (!hasMore_) return;
    // The page is advanced before its reply is known; the callback steps it back if the request
    // fails.
    ++page_;
    requestPageLater();
}

// As the table's delegate this screen receives the scroll events, and it has to pass them on for
// the table to follow the pull gestures.
void MyCarOrderViewController::scrollViewDidScroll(ScrollView& view) { mTableView_->tableViewDidScroll(view); }

void MyCarOrderViewController::scrollViewDidEndDraggingWillDecelerate(ScrollView& view, bool) {
    mTableView_->tableViewDidEndDragging(view);
}

void MyCarOrderViewController::callBackStringErrorCodeAndStatus(const Value* reply, long code, int status) {
    if (status != 0) return;
    auto ok = CoachTicketService::accepted(reply, code, "exception_occured", view());
    if (!ok) {
        // The page that failed is asked for again by the next pull-up.
        if (page_ > 1) --page_;
        return;
    }
    // The old rows are dropped only once a first page has been accepted, so a failed refresh
    // leaves the list as it was.
    if (page_ == 1) listArray_.clear();
    const auto listed = CoachTicketService::read<QueryOrderInfoListRsp>(*ok);
    const auto& orders = listed.resultListList();
    // Only an empty page marks the end, not a short one. With 23 orders, page 3 brings three and
    // page 4, being empty, ends the loading.
    if (!orders.empty()) {
        for (const auto& item : orders) listArray_.push_back(item.order());
        mTableView_->reloadData();
        hasMore_ = true;
    } else {
        hasMore_ = false;
        mTableView_->setReachedTheEnd(true);
        // On page 1 the list has just been cleared, so the table must drop its old rows. On a
        // later page the rows have not changed.
        if (page_ == 1) mTableView_->reloadData();
    }
    mTableView_->tableViewDidFinishedLoading();
}

long MyCarOrderViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return static_cast<long>(listArray_.size());
}

TableViewCellPtr MyCarOrderViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    // The row must be a valid index into listArray_, which is why changes to the list are followed
    // by a reload.
    const CoachOrder& order = listArray_[path.row];
    const std::string lines[] = {
        localized("life_tran_start_city") + ":" + order.sname(),
        localized("life_tran_dest_station") + ":" + order.ename(),
        localized("life_tran_start_date") + CoachTicketService::plusAsSpace(order.departuredate()),
        localized("life_tran_total_payment_value") + order.sumprice(),
        "订单状态:" + order.status(),
    };
    // A new cell is built each time. Reusing one would stack new labels on top of the old ones
    // unless they were removed first.
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "order");
    const double w = table.bounds().width();
    double y = 0;
    for (const auto& line : lines) {
        auto label = std::make_shared<Label>(Rect{15, y, w - 30, 30});
        label->setText(line);
        label->setFont(Font::systemFontOfSize(14));
        cell->contentView()->addSubview(label);
        y += 30;
    }
    return cell;
}

void MyCarOrderViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto detail = std::make_shared<MyCarOrderDetailViewController>();
    // The id has to be in place before the push, because the detail screen sends its request while
    // loading.
    detail->setOrderid(listArray_[path.row].orderid());
    // Without a navigation controller nothing opens, but the row is still deselected.
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
    table.deselectRowAtIndexPathAnimated(path, true);
}

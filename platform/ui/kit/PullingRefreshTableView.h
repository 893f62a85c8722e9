#pragma once
// A table with a pull-down refresh header and (unless header-only) a pull-up
// load-more footer, reporting to its pulling delegate. Screens tell it when
// loading has finished and whether the end of the list has been reached. The
// table follows its own drags; the scroll and end-of-drag events that
// screens forward to it are accepted and need nothing more.
#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/kit/RefreshControl.h"

namespace platform {

class PullingRefreshTableView;

class PullingRefreshTableViewDelegate {
public:
    virtual ~PullingRefreshTableViewDelegate() = default;
    virtual void pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {}
    virtual void pullingTableViewDidStartLoading(PullingRefreshTableView&) {}
};

class PullingRefreshTableView : public TableView {
public:
    explicit PullingRefreshTableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
    const char* className() const override { return "PullingRefreshTableView"; }

    std::weak_ptr<PullingRefreshTableViewDelegate> pullingDelegate() const { return pullingDelegate_; }
    void setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate> d);
    bool headerOnly() const { return headerOnly_; }
    void setHeaderOnly(bool h);
    bool reachedTheEnd() const { return reachedTheEnd_; }
    void setReachedTheEnd(bool r);

    // Starts refreshing as if pulled.
    void launchRefreshing();
    // Ends refreshing and loading.
    void tableViewDidFinishedLoading();
    void tableViewDidFinishedLoadingWithMessage(const std::string& message);
    // Forwarded scroll events.
    void tableViewDidScroll(ScrollView&) {}
    void tableViewDidEndDragging(ScrollView&) {}

    std::shared_ptr<RefreshHeader> header() const { return header_; }
    std::shared_ptr<RefreshFooter> footer() const { return footer_; }

    void didMoveToSuperview() override;

private:
    void attach();
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<RefreshFooter> footer_;
    std::weak_ptr<PullingRefreshTableViewDelegate> pullingDelegate_;
    bool headerOnly_ = false, reachedTheEnd_ = false, attached_ = false;
};

}  // namespace platform

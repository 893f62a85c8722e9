/*
 * Joins a refresh header and a footer to a table and passes their refreshing blocks on to the
 * pulling delegate. The two are attached once, when the table first gets a superview or
 * launchRefreshing is called, and the screen later ends both through the finished calls.
 */
#include "platform/ui/kit/PullingRefreshTableView.h"

namespace platform {

PullingRefreshTableView::PullingRefreshTableView(const Rect& frame, TableViewStyle style) : TableView(frame, style) {
    header_ = std::make_shared<RefreshHeader>();
    footer_ = std::make_shared<RefreshFooter>();
}

// Not done in the constructor, since shared_from_this needs an owner. The blocks hold the table
// weakly because the table owns the header and footer that keep them.
void PullingRefreshTableView::attach() {
    if (attached_) return;
    attached_ = true;
    auto self = std::static_pointer_cast<PullingRefreshTableView>(shared_from_this());
    std::weak_ptr<PullingRefreshTableView> weak = self;
    header_->setRefreshingBlock([weak] {
        auto t = weak.lock();
        if (auto d = t ? t->pullingDelegate_.lock() : nullptr) d->pullingTableViewDidStartRefreshing(*t);
    });
    footer_->setRefreshingBlock([weak] {
        auto t = weak.lock();
        if (auto d = t ? t->pullingDelegate_.lock() : nullptr) d->pullingTableViewDidStartLoading(*t);
    });
    header_->attachTo(self);
    footer_->attachTo(self);
    footer_->setHidden(headerOnly_);
}

void PullingRefreshTableView::didMoveToSuperview() {
    TableView::didMoveToSuperview();
    if (superview()) attach();
}

void PullingRefreshTableView::setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate> d) {
    pullingDelegate_ = std::move(d);
}

void PullingRefreshTableView::setHeaderOnly(bool h) {
    headerOnly_ = h;
    footer_->setHidden(h);
}

// May be called before or after the finished calls: endRefreshing leaves a footer in NoMoreData as
// it is.
void PullingRefreshTableView::setReachedTheEnd(bool r) {
    reachedTheEnd_ = r;
    if (r) footer_->endRefreshingWithNoMoreData();
    else footer_->resetNoMoreData();
}

void PullingRefreshTableView::launchRefreshing() {
    attach();
    header_->beginRefreshing();
}

void PullingRefreshTableView::tableViewDidFinishedLoading() {
    header_->endRefreshing();
    footer_->endRefreshing();
}

void PullingRefreshTableView::tableViewDidFinishedLoadingWithMessage(const std::string& message) {
    // The message stays as the footer's idle title until another replaces it.
    if (!message.empty()) footer_->setTitleForState(message, RefreshState::Idle);
    tableViewDidFinishedLoading();
}

}  // namespace platform

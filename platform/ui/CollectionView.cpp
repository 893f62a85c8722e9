/*
 * Shows the items of a data source at the places a layout object computes, keeping views only for
 * what the layout reports in the visible rectangle. layoutSubviews drives the work: it prepares
 * the layout, gives back views no longer wanted, and asks the data source for missing ones, which
 * can dequeue them from the pools that recycle fills. Reloads and edits drop views and invalidate
 * the layout, and a later layout pass fills the gaps. Selection is kept in selected_ as index
 * paths, apart from the cells, so it outlasts scrolling. Touches lead through touchPath_ to
 * userSelectItemAtIndexPath, which reports to the delegate.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/foundation/Exception.h"
#include "platform/ui/detail/ExceptionNames.h"

namespace platform {
namespace {
using detail::kInconsistency;
// Builds the pool key, which has to match the strings used in the two dequeue methods: a cell with
// identifier photo gives cell/photo. A mismatch would leave recycled views unused.
std::string keyOf(const CollectionViewLayoutAttributes& a, const std::string& id) {
    return a.category == CollectionViewLayoutAttributes::Category::Cell ? "cell/" + id : a.representedElementKind + "/" + id;
}
}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout) : ScrollView(frame) {
    setBackgroundColor(Color::black());
    setCollectionViewLayout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>());
}

// The layout is shared and may outlive this view, so its pointer back is cleared.
CollectionView::~CollectionView() {
    if (layout_) layout_->setCollectionView(nullptr);
}

// The layout must not be null: the constructor puts a flow layout in place of a missing one, and
// the other methods use layout_ unchecked. The old layout is detached first, and the new one is
// invalidated in case it was already prepared.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (layout_) layout_->setCollectionView(nullptr);
    layout_ = std::move(layout);
    layout_->setCollectionView(this);
    layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    collectionDelegate_ = d;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    layout_->invalidateLayout();
}

void CollectionView::registerClassForCellWithReuseIdentifier(CellFactory factory, const std::string& identifier) {
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerClassForSupplementaryViewOfKindWithReuseIdentifier(SupplementaryFactory factory,
                                                                                 const std::string& kind,
                                                                                 const std::string& identifier) {
    supplementaryFactories_[kind + "/" + identifier] = std::move(factory);
}

CollectionViewCellPtr CollectionView::dequeueReusableCellWithReuseIdentifierForIndexPath(const std::string& identifier,
                                                                                        const IndexPath&) {
    auto& pool = pool_["cell/" + identifier];
    if (!pool.empty()) {
        auto v = std::static_pointer_cast<CollectionViewCell>(pool.back());
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto it = cellFactories_.find(identifier);
    if (it == cellFactories_.end())
        throw Exception(kInconsistency, "could not dequeue a cell with identifier " + identifier +
                                           " - register a class for the identifier");
    auto cell = it->second(identifier);
    // recycle later files the view under this identifier, so a new cell must carry it to be found
    // again.
    cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
    const std::string& kind, const std::string& identifier, const IndexPath&) {
    auto& pool = pool_[kind + "/" + identifier];
    if (!pool.empty()) {
        auto v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
        return v;
    }
    auto it = supplementaryFactories_.find(kind + "/" + identifier);
    if (it == supplementaryFactories_.end())
        throw Exception(kInconsistency, "could not dequeue a view of kind " + kind + " with identifier " + identifier);
    auto v = it->second(identifier);
    v->setReuseIdentifier(identifier);
    return v;
}

long CollectionView::numberOfSections() const {
    auto ds = dataSource_.lock();
    return ds ? std::max(0L, ds->numberOfSectionsInCollectionView(*const_cast<CollectionView*>(this))) : 0;
}

long CollectionView::numberOfItemsInSection(long section) const {
    auto ds = dataSource_.lock();
    // A section out of range gives 0 without asking the data source about it.
    if (!ds || section < 0 || section >= numberOfSections()) return 0;
    return std::max(0L, ds->collectionViewNumberOfItemsInSection(*const_cast<CollectionView*>(this), section));
}

// Looks only among the views on display, so an item scrolled out of sight gives null even though
// it exists.
CollectionViewCellPtr CollectionView::cellForItemAtIndexPath(const IndexPath& p) const {
    for (auto& s : shown_)
        if (s.attributes.category == CollectionViewLayoutAttributes::Category::Cell && s.attributes.indexPath == p)
            return std::static_pointer_cast<CollectionViewCell>(s.view);
    return nullptr;
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells() const {
    std::vector<CollectionViewCellPtr> out;
    for (auto& s : shown_)
        if (s.attributes.category == CollectionViewLayoutAttributes::Category::Cell)
            out.push_back(std::static_pointer_cast<CollectionViewCell>(s.view));
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> out;
    for (auto& s : shown_)
        if (s.attributes.category == CollectionViewLayoutAttributes::Category::Cell) out.push_back(s.attributes.indexPath);
    // shown_ is in the order the views were added, so the paths need sorting.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (auto& s : shown_)
        if (s.view.get() == &cell) return s.attributes.indexPath;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
    const_cast<CollectionView*>(this)->prepare();
    // The layout is asked for a 2 by 2 square around the point, 9 to 11 on both axes for (10, 10),
    // and the exact frame test then decides.
    for (auto& a : layout_->layoutAttributesForElementsInRect({p.x - 1, p.y - 1, 2, 2}))
        if (a.category == CollectionViewLayoutAttributes::Category::Cell && a.frame.contains(p)) return a.indexPath;
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& p) const {
    const_cast<CollectionView*>(this)->prepare();
    return layout_->layoutAttributesForItemAtIndexPath(p);
}

void CollectionView::prepare() {
    // A prepared layout is kept while it accepts the current bounds, so scrolling brings a new
    // calculation only when the layout asks for one.
    if (layout_->isPrepared() && !layout_->shouldInvalidateLayoutForBoundsChange(bounds())) return;
    layout_->prepareLayout();
    layout_->setPrepared(true);
    Size s = layout_->collectionViewContentSize();
    if (!(contentSize() == s)) setContentSize(s);
}

void CollectionView::recycle(const std::shared_ptr<CollectionReusableView>& v, const std::string& key) {
    v->removeFromSuperview();
    auto& pool = pool_[key];
    // At most 16 views wait under one key; a seventeenth is let go instead of being kept.
    if (pool.size() < 16) pool.push_back(v);
}

// shown_ still owns the views while the loop runs, so the delegate gets a live cell even when the
// pool was full and did not take it. That is why the list is cleared last.
void CollectionView::clearShown() {
    auto d = collectionDelegate_.lock();
    for (auto& s : shown_) {
        recycle(s.view, keyOf(s.attributes, s.view->reuseIdentifier()));
        if (d && s.attributes.category == CollectionViewLayoutAttributes::Category::Cell)
            d->collectionViewDidEndDisplayingCellForItemAtIndexPath(*this, static_cast<CollectionViewCell&>(*s.view),
                                                                    s.attributes.indexPath);
    }
    shown_.clear();
}

void CollectionView::reloadData() {
    clearShown();
    selected_.clear();
    layout_->invalidateLayout();
    setNeedsLayout();
}

// The section numbers are not used: the whole view reloads, and the selection in other sections is
// lost too.
void CollectionView::reloadSections(const std::set<long>&) { reloadData(); }

// Takes only the named cells out of shown_, so the next layout pass finds them missing and asks
// the data source for them again. Other cells, supplementary views and the selection stay.
void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
    auto d = collectionDelegate_.lock();
    std::vector<Shown> kept;
    for (auto& s : shown_) {
        bool hit = s.attributes.category == CollectionViewLayoutAttributes::Category::Cell &&
                   std::find(paths.begin(), paths.end(), s.attributes.indexPath) != paths.end();
        if (hit) recycle(s.view, keyOf(s.attributes, s.view->reuseIdentifier()));
        else kept.push_back(s);
    }
    shown_ = std::move(kept);
    layout_->invalidateLayout();
}

// An insertion can shift the index paths of items already shown, so their views are given back
// rather than matched by stale paths.
void CollectionView::insertItemsAtIndexPaths(const std::vector<IndexPath>&) {
    clearShown();
    layout_->invalidateLayout();
}

void CollectionView::deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
    for (auto& p : paths) selected_.erase(p);
    clearShown();
    layout_->invalidateLayout();
}

// The updates run first and layoutIfNeeded follows. The completion is then posted to the main run
// loop, with true, rather than called from here.
void CollectionView::performBatchUpdatesCompletion(const std::function<void()>& updates,
                                                   std::function<void(bool)> completion) {
    if (updates) updates();
    layout_->invalidateLayout();
    layoutIfNeeded();
    if (completion) RunLoop::main().post([completion] { completion(true); });
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    prepare();
    Rect visible = bounds();
    auto wanted = layout_->layoutAttributesForElementsInRect(visible);
    auto ds = dataSource_.lock();
    auto d = collectionDelegate_.lock();
    // Two attributes mean the same element when category, index path and kind agree. The frame is
    // left out, so an element that only moved keeps its view.
    auto same = [](const CollectionViewLayoutAttributes& a, const CollectionViewLayoutAttributes& b) {
        return a.category == b.category && a.indexPath == b.indexPath && a.representedElementKind == b.representedElementKind;
    };
    // Unwanted views are given back before new ones are requested, so a cell leaving at the top
    // can serve an item entering at the bottom in the same pass.
    std::vector<Shown> kept;
    for (auto& s : shown_) {
        bool still = std::any_of(wanted.begin(), wanted.end(), [&](const auto& a) { return same(a, s.attributes); });
        if (still) {
            kept.push_back(s);
            continue;
        }
        recycle(s.view, keyOf(s.attributes, s.view->reuseIdentifier()));
        if (d && s.attributes.category == CollectionViewLayoutAttributes::Category::Cell)
            d->collectionViewDidEndDisplayingCellForItemAtIndexPath(*this, static_cast<CollectionViewCell&>(*s.view),
                                                                    s.attributes.indexPath);
    }
    shown_ = std::move(kept);
    if (!ds) return;
    for (auto& a : wanted) {
        auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return same(s.attributes, a); });
        std::shared_ptr<CollectionReusableView> v;
        if (it != shown_.end()) {
            it->attributes = a;
            v = it->view;
        } else {
            if (a.category == CollectionViewLayoutAttributes::Category::Cell) {
                auto cell = ds->collectionViewCellForItemAtIndexPath(*this, a.indexPath);
                if (!cell) throw Exception(kInconsistency, "the data source returned no cell for item " + a.indexPath.description());
                v = cell;
            } else {
                v = ds->collectionViewViewForSupplementaryElementOfKindAtIndexPath(*this, a.representedElementKind, a.indexPath);
                // A supplementary view may be missing, unlike a cell; the element is asked for
                // again on later passes while it is wanted.
                if (!v) continue;
            }
            created_.note(v);
            shown_.push_back({a, v});
            addSubview(v);
            if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(v)) {
                // A reused cell may still show the selection of its former item, so the state is
                // set from selected_ both ways.
                cell->setSelected(selected_.count(a.indexPath) > 0);
                if (d) d->collectionViewWillDisplayCellForItemAtIndexPath(*this, *cell, a.indexPath);
            }
        }
        // A reused view could otherwise glide from its old place when layout runs inside an
        // animation.
        ViewAnimation::performWithoutAnimation([&] {
            v->setFrame(a.frame);
            v->setAlpha(a.alpha);
        });
        v->setHidden(a.hidden);
        v->layer()->setZPosition(a.zIndex);
    }
}

// Selects from code, without telling the delegate. A missing path clears the selection when only
// one item may be selected and does nothing otherwise. An item out of sight is still recorded, and
// layoutSubviews marks its cell when it appears.
void CollectionView::selectItemAtIndexPathAnimatedScrollPosition(const std::optional<IndexPath>& p, bool animated,
                                                                 CollectionViewScrollPosition position) {
    if (!allowsMultiple_) {
        for (auto& c : visibleCells()) c->setSelected(false);
        selected_.clear();
    }
    if (!p) return;
    selected_.insert(*p);
    if (auto c = cellForItemAtIndexPath(*p)) c->setSelected(true);
    if (position != CollectionViewScrollPosition::None) scrollToItemAtIndexPathAtScrollPositionAnimated(*p, position, animated);
}

void CollectionView::deselectItemAtIndexPathAnimated(const IndexPath& p, bool) {
    selected_.erase(p);
    if (auto c = cellForItemAtIndexPath(p)) c->setSelected(false);
}

void CollectionView::scrollToItemAtIndexPathAtScrollPositionAnimated(const IndexPath& p,
                                                                     CollectionViewScrollPosition position, bool animated) {
    auto a = layoutAttributesForItemAtIndexPath(p);
    if (!a) return;
    Rect b = bounds(), f = a->frame;
    Point o = b.origin;
    switch (position) {
        case CollectionViewScrollPosition::Top: o.y = f.y(); break;
        case CollectionViewScrollPosition::CenteredVertically: o.y = f.midY() - b.height() / 2; break;
        case CollectionViewScrollPosition::Bottom: o.y = f.maxY() - b.height(); break;
        case CollectionViewScrollPosition::Left: o.x = f.x(); break;
        case CollectionViewScrollPosition::CenteredHorizontally: o.x = f.midX() - b.width() / 2; break;
        case CollectionViewScrollPosition::Right: o.x = f.maxX() - b.width(); break;
        case CollectionViewScrollPosition::None: scrollRectToVisibleAnimated(f, animated); return;
    }
    // Keeps the target within the scroll range: an item at y 800 with a largest offset of 500
    // stops at 500. std::clamp needs lo not to exceed hi on either axis.
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    setContentOffsetAnimated({std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)}, animated);
}

void CollectionView::userSelectItemAtIndexPath(const IndexPath& p) {
    if (!allowsSelection_) return;
    // Holds the view alive in case a delegate callback drops its last other owner. A shared_ptr
    // must already own the view.
    auto keep = shared_from_this();
    auto d = collectionDelegate_.lock();
    // With multiple selection a second tap takes the item out again, without asking the delegate
    // whether it may be selected.
    if (allowsMultiple_ && selected_.count(p)) {
        deselectItemAtIndexPathAnimated(p, false);
        if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, p);
        return;
    }
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, p)) return;
    if (!allowsMultiple_)
        for (auto old : std::set<IndexPath>(selected_)) {
            if (old == p) continue;
            deselectItemAtIndexPathAnimated(old, false);
            if (d) d->collectionViewDidDeselectItemAtIndexPath(*this, old);
        }
    selected_.insert(p);
    if (auto c = cellForItemAtIndexPath(p)) c->setSelected(true);
    if (d) d->collectionViewDidSelectItemAtIndexPath(*this, p);
}

void CollectionView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    touchPath_.reset();
    if (!touches.empty()) {
        touchPath_ = indexPathForItemAtPoint(touches.front()->locationInView(this));
        auto d = collectionDelegate_.lock();
        // A refusal to highlight also prevents selection, since touchesEndedWithEvent acts only on
        // a stored path.
        if (touchPath_ && d && !d->collectionViewShouldHighlightItemAtIndexPath(*this, *touchPath_)) touchPath_.reset();
        if (touchPath_)
            if (auto c = cellForItemAtIndexPath(*touchPath_)) c->setHighlighted(true);
    }
    ScrollView::touchesBeganWithEvent(touches, event);
}

void CollectionView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    // The path is taken out before the delegate can run, so one touch is used once. It selects
    // only if the touch ends over the item it began on.
    auto p = touchPath_;
    touchPath_.reset();
    if (p) {
        if (auto c = cellForItemAtIndexPath(*p)) c->setHighlighted(false);
        if (!touches.empty() && indexPathForItemAtPoint(touches.front()->locationInView(this)) == p)
            userSelectItemAtIndexPath(*p);
    }
    ScrollView::touchesEndedWithEvent(touches, event);
}

// Undoes the highlight without selecting, and forgets the path so that a later end cannot act on
// it.
void CollectionView::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    if (touchPath_)
        if (auto c = cellForItemAtIndexPath(*touchPath_)) c->setHighlighted(false);
    touchPath_.reset();
    ScrollView::touchesCancelledWithEvent(touches, event);
}

}  // namespace platform

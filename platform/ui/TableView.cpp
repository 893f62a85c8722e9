/*
 * Shows sections of rows in a scrolling list, holding cells for just the rows in view.
 * computeGeometry asks the data source and delegate for counts and heights and caches where each
 * row starts; layoutSubviews compares that cache with the current bounds, returns cells that left
 * to a pool and fetches the ones that are missing. Changes adjust the paths in visible_ and
 * selected_, mark the geometry stale and leave the drawing to the next layout. The data source
 * must already hold the new data when row counts are checked: at once for a lone insert or delete,
 * in the outermost endUpdates for a batch. Taps and swipes end in the two user methods, which
 * consult the delegate before acting.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/foundation/Exception.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/detail/ExceptionNames.h"

namespace platform {
namespace {
using detail::kInconsistency;
// The limit is per reuse identifier, not for the whole table; enqueue drops a cell that comes back
// to a full pool.
constexpr std::size_t PoolLimit = 16;

// The default header and footer of titled sections.
class TableViewHeaderFooterView : public View {
public:
    TableViewHeaderFooterView(const std::string& title, bool grouped, bool footer) {
        label = std::make_shared<Label>();
        label->setText(grouped && !footer ? title : title);
        label->setFont(grouped ? Font::systemFontOfSize(footer ? 13 : 14) : Font::boldSystemFontOfSize(14));
        label->setTextColor(grouped ? Color::rgb(109, 109, 114) : Color::black());
        label->setNumberOfLines(0);
        if (!grouped) setBackgroundColor(Color::rgb(247, 247, 247));
        addSubview(label);
    }
    const char* className() const override { return "TableViewHeaderFooterView"; }
    void layoutSubviews() override { label->setFrame(bounds().inset({0, 15, 0, 15})); }
    std::shared_ptr<Label> label;
};
}  // namespace

// The two default heights apply to sections whose header or footer is a title view, or a custom
// view with no height of its own. computeGeometry handles sections without such a view separately.
TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), style_(style),
      headerHeight_(style == TableViewStyle::Plain ? 22 : 38),
      footerHeight_(style == TableViewStyle::Plain ? 22 : 38) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244) : Color::white());
    setAlwaysBounceVertical(true);
}

// The table must already be owned by a shared_ptr, since shared_from_this is used for the swipe
// target. A later call finds the recognizer in place and adds no second one. Changing the source
// drops all cells, header views and selection through reloadData.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> d) {
    dataSource_ = std::move(d);
    // Swipe-to-delete, for rows the data source lets the user delete.
    if (std::none_of(gestureRecognizers().begin(), gestureRecognizers().end(),
                     [](const auto& g) { return dynamic_cast<SwipeGestureRecognizer*>(g.get()); })) {
        auto swipe = std::make_shared<SwipeGestureRecognizer>();
        swipe->setDirection(SwipeGestureRecognizerDirectionLeft);
        // The target is weak because the table owns the recognizer; a strong reference would keep
        // the table alive forever.
        swipe->addTarget(std::weak_ptr<TableView>(std::static_pointer_cast<TableView>(shared_from_this())),
                         &TableView::handleSwipe);
        addGestureRecognizer(swipe);
    }
    reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    tableDelegate_ = d;
    // The scroll view keeps its own reference to the same object under the base type, so scroll
    // callbacks and row callbacks reach one delegate. An expired pointer locks to null and leaves
    // both without a delegate.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
    invalidate();
}

// The height of this view is where the first section starts, so the geometry is measured again. It
// is read from the view's frame: size the view before passing it, as a later height change takes
// effect only at the next measurement.
void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (tableHeader_) tableHeader_->removeFromSuperview();
    tableHeader_ = std::move(v);
    if (tableHeader_) addSubview(tableHeader_);
    invalidate();
}

// The view's height is added to the content below the last section, and layoutSubviews pins it to
// the end of the content.
void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (tableFooter_) tableFooter_->removeFromSuperview();
    tableFooter_ = std::move(v);
    if (tableFooter_) addSubview(tableFooter_);
    invalidate();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // Index 0 keeps it behind the cells. layoutSubviews counts on this and starts the cells at
    // index 1 when a background view is set. It adds nothing to the content height, so the
    // geometry stays valid.
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

// Only cells on screen are told here; makeCell gives the current mode to those that appear later.
// An open delete button is forgotten, so the next tap counts as a normal one.
void TableView::setEditingAnimated(bool editing, bool animated) {
    editing_ = editing;
    deleting_.reset();
    for (auto& v : visible_) v.cell->setEditingAnimated(editing, animated);
    setNeedsLayout();
}

// ---- cells ----

void TableView::registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier) {
    factories_[identifier] = std::move(factory);
}

// Returns null when the pool has nothing for the identifier, leaving the caller to make a cell.
// The most recently returned cell is handed out first, after prepareForReuse has run on it.
TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusePool_.find(identifier);
    if (it == reusePool_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Falls back to the registered factory when the pool is empty, so unlike the plain version it
// throws for an unregistered identifier. The index path plays no part in the choice.
TableViewCellPtr TableView::dequeueReusableCellWithIdentifierForIndexPath(const std::string& identifier,
                                                                        const IndexPath&) {
    if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
    auto it = factories_.find(identifier);
    if (it == factories_.end())
        throw Exception(kInconsistency, "unable to dequeue a cell with identifier " + identifier +
                                           " - register a class for the identifier");
    return it->second(identifier);
}

// Null means the data source is gone, and layoutSubviews then skips the row. A living data source
// that returns no cell is a programming error and throws.
TableViewCellPtr TableView::makeCell(const IndexPath& p) {
    auto ds = dataSource_.lock();
    if (!ds) return nullptr;
    auto cell = ds->tableViewCellForRowAtIndexPath(*this, p);
    if (!cell) throw Exception(kInconsistency, "the data source returned no cell for row " + p.description());
    created_.note(cell);
    // A pooled cell may have been retired in the other editing mode, so the mode is set on every
    // cell handed out, without animation.
    cell->setEditingAnimated(editing_, false);
    return cell;
}

// Takes the cell off screen and closes its delete button, so it does not come back with the button
// open. A cell without an identifier could not be asked for again and is not pooled.
void TableView::enqueue(const TableViewCellPtr& cell) {
    cell->removeFromSuperview();
    cell->hideDeleteConfirmation();
    if (cell->reuseIdentifier().empty()) return;
    auto& pool = reusePool_[cell->reuseIdentifier()];
    if (pool.size() < PoolLimit) pool.push_back(cell);
}

// The entry in visible_ still owns the cell during the delegate call, so the reference stays valid
// even if enqueue did not pool it.
void TableView::removeAllCells() {
    auto d = tableDelegate_.lock();
    for (auto& v : visible_) {
        enqueue(v.cell);
        if (d) d->tableViewDidEndDisplayingCellForRowAtIndexPath(*this, *v.cell, v.path);
    }
    visible_.clear();
}

// Finds cells on screen only; a row that exists but is scrolled out of view gives null.
TableViewCellPtr TableView::cellForRowAtIndexPath(const IndexPath& p) const {
    for (auto& v : visible_)
        if (v.path == p) return v.cell;
    return nullptr;
}

std::vector<TableViewCellPtr> TableView::visibleCells() const {
    std::vector<TableViewCellPtr> out;
    for (auto& v : visible_) out.push_back(v.cell);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> out;
    for (auto& v : visible_) out.push_back(v.path);
    // visible_ is not kept in row order at all times, because layoutSubviews appends new cells and
    // sorts afterwards.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (auto& v : visible_)
        if (v.cell.get() == &cell) return v.path;
    return std::nullopt;
}

// Looks only in the cache and does not make a view; null also covers a section that has not been
// measured yet.
std::shared_ptr<View> TableView::headerViewForSection(long section) const {
    auto it = headerViews_.find({section, true});
    return it == headerViews_.end() ? nullptr : it->second;
}

// ---- geometry ----

void TableView::invalidate() {
    // Nothing is measured here. The next layout or geometry query does it, so many changes in a
    // row cost one measurement if nothing asks in between.
    geometryValid_ = false;
    setNeedsLayout();
}

long TableView::numberOfSections() const {
    computeGeometry();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) const {
    computeGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[section].rowTop.size());
}

// Makes the view on first request and caches it by section and kind, true being the header. The
// delegate's view wins over the data source's title. A missing view is not cached, so the question
// is asked again at the next measurement.
std::shared_ptr<View> TableView::headerOrFooterView(long section, bool header) {
    auto key = std::make_pair(section, header);
    if (auto it = headerViews_.find(key); it != headerViews_.end()) return it->second;
    std::shared_ptr<View> v;
    auto d = tableDelegate_.lock();
    auto ds = dataSource_.lock();
    if (d) v = header ? d->tableViewViewForHeaderInSection(*this, section) : d->tableViewViewForFooterInSection(*this, section);
    if (!v && ds) {
        auto title = header ? ds->tableViewTitleForHeaderInSection(*this, section)
                            : ds->tableViewTitleForFooterInSection(*this, section);
        if (title) v = std::make_shared<TableViewHeaderFooterView>(*title, style_ == TableViewStyle::Grouped, !header);
    }
    if (v) headerViews_[key] = v;
    return v;
}

// Stacks everything from top to bottom into absolute content coordinates. For a plain table
// without a table header, a titled section with default header height 22 and three rows of 44
// gives row tops 22, 66 and 110 and, without a footer, an end of 154. Const queries call it too,
// so the cached members change behind a const interface.
void TableView::computeGeometry() const {
    if (geometryValid_) return;
    auto* self = const_cast<TableView*>(this);
    // Set before the callbacks below, so a delegate or data source that queries the table while
    // being asked does not start the measurement again. It sees just the sections finished so far.
    geometryValid_ = true;
    sections_.clear();
    auto ds = dataSource_.lock();
    auto d = tableDelegate_.lock();
    double y = tableHeader_ ? tableHeader_->frame().height() : 0;
    // Without a data source there are no sections, which is why the loop can use ds unchecked.
    // Negative counts are taken as zero.
    long n = ds ? std::max(0L, ds->numberOfSectionsInTableView(*self)) : 0;
    bool grouped = style_ == TableViewStyle::Grouped;
    for (long s = 0; s < n; ++s) {
        Section sec;
        sec.top = y;
        // A negative height means the delegate leaves it to the table, zero means no header, and a
        // positive value is used as given.
        double hh = d ? d->tableViewHeightForHeaderInSection(*self, s) : -1;
        if (hh < 0) {
            auto v = self->headerOrFooterView(s, true);
            // A custom view with a height keeps it; a title view takes the default. With no view,
            // a grouped table still leaves a gap, 35 above the first section and 18 above later
            // ones, while a plain table leaves none.
            hh = v ? (v->frame().height() > 0 && !dynamic_cast<TableViewHeaderFooterView*>(v.get()) ? v->frame().height()
                                                                                                  : headerHeight_)
                   : (grouped ? (s == 0 ? 35 : 18) : 0);
        } else if (hh > 0) {
            // The height is known, but the view must still be created here: layoutSubviews places
            // only views it finds in the cache.
            self->headerOrFooterView(s, true);
        }
        sec.headerHeight = hh;
        y += hh;
        long rows = std::max(0L, ds->tableViewNumberOfRowsInSection(*self, s));
        sec.rowTop.reserve(rows);
        sec.rowHeight.reserve(rows);
        for (long r = 0; r < rows; ++r) {
            double h = d ? d->tableViewHeightForRowAtIndexPath(*self, {s, r}) : -1;
            if (h < 0) h = rowHeight_;
            sec.rowTop.push_back(y);
            sec.rowHeight.push_back(h);
            y += h;
        }
        double fh = d ? d->tableViewHeightForFooterInSection(*self, s) : -1;
        if (fh < 0) {
            auto v = self->headerOrFooterView(s, false);
            fh = v ? (v->frame().height() > 0 && !dynamic_cast<TableViewHeaderFooterView*>(v.get()) ? v->frame().height()
                                                                                                  : footerHeight_)
                   : (grouped ? 18 : 0);
        } else if (fh > 0) {
            // As with headers, this call is made for its effect on the cache.
            self->headerOrFooterView(s, false);
        }
        sec.footerHeight = fh;
        y += fh;
        sec.end = y;
        sections_.push_back(std::move(sec));
    }
    contentHeight_ = y + (tableFooter_ ? tableFooter_->frame().height() : 0);
}

// Gives an empty rectangle for a path outside the measured rows, which
// scrollToRowAtIndexPathAtScrollPositionAnimated relies on to ignore such paths.
Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
    computeGeometry();
    if (p.section < 0 || p.section >= static_cast<long>(sections_.size())) return {};
    const auto& s = sections_[p.section];
    if (p.row < 0 || p.row >= static_cast<long>(s.rowTop.size())) return {};
    return {0, s.rowTop[p.row], bounds().width(), s.rowHeight[p.row]};
}

Rect TableView::rectForSection(long section) const {
    computeGeometry();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    const auto& s = sections_[section];
    return {0, s.top, bounds().width(), s.end - s.top};
}

Rect TableView::rectForHeaderInSection(long section) const {
    Rect r = rectForSection(section);
    // The empty check also covers an index out of range, so sections_ is indexed only after
    // rectForSection has accepted the section.
    return r.isEmpty() ? r : Rect{0, r.y(), r.width(), sections_[section].headerHeight};
}

Rect TableView::rectForFooterInSection(long section) const {
    Rect r = rectForSection(section);
    // Measured back from the end of the section, since the footer is the last thing in it.
    return r.isEmpty() ? r : Rect{0, r.maxY() - sections_[section].footerHeight, r.width(), sections_[section].footerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    computeGeometry();
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& sec = sections_[s];
        if (p.y < sec.top || p.y >= sec.end) continue;
        // Finds the first row starting below the point; the one before it is the candidate. With
        // tops 22, 66 and 110, y = 70 stops at 110 and gives row 1. At y = 10 no row starts above
        // the point, so it lies in the header and there is no row.
        auto it = std::upper_bound(sec.rowTop.begin(), sec.rowTop.end(), p.y);
        if (it == sec.rowTop.begin()) return std::nullopt;
        long r = static_cast<long>(it - sec.rowTop.begin()) - 1;
        // A point past the last row's bottom is in the footer and matches no row.
        if (p.y < sec.rowTop[r] + sec.rowHeight[r]) return IndexPath{s, r};
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- layout ----

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    Rect b = bounds();
    // The delegate may give heights that depend on the width, so a new width makes all cached
    // heights stale.
    if (b.width() != laidOutWidth_) {
        laidOutWidth_ = b.width();
        geometryValid_ = false;
    }
    computeGeometry();
    Size content{b.width(), contentHeight_};
    if (!(contentSize() == content)) setContentSize(content);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (tableHeader_) tableHeader_->setFrame({0, 0, b.width(), tableHeader_->frame().height()});
    if (tableFooter_) tableFooter_->setFrame({0, contentHeight_ - tableFooter_->frame().height(), b.width(),
                                              tableFooter_->frame().height()});

    // The rows that show now.
    double top = b.y(), bottom = b.maxY();
    // Filled in ascending path order, which the binary search over it below needs.
    std::vector<IndexPath> wanted;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& sec = sections_[s];
        if (sec.end <= top || sec.top >= bottom) continue;
        // Starts at the row that crosses the top edge rather than at the first row, so a long
        // section is not walked from its beginning. A row that ends exactly at the top edge is
        // left out.
        auto first = std::upper_bound(sec.rowTop.begin(), sec.rowTop.end(), top);
        long r = first == sec.rowTop.begin() ? 0 : static_cast<long>(first - sec.rowTop.begin()) - 1;
        for (; r < static_cast<long>(sec.rowTop.size()) && sec.rowTop[r] < bottom; ++r)
            if (sec.rowTop[r] + sec.rowHeight[r] > top) wanted.push_back({s, r});
    }
    auto d = tableDelegate_.lock();
    // Cells that scrolled away go back to the pool before new ones are asked for.
    std::vector<Visible> kept;
    for (auto& v : visible_) {
        // A cell is kept by its path alone, so code that inserts or removes rows must move the
        // paths in visible_ before the next layout.
        if (std::binary_search(wanted.begin(), wanted.end(), v.path)) {
            kept.push_back(v);
        } else {
            enqueue(v.cell);
            if (d) d->tableViewDidEndDisplayingCellForRowAtIndexPath(*this, *v.cell, v.path);
        }
    }
    visible_ = std::move(kept);
    bool lineSeparators = separatorStyle_ != TableViewCellSeparatorStyle::None;
    bool added = false;
    for (auto& p : wanted) {
        TableViewCellPtr cell = cellForRowAtIndexPath(p);
        bool fresh = !cell;
        if (fresh) {
            cell = makeCell(p);
            // The data source can be released after the geometry was measured, so rows may be
            // wanted with nobody left to supply them.
            if (!cell) continue;
            visible_.push_back({p, cell});
        }
        Rect r = rectForRowAtIndexPath(p);
        // A layout can run inside an animation block; without this a reused cell would slide in
        // from the place of its former row.
        ViewAnimation::performWithoutAnimation([&] { cell->setFrame(r); });
        // Applied on every pass because a reused cell may carry the state of another row;
        // selected_ is the authority, also for rows selected while out of view.
        cell->setSelected(selected_.count(p) > 0);
        std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
        // Set again on each pass so the captured path follows rows that have moved. The weak
        // pointer avoids a cycle, as the table holds the cell and the cell holds this closure.
        cell->onEditingControl = [weak, p] {
            if (auto t = weak.lock()) t->userSwipeToDeleteRowAtIndexPath(p);
        };
        // The separator line at the foot of the row.
        std::shared_ptr<Layer> line;
        // The line stays on the cell when it is reused, so it is looked up by name first;
        // otherwise each reuse would add another.
        for (auto& l : cell->layer()->sublayers())
            if (l->name() == "separator") line = l;
        if (!line) {
            line = Layer::layer();
            line->setName("separator");
            cell->layer()->addSublayer(line);
        }
        // In a grouped table the last row's line runs the full width and closes the group.
        bool last = p.row + 1 == static_cast<long>(sections_[p.section].rowTop.size());
        double inset = (style_ == TableViewStyle::Grouped && last) ? 0 : separatorInset_.left;
        line->setFrame({inset, r.height() - 0.5, r.width() - inset, 0.5});
        line->setBackgroundColor(separatorColor_);
        line->setHidden(!lineSeparators);
        if (fresh) {
            if (cell->superview().get() != this) insertSubviewAtIndex(cell, backgroundView_ ? 1 : 0);
            added = true;
            // Sent only when a cell has just been fetched for the row, not on later passes that
            // merely reposition it.
            if (d) d->tableViewWillDisplayCellForRowAtIndexPath(*this, *cell, p);
        }
    }
    if (added) {
        // Cells keep the rows' order among the subviews (outlines read top to bottom).
        std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) { return a.path < b.path; });
        // Inserting at successive indexes puts the cells into sorted order directly above the
        // background view.
        std::size_t base = backgroundView_ ? 1 : 0;
        for (std::size_t i = 0; i < visible_.size(); ++i) insertSubviewAtIndex(visible_[i].cell, base + i);
    }

    // Section headers and footers; plain headers stay at the top while their section shows.
    double visibleTop = b.y() + contentInset().top;
    for (auto& [key, view] : headerViews_) {
        auto [s, isHeader] = key;
        // The cache can hold views for sections that no longer exist after the section count has
        // shrunk.
        if (s >= static_cast<long>(sections_.size())) {
            view->removeFromSuperview();
            continue;
        }
        const auto& sec = sections_[s];
        double h = isHeader ? sec.headerHeight : sec.footerHeight;
        // A plain header follows the visible top but stops where its section runs out. For a
        // section from 0 to 154 with a header of 22 and no footer, a visible top of 70 puts it at
        // 70, and one of 140 holds it at 132, so the next section pushes it away. The inner
        // maximum keeps the clamp's upper limit from falling below its lower one.
        double y = isHeader ? sec.top : sec.end - sec.footerHeight;
        if (isHeader && style_ == TableViewStyle::Plain)
            y = std::clamp(visibleTop, sec.top, std::max(sec.top, sec.end - sec.footerHeight - h));
        Rect r{0, y, b.width(), h};
        if (h <= 0 || !r.intersects(b)) {
            if (view->superview()) view->removeFromSuperview();
            continue;
        }
        ViewAnimation::performWithoutAnimation([&r, target = view] { target->setFrame(r); });
        // Cells may have been inserted since the last pass, so the view is brought to the front
        // again to stay above the rows it overlaps.
        if (view->superview().get() != this) addSubview(view);
        else bringSubviewToFront(view);
    }
}

// ---- changes ----

void TableView::reloadData() {
    // Cells go first, while their paths still describe the old rows the delegate is told about.
    // New ones are fetched at the next layout, not here.
    removeAllCells();
    for (auto& [_, v] : headerViews_) v->removeFromSuperview();
    headerViews_.clear();
    selected_.clear();
    deleting_.reset();
    invalidate();
}

// The cached header and footer go as well, so the delegate or data source is asked for them again.
// The selection is kept, and the animation argument has no effect.
void TableView::reloadSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation) {
    auto d = tableDelegate_.lock();
    std::vector<Visible> kept;
    for (auto& v : visible_) {
        if (sections.count(v.path.section)) {
            enqueue(v.cell);
            if (d) d->tableViewDidEndDisplayingCellForRowAtIndexPath(*this, *v.cell, v.path);
        } else {
            kept.push_back(v);
        }
    }
    visible_ = std::move(kept);
    for (long s : sections)
        for (bool h : {true, false})
            if (auto it = headerViews_.find({s, h}); it != headerViews_.end()) {
                it->second->removeFromSuperview();
                headerViews_.erase(it);
            }
    invalidate();
}

// Dropping the cell is enough: the next layout finds the row without one and asks the data source
// again. Headers and selection are untouched.
void TableView::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    auto d = tableDelegate_.lock();
    std::vector<Visible> kept;
    for (auto& v : visible_) {
        if (std::find(paths.begin(), paths.end(), v.path) != paths.end()) {
            enqueue(v.cell);
            if (d) d->tableViewDidEndDisplayingCellForRowAtIndexPath(*this, *v.cell, v.path);
        } else {
            kept.push_back(v);
        }
    }
    visible_ = std::move(kept);
    invalidate();
}

// Reads the cache without calling computeGeometry on purpose. The data source already holds the
// new data at this point, and measuring again would lose the old counts needed for the comparison.
std::vector<long> TableView::currentCounts() const {
    std::vector<long> counts;
    for (auto& s : sections_) counts.push_back(static_cast<long>(s.rowTop.size()));
    return counts;
}

void TableView::checkCounts(const std::map<long, long>& delta, long sectionDelta) {
    if (!geometryValid_) return;  // never laid out: nothing to compare with
    checkCountsAgainst(currentCounts(), delta, sectionDelta);
}

// With 3 rows before and one inserted, the data source must now report 4; other numbers throw. The
// check catches callers that report a change without changing their data, or the reverse.
void TableView::checkCountsAgainst(const std::vector<long>& before, const std::map<long, long>& delta,
                                   long sectionDelta) {
    auto ds = dataSource_.lock();
    if (!ds) return;
    long sectionsNow = std::max(0L, ds->numberOfSectionsInTableView(*this));
    if (sectionsNow != static_cast<long>(before.size()) + sectionDelta)
        throw Exception(kInconsistency, fmt::format("invalid number of sections: {} after the update, {} before, {:+} changed",
                                                   sectionsNow, before.size(), sectionDelta));
    // Once sections have come or gone, the old section numbers no longer match the new ones, so
    // row counts are not compared.
    if (sectionDelta != 0) return;
    for (auto& [s, dlt] : delta) {
        if (s < 0 || s >= static_cast<long>(before.size()))
            throw Exception(kInconsistency, fmt::format("section {} does not exist", s));
        long now = ds->tableViewNumberOfRowsInSection(*this, s);
        if (now != before[s] + dlt)
            throw Exception(kInconsistency,
                            fmt::format("invalid number of rows in section {}: {} after the update, {} before, {:+} changed",
                                        s, now, before[s], dlt));
    }
}

void TableView::insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    std::map<long, long> delta;
    for (auto& p : paths) ++delta[p.section];
    if (updateDepth_ > 0) {
        // Inside a batch the deltas are only summed up; endUpdates checks the net result, so an
        // insert and a delete in the same section may cancel out.
        for (auto& [s, n] : delta) pendingDelta_[s] += n;
    } else {
        checkCounts(delta, 0);
    }
    // Visible rows at or after an inserted one move down one place (lowest first).
    std::vector<IndexPath> sorted = paths;
    // Paths name places after the insertion, so they are applied in ascending order. Inserting
    // rows 1 and 2 moves old rows 1 and 2 first to 2 and 3, then to 3 and 4.
    std::sort(sorted.begin(), sorted.end());
    for (auto& p : sorted) {
        for (auto& v : visible_)
            if (v.path.section == p.section && v.path.row >= p.row) ++v.path.row;
        // Elements of a set cannot be changed in place, so the shifted selection is built anew.
        std::set<IndexPath> moved;
        for (auto sp : selected_) {
            if (sp.section == p.section && sp.row >= p.row) ++sp.row;
            moved.insert(sp);
        }
        selected_ = std::move(moved);
    }
    invalidate();
    if (animation != TableViewRowAnimation::None && updateDepth_ == 0) {
        // The new cells must exist before they can fade in. In a batch that would lay out
        // half-finished changes, so rows inserted there appear without a fade.
        layoutIfNeeded();
        for (auto& p : paths)
            if (auto cell = cellForRowAtIndexPath(p)) {
                ViewAnimation::performWithoutAnimation([&] { cell->setAlpha(0); });
                View::animateWithDurationAnimations(0.3, [&] { cell->setAlpha(1); });
            }
    }
}

void TableView::deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    std::map<long, long> delta;
    for (auto& p : paths) --delta[p.section];
    if (updateDepth_ > 0) {
        for (auto& [s, n] : delta) pendingDelta_[s] += n;
    } else {
        checkCounts(delta, 0);
    }
    auto d = tableDelegate_.lock();
    std::vector<IndexPath> sorted = paths;
    // Paths name places before the deletion. Deleting rows 1 and 3 of five first moves row 4 to 3,
    // then rows 2 and 3 to 1 and 2.
    std::sort(sorted.rbegin(), sorted.rend());  // highest first, so lower paths stay valid
    for (auto& p : sorted) {
        std::vector<Visible> kept;
        for (auto& v : visible_) {
            if (v.path == p) {
                enqueue(v.cell);
                if (d) d->tableViewDidEndDisplayingCellForRowAtIndexPath(*this, *v.cell, v.path);
                continue;
            }
            if (v.path.section == p.section && v.path.row > p.row) --v.path.row;
            kept.push_back(v);
        }
        visible_ = std::move(kept);
        std::set<IndexPath> moved;
        for (auto sp : selected_) {
            if (sp == p) continue;
            if (sp.section == p.section && sp.row > p.row) --sp.row;
            moved.insert(sp);
        }
        selected_ = std::move(moved);
    }
    // The remembered path may now belong to another row or to none.
    deleting_.reset();
    invalidate();
}

void TableView::insertSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation) {
    if (updateDepth_ > 0) pendingSectionDelta_ += static_cast<long>(sections.size());
    else checkCounts({}, static_cast<long>(sections.size()));
    // Sections are not shifted one by one; the whole table is reloaded, which also clears the
    // selection.
    reloadData();
}

void TableView::deleteSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation) {
    if (updateDepth_ > 0) pendingSectionDelta_ -= static_cast<long>(sections.size());
    else checkCounts({}, -static_cast<long>(sections.size()));
    reloadData();
}

void TableView::beginUpdates() {
    // Only the outermost call takes the snapshot, so nested batches are checked together against
    // the counts from before the first.
    if (updateDepth_++ == 0) {
        pendingDelta_.clear();
        pendingSectionDelta_ = 0;
        // When the geometry is stale, the counts saved below cannot be trusted for comparison, and
        // endUpdates skips the check.
        hadCountsBeforeUpdate_ = geometryValid_;
        countsBeforeUpdate_ = currentCounts();
    }
}

void TableView::endUpdates() {
    // An inner call merely lowers the depth, and a call without a matching beginUpdates does
    // nothing.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    auto delta = std::move(pendingDelta_);
    long sections = pendingSectionDelta_;
    // The pending state is cleared before the check, which can throw, so no old deltas remain
    // behind.
    pendingDelta_.clear();
    pendingSectionDelta_ = 0;
    if (hadCountsBeforeUpdate_) checkCountsAgainst(countsBeforeUpdate_, delta, sections);
    invalidate();
    layoutIfNeeded();
}

// ---- selection ----

void TableView::selectRowAtIndexPathAnimatedScrollPosition(const std::optional<IndexPath>& p, bool animated,
                                                           TableViewScrollPosition position) {
    if (!p) {
        // Works on a copy because each deselection erases from selected_. Passing no path clears
        // the whole selection.
        for (auto sp : std::set<IndexPath>(selected_)) deselectRowAtIndexPathAnimated(sp, animated);
        return;
    }
    // Unlike a tap, selecting from code asks the delegate nothing and sends it no select or
    // deselect messages from here.
    if (!allowsMultiple_) {
        for (auto& v : visible_) v.cell->setSelected(false);
        selected_.clear();
    }
    selected_.insert(*p);
    if (auto cell = cellForRowAtIndexPath(*p)) cell->setSelectedAnimated(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPathAtScrollPositionAnimated(*p, position, animated);
}

void TableView::deselectRowAtIndexPathAnimated(const IndexPath& p, bool animated) {
    selected_.erase(p);
    if (auto cell = cellForRowAtIndexPath(p)) cell->setSelectedAnimated(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // With several rows selected this is the first in path order, not the latest one chosen.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void TableView::userSelectRowAtIndexPath(const IndexPath& path) {
    // A delegate callback may release the last outside reference to the table; this one keeps it
    // alive until the method returns.
    auto keep = shared_from_this();
    if (deleting_) {
        // A tap while a delete button shows only puts the row back.
        if (auto cell = cellForRowAtIndexPath(*deleting_)) cell->hideDeleteConfirmation();
        deleting_.reset();
        return;
    }
    if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return;
    auto d = tableDelegate_.lock();
    if (allowsMultiple_ && selected_.count(path)) {
        // The delegate can refuse by returning nothing, or name another row, which is then used
        // instead.
        std::optional<IndexPath> p = d ? d->tableViewWillDeselectRowAtIndexPath(*this, path) : path;
        if (!p) return;
        deselectRowAtIndexPathAnimated(*p, false);
        if (d) d->tableViewDidDeselectRowAtIndexPath(*this, *p);
        return;
    }
    std::optional<IndexPath> p = d ? d->tableViewWillSelectRowAtIndexPath(*this, path) : path;
    if (!p) return;
    if (!allowsMultiple_) {
        // Old rows are deselected and reported before the new one is selected. A second tap on the
        // selected row passes over this step but still reports a selection. The copy is needed
        // because deselection erases from the set.
        for (auto old : std::set<IndexPath>(selected_)) {
            if (old == *p) continue;
            deselectRowAtIndexPathAnimated(old, false);
            if (d) d->tableViewDidDeselectRowAtIndexPath(*this, old);
        }
    }
    selected_.insert(*p);
    if (auto cell = cellForRowAtIndexPath(*p)) cell->setSelected(true);
    if (d) d->tableViewDidSelectRowAtIndexPath(*this, *p);
}

// Reached by a swipe and by a cell's editing control. It only shows the delete button; nothing is
// deleted until that is pressed. Without a delegate, a row the data source lets the user edit is
// treated as deletable.
void TableView::userSwipeToDeleteRowAtIndexPath(const IndexPath& p) {
    auto ds = dataSource_.lock();
    auto d = tableDelegate_.lock();
    if (!ds || !ds->tableViewCanEditRowAtIndexPath(*this, p)) return;
    if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, p) != TableViewCellEditingStyle::Delete) return;
    auto cell = cellForRowAtIndexPath(p);
    if (!cell) return;
    // At most one row has its button open, so the previous one is closed first.
    if (deleting_ && *deleting_ != p)
        if (auto other = cellForRowAtIndexPath(*deleting_)) other->hideDeleteConfirmation();
    deleting_ = p;
    std::string title = d ? d->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, p) : "删除";
    std::weak_ptr<TableView> weak = std::static_pointer_cast<TableView>(shared_from_this());
    std::weak_ptr<TableViewCell> weakCell = cell;
    cell->showDeleteConfirmation(title, [weak, weakCell] {
        auto t = weak.lock();
        auto c = weakCell.lock();
        if (!t || !c) return;
        // The path is looked up when the button is pressed, because rows may have moved since it
        // appeared. If the cell no longer shows a row, nothing is committed.
        auto path = t->indexPathForCell(*c);
        // Forgotten before the data source is called, so the next tap is not used up on closing a
        // button.
        t->deleting_.reset();
        if (!path) return;
        if (auto ds2 = t->dataSource_.lock())
            ds2->tableViewCommitEditingStyleForRowAtIndexPath(*t, TableViewCellEditingStyle::Delete, *path);
    });
}

void TableView::handleSwipe(GestureRecognizer& g) {
    // Acts once, when the swipe is complete, and ignores the other states.
    if (g.state() != GestureRecognizerState::Ended) return;
    if (auto p = indexPathForRowAtPoint(g.locationInView(this))) userSwipeToDeleteRowAtIndexPath(*p);
}

void TableView::scrollToRowAtIndexPathAtScrollPositionAnimated(const IndexPath& p, TableViewScrollPosition position,
                                                               bool animated) {
    Rect r = rectForRowAtIndexPath(p);
    if (r.isEmpty()) return;
    Rect b = bounds();
    EdgeInsets in = contentInset();
    // The insets hide part of the bounds. With height 500 and a top inset of 64, 436 remain;
    // scrolling a row that ends at 600 to the bottom gives an offset of 600 - 64 - 436 = 100.
    double visibleHeight = b.height() - in.top - in.bottom;
    double y = b.y();
    switch (position) {
        case TableViewScrollPosition::Top: y = r.y() - in.top; break;
        case TableViewScrollPosition::Middle: y = r.midY() - in.top - visibleHeight / 2; break;
        case TableViewScrollPosition::Bottom: y = r.maxY() - in.top - visibleHeight; break;
        case TableViewScrollPosition::None:
            // Moves as little as possible: a row already fully in view leaves the offset
            // unchanged.
            if (r.y() < b.y() + in.top) y = r.y() - in.top;
            else if (r.maxY() > b.y() + in.top + visibleHeight) y = r.maxY() - in.top - visibleHeight;
            break;
    }
    computeGeometry();
    // Layout may not have run since the last change, so the content size is brought up to date
    // before the offset limits are read.
    if (!(contentSize() == Size{b.width(), contentHeight_})) setContentSize({b.width(), contentHeight_});
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffsetAnimated({b.x(), y}, animated);
}

// ---- touches ----

void TableView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    touchPath_.reset();
    if (touches.empty()) return;
    auto p = indexPathForRowAtPoint(touches.front()->locationInView(this));
    auto d = tableDelegate_.lock();
    // A row the delegate will not highlight is not remembered either, so releasing the touch does
    // not select it.
    if (p && allowsSelection_ && (!d || d->tableViewShouldHighlightRowAtIndexPath(*this, *p))) {
        touchPath_ = p;
        if (auto cell = cellForRowAtIndexPath(*p)) cell->setHighlighted(true);
    }
    ScrollView::touchesBeganWithEvent(touches, event);
}

void TableView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    auto path = touchPath_;
    // Cleared before any selection callbacks run, so they find no touch in progress.
    touchPath_.reset();
    if (path)
        if (auto cell = cellForRowAtIndexPath(*path)) cell->setHighlighted(false);
    if (path && !touches.empty()) {
        auto now = indexPathForRowAtPoint(touches.front()->locationInView(this));
        // The finger must lift over the row where it came down; sliding to another row selects
        // neither.
        if (now == path) userSelectRowAtIndexPath(*path);
    } else if (deleting_) {
        // The empty path is not used as a row: with a delete button open, userSelectRowAtIndexPath
        // closes it and returns before looking at its argument.
        userSelectRowAtIndexPath({});
    }
    ScrollView::touchesEndedWithEvent(touches, event);
}

// Removes the highlight without selecting, for touches that are taken away before they end.
void TableView::touchesCancelledWithEvent(const TouchSet& touches, const Event& event) {
    if (touchPath_)
        if (auto cell = cellForRowAtIndexPath(*touchPath_)) cell->setHighlighted(false);
    touchPath_.reset();
    ScrollView::touchesCancelledWithEvent(touches, event);
}

// Puts section and row totals ahead of the scroll view's own state, measuring first if the
// geometry is stale.
std::string TableView::outlineState() const {
    computeGeometry();
    long rows = 0;
    for (auto& s : sections_) rows += static_cast<long>(s.rowTop.size());
    return fmt::format("{} sections {} rows {}", sections_.size(), rows, ScrollView::outlineState());
}

}  // namespace platform

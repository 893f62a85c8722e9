/*
 * Declares a scrolling table together with the two interfaces it consults: one supplies row
 * counts, cells and edits, the other supplies heights, header views and decisions about selection.
 * The table holds both weakly, so their owner must keep them alive. Setters that affect row
 * positions call invalidate(), while purely visual ones only ask for a new layout. Section
 * positions sit in a mutable cache, which lets const geometry queries refill it. Cells on screen
 * are listed with their paths, and idle ones wait in a pool keyed by reuse identifier. Between
 * beginUpdates() and endUpdates(), row and section changes are tracked as deltas against earlier
 * counts.
 */
#pragma once
// A table of sections and rows (plain or grouped): it asks its data source
// only for the cells that show, reuses cells that scroll away by identifier,
// keeps plain-style section headers at the top while their section shows,
// reloads all, sections or rows, inserts and deletes with a consistency check,
// selects, and deletes with a swipe or in editing mode.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CreationCounter.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// Only the row count and the cell are pure virtual. The other methods have defaults, so a plain
// one-section list needs just those two overrides.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView&) { return 1; }
    virtual long tableViewNumberOfRowsInSection(TableView&, long section) = 0;
    virtual TableViewCellPtr tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) = 0;
    // An empty optional means no title at all, which callers can tell apart from a title that is
    // an empty string.
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, long) { return std::nullopt; }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(TableView&, long) { return std::nullopt; }
    // Without an override one flag answers for every row, and it starts as false. An override can
    // decide row by row and then ignores the flag unless it reads it.
    virtual bool tableViewCanEditRowAtIndexPath(TableView&, const IndexPath&) { return canEditByDefault; }
    // The default does nothing, so a source that permits editing must override this and remove or
    // add the row in its own data.
    virtual void tableViewCommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    // Whether rows are editable unless the data source says per row: only data
    // sources that commit edits allow them.
    bool canEditByDefault = false;
};

// Extends the scroll view's delegate so that one object can serve both roles. Every method added
// here has a default, so a delegate overrides only what it wants to change.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Negative: the table's own rowHeight, sectionHeaderHeight, sectionFooterHeight.
    virtual double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) { return -1; }
    virtual double tableViewHeightForHeaderInSection(TableView&, long) { return -1; }
    virtual double tableViewHeightForFooterInSection(TableView&, long) { return -1; }
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, long) { return nullptr; }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView&, long) { return nullptr; }
    // Nothing refuses the selection; another path selects that row instead.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& p) { return p; }
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView&, const IndexPath& p) { return p; }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual bool tableViewShouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
    virtual void tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void tableViewDidEndDisplayingCellForRowAtIndexPath(TableView&, TableViewCell&, const IndexPath&) {}
    // Tells which kind of edit a row offers, not whether it may be edited; that question goes to
    // the data source's tableViewCanEditRowAtIndexPath().
    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView&, const IndexPath&) {
        return TableViewCellEditingStyle::Delete;
    }
    // The default title is the Chinese word for "delete". Override it for other languages; the
    // cell's button widens to fit a longer title.
    virtual std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) {
        return "删除";
    }
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}
};

class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    const char* className() const override { return "TableView"; }
    // There is no public setter: callers choose the style once, in the constructor.
    TableViewStyle style() const { return style_; }

    std::weak_ptr<TableViewDataSource> dataSource() const { return dataSource_; }
    // The weak pointer avoids an ownership cycle when the data source itself owns the table. A
    // source that nobody else holds is destroyed, and the table is then left without one.
    void setDataSource(std::weak_ptr<TableViewDataSource> d);
    std::weak_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_; }
    // The delegate is also the scroll view's.
    void setDelegate(std::weak_ptr<TableViewDelegate> d);

    double rowHeight() const { return rowHeight_; }
    // The comma runs the assignment first and invalidate() second. Row, header and footer heights
    // shift everything below them, so a new layout alone would not be enough.
    void setRowHeight(double h) { rowHeight_ = h, invalidate(); }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double h) { headerHeight_ = h, invalidate(); }
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double h) { footerHeight_ = h, invalidate(); }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    // Only stores the estimate; unlike setRowHeight() it neither invalidates the geometry nor
    // requests a layout.
    void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
    std::shared_ptr<View> tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    std::shared_ptr<View> tableFooterView() const { return tableFooter_; }
    void setTableFooterView(std::shared_ptr<View> v);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    // Separators take no part in row positions, so this and the next two separator setters request
    // a layout and leave the geometry valid.
    void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s, setNeedsLayout(); }
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c) { separatorColor_ = c, setNeedsLayout(); }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e) { separatorInset_ = e, setNeedsLayout(); }
    bool allowsSelection() const { return allowsSelection_; }
    // Only stores the flag: rows already selected stay in selected_ when it is turned off.
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool a) { allowsMultiple_ = a; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool a) { allowsSelectionDuringEditing_ = a; }
    bool isEditing() const { return editing_; }
    void setEditing(bool e) { setEditingAnimated(e, false); }
    void setEditingAnimated(bool editing, bool animated);

    // ---- cells ----
    using CellFactory = std::function<TableViewCellPtr(const std::string& reuseIdentifier)>;
    // The factory receives the identifier because a cell takes its own only in its constructor. A
    // factory that does not pass it on makes cells whose reuseIdentifier() differs from the
    // registered one.
    void registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier);
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);
    // With a registered class: never nothing.
    TableViewCellPtr dequeueReusableCellWithIdentifierForIndexPath(const std::string& identifier, const IndexPath& p);
    // As a const method it can't call makeCell(), which is not const; it looks up a cell and
    // doesn't produce one.
    TableViewCellPtr cellForRowAtIndexPath(const IndexPath& p) const;
    std::vector<TableViewCellPtr> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point p) const;
    std::shared_ptr<View> headerViewForSection(long section) const;

    // ---- geometry ----
    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;
    Rect rectForRowAtIndexPath(const IndexPath& p) const;
    Rect rectForSection(long section) const;
    Rect rectForHeaderInSection(long section) const;
    Rect rectForFooterInSection(long section) const;

    // ---- changes ----
    void reloadData();
    // Sections arrive as a set, so duplicates collapse and the order is ascending. The row methods
    // take vectors, which keep both the caller's order and any duplicates.
    void reloadSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation animation);
    void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    // The data source must already count the new rows (or no longer count the
    // deleted ones); otherwise the exception "NSInternalInconsistencyException".
    void insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void insertSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation animation);
    void deleteSectionsWithRowAnimation(const std::set<long>& sections, TableViewRowAnimation animation);
    // Each call needs a matching endUpdates(). The data source is expected to have the final
    // counts by the time the changes are checked.
    void beginUpdates();
    void endUpdates();

    // ---- selection and scrolling ----
    void selectRowAtIndexPathAnimatedScrollPosition(const std::optional<IndexPath>& p, bool animated,
                                                    TableViewScrollPosition position);
    void deselectRowAtIndexPathAnimated(const IndexPath& p, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    void scrollToRowAtIndexPathAtScrollPositionAnimated(const IndexPath& p, TableViewScrollPosition position,
                                                        bool animated);
    // As a finger lifting on the row: will-select, select, did-select.
    void userSelectRowAtIndexPath(const IndexPath& p);
    // Swipe-to-delete on a row (shows the confirmation button).
    void userSwipeToDeleteRowAtIndexPath(const IndexPath& p);

    // How many distinct cell objects the data source has handed out.
    std::size_t cellsCreated() const { return created_.count(); }

    void layoutSubviews() override;
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;
    std::string outlineState() const override;

private:
    // Computed geometry of one section. The two vectors run in parallel, indexed by row, so they
    // must grow and shrink together.
    struct Section {
        double top = 0, headerHeight = 0, footerHeight = 0;
        std::vector<double> rowTop, rowHeight;
        double end = 0;
    };
    // Joins a cell to its row. A cell doesn't know its own path, so finding the path for a cell
    // means searching these pairs.
    struct Visible {
        IndexPath path;
        TableViewCellPtr cell;
    };
    void invalidate();
    void computeGeometry() const;
    // The map goes from section index to net row change. For example, inserting two rows into
    // section 0 that held five requires the data source to report seven now.
    void checkCounts(const std::map<long, long>& expectedDelta, long sectionDelta);
    // Takes the earlier counts as an argument, so a batch can be compared with the snapshot taken
    // before its first change.
    void checkCountsAgainst(const std::vector<long>& before, const std::map<long, long>& delta, long sectionDelta);
    std::vector<long> currentCounts() const;
    TableViewCellPtr makeCell(const IndexPath& p);
    void enqueue(const TableViewCellPtr& cell);
    void removeAllCells();
    // The flag picks header (true) or footer (false), the same pairing that keys headerViews_.
    std::shared_ptr<View> headerOrFooterView(long section, bool header);
    void handleSwipe(GestureRecognizer& g);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    // The header and footer heights have no initial value here, so the constructor must set both
    // before anything reads them.
    double rowHeight_ = 44, headerHeight_, footerHeight_, estimatedRowHeight_ = 0;
    std::shared_ptr<View> tableHeader_, tableFooter_, backgroundView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    // The 15 equals the margin at which TableViewCell starts its unindented content, so the line
    // begins level with the text. Change both together.
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true, allowsMultiple_ = false, allowsSelectionDuringEditing_ = false, editing_ = false;

    // Mutable, like the three fields below, because computeGeometry() is const and writes them on
    // behalf of const queries. False at first: nothing has been measured yet.
    mutable bool geometryValid_ = false;
    mutable std::vector<Section> sections_;
    mutable double contentHeight_ = 0;
    // Starts at -1, which no real width equals, so a first comparison with the actual width finds
    // a difference.
    mutable double laidOutWidth_ = -1;
    std::vector<Visible> visible_;
    // Several idle cells can wait under one identifier, hence a vector for each key.
    std::map<std::string, std::vector<TableViewCellPtr>> reusePool_;
    std::map<std::string, CellFactory> factories_;
    // Selection is kept by path and not in the cells, since a cell loses its selected state in
    // prepareForReuse() and may next show another row.
    std::set<IndexPath> selected_;
    // Keyed by section and by whether the view is the header, so a section's header and footer
    // don't replace each other.
    std::map<std::pair<long, bool>, std::shared_ptr<View>> headerViews_;
    std::vector<std::shared_ptr<View>> separators_;
    CreationCounter created_;
    std::optional<IndexPath> touchPath_;
    std::optional<IndexPath> deleting_;
    // A depth and not a flag, so that begin and end pairs can nest.
    int updateDepth_ = 0;
    std::vector<long> countsBeforeUpdate_;
    // Needed because an empty count vector is ambiguous: it could mean no snapshot, or a snapshot
    // of a table with zero sections.
    bool hadCountsBeforeUpdate_ = false;
    // Net row change by section; signed, so that inserts and deletes in one batch can cancel out.
    std::map<long, long> pendingDelta_;
    long pendingSectionDelta_ = 0;
};

}  // namespace platform

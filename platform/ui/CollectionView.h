/*
 * Joins three parties: a data source that supplies counts and views, a layout that turns the
 * counts into frames, and a delegate that hears of selection and can size things for a flow
 * layout. While it prepares, the flow layout calls back into the view for bounds, content inset,
 * counts and delegate, so the view must answer these before any frame exists. The view shares
 * ownership of its layout but holds the data source and delegate weakly, so someone else must keep
 * those two alive. Selection is recorded here by index path, because cells are reused and forget
 * theirs.
 */
#pragma once
// A collection view: items placed by its layout object, cells and
// supplementary views reused by identifier (registered classes), selection,
// batch changes, and only the items that show are asked for.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CreationCounter.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// The item count and the cell have no default, so the smallest data source implements those two
// and gets a single section.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual long collectionViewNumberOfItemsInSection(CollectionView&, long section) = 0;
    virtual CollectionViewCellPtr collectionViewCellForItemAtIndexPath(CollectionView&, const IndexPath&) = 0;
    // The flow layout places a section's header and its footer both at item 0 of that section, so
    // kind is what tells them apart.
    virtual std::shared_ptr<CollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        CollectionView&, const std::string&, const IndexPath&) {
        return nullptr;
    }
};

// Each call has a default, so a delegate overrides just what it needs: selecting and highlighting
// are allowed, and the notices do nothing. Deriving from ScrollViewDelegate lets one object take
// the scrolling calls too.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual bool collectionViewShouldHighlightItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void collectionViewWillDisplayCellForItemAtIndexPath(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void collectionViewDidEndDisplayingCellForItemAtIndexPath(CollectionView&, CollectionViewCell&,
                                                                      const IndexPath&) {}
};

// The flow layout's questions; negative sizes mean the layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // The flow layout reads these answers while it prepares, so a changed answer has no effect
    // until it prepares again. For sizes it tests the width alone: {-1, 40} keeps itemSize, while
    // {0, 40} is taken as given.
    virtual Size collectionViewLayoutSizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&, const IndexPath&) {
        return {-1, -1};
    }
    // Optional instead of negative for "no answer", because the layout adds whatever insets it
    // gets, zero and negative ones included.
    virtual std::optional<EdgeInsets> collectionViewLayoutInsetForSectionAtIndex(CollectionView&, CollectionViewLayout&,
                                                                                long) {
        return std::nullopt;
    }
    // Zero is an answer and makes the lines touch; a value below zero keeps minimumLineSpacing.
    virtual double collectionViewLayoutMinimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&, long) {
        return -1;
    }
    // A lower bound: a full line widens its gaps when room is left over.
    virtual double collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&,
                                                                               long) {
        return -1;
    }
    // In a vertical flow the header spans the bounds and takes just its height from here: {0, 40}
    // gives a header 40 high, {0, 0} gives no header, and {-1, -1} falls back to
    // headerReferenceSize.
    virtual Size collectionViewLayoutReferenceSizeForHeaderInSection(CollectionView&, CollectionViewLayout&, long) {
        return {-1, -1};
    }
    virtual Size collectionViewLayoutReferenceSizeForFooterInSection(CollectionView&, CollectionViewLayout&, long) {
        return {-1, -1};
    }
};

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
public:
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;
    const char* className() const override { return "CollectionView"; }

    std::shared_ptr<CollectionViewLayout> collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    std::weak_ptr<CollectionViewDataSource> dataSource() const { return dataSource_; }
    // Stores the pointer before reloading, so that the reload sees the new source. It reloads even
    // when the same source is set again.
    void setDataSource(std::weak_ptr<CollectionViewDataSource> d) { dataSource_ = std::move(d), reloadData(); }
    std::weak_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_; }
    // Takes any collection delegate. The flow layout finds out with a dynamic cast whether it also
    // answers the sizing questions, and uses its own values if not.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
    bool allowsSelection() const { return allowsSelection_; }
    // Changes the flag alone; paths already in selected_ stay there.
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool a) { allowsMultiple_ = a; }

    using CellFactory = std::function<CollectionViewCellPtr(const std::string&)>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string&)>;
    void registerClassForCellWithReuseIdentifier(CellFactory factory, const std::string& identifier);
    void registerClassForSupplementaryViewOfKindWithReuseIdentifier(SupplementaryFactory factory,
                                                                     const std::string& kind,
                                                                     const std::string& identifier);
    // Raises "NSInternalInconsistencyException" for an identifier with no class.
    CollectionViewCellPtr dequeueReusableCellWithReuseIdentifierForIndexPath(const std::string& identifier,
                                                                            const IndexPath& p);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
        const std::string& kind, const std::string& identifier, const IndexPath& p);

    // The flow layout calls this and numberOfItemsInSection from prepareLayout, when its
    // attributes are still incomplete, so neither answer may depend on a finished layout.
    long numberOfSections() const;
    long numberOfItemsInSection(long section) const;
    CollectionViewCellPtr cellForItemAtIndexPath(const IndexPath& p) const;
    std::vector<CollectionViewCellPtr> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point p) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& p) const;

    void reloadData();
    void reloadSections(const std::set<long>& sections);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    // The completion is taken by value and can be kept beyond the call; updates is only borrowed
    // from the caller.
    void performBatchUpdatesCompletion(const std::function<void()>& updates, std::function<void(bool)> completion);

    void selectItemAtIndexPathAnimatedScrollPosition(const std::optional<IndexPath>& p, bool animated,
                                                     CollectionViewScrollPosition position);
    void deselectItemAtIndexPathAnimated(const IndexPath& p, bool animated);
    // A copy in IndexPath order, not in the order of selection, with no path twice.
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void scrollToItemAtIndexPathAtScrollPositionAnimated(const IndexPath& p, CollectionViewScrollPosition position,
                                                         bool animated);
    void userSelectItemAtIndexPath(const IndexPath& p);
    std::size_t cellsCreated() const { return created_.count(); }

    void layoutSubviews() override;
    void touchesBeganWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;
    void touchesCancelledWithEvent(const TouchSet& touches, const Event& event) override;

private:
    // Pairs a view with its own copy of the attributes, so the record survives the layout clearing
    // and refilling its list.
    struct Shown {
        CollectionViewLayoutAttributes attributes;
        std::shared_ptr<CollectionReusableView> view;
    };
    void prepare();
    void recycle(const std::shared_ptr<CollectionReusableView>& v, const std::string& key);
    void clearShown();

    // The layout points back at its view with a plain pointer and may be shared with other owners,
    // so that pointer must be null or point to a live view whenever the layout uses it.
    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    bool allowsSelection_ = true, allowsMultiple_ = false;
    std::map<std::string, CellFactory> cellFactories_;
    // With the kind in the key, one identifier can have separate header and footer factories, as
    // in "UICollectionElementKindSectionHeader/title" and
    // "UICollectionElementKindSectionFooter/title".
    std::map<std::string, SupplementaryFactory> supplementaryFactories_;  // kind + "/" + identifier
    // Views are held by their common base type, so taking a cell out as a cell needs a downcast.
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pool_;
    std::vector<Shown> shown_;
    std::set<IndexPath> selected_;
    std::optional<IndexPath> touchPath_;
    CreationCounter created_;
    Size preparedSize_;
};

}  // namespace platform

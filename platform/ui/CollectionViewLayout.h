#pragma once
// Where a collection view's items and supplementary views go. Subclasses
// compute the attributes in prepareLayout; the flow layout lays items in
// lines that wrap, with section insets, spacings and header sizes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform {

class CollectionView;

struct CollectionViewLayoutAttributes {
    enum class Category { Cell, SupplementaryView };
    IndexPath indexPath;
    Category category = Category::Cell;
    std::string representedElementKind;
    Rect frame;
    double zIndex = 0;
    double alpha = 1;
    bool hidden = false;
};

class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;
    CollectionView* collectionView() const { return collectionView_; }
    void setCollectionView(CollectionView* cv) { collectionView_ = cv; }

    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const { return {}; }
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const IndexPath& p) const;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKindAtIndexPath(
        const std::string& kind, const IndexPath& p) const;
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect&) const { return false; }
    // The layout prepares again before the next layout pass.
    void invalidateLayout();
    bool isPrepared() const { return prepared_; }
    void setPrepared(bool p) { prepared_ = p; }

protected:
    // For subclasses that fill these in prepareLayout; the default queries read them.
    std::vector<CollectionViewLayoutAttributes> attributes_;

private:
    CollectionView* collectionView_ = nullptr;
    bool prepared_ = false;
};

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    Size headerReferenceSize;
    Size footerReferenceSize;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const override;

private:
    Size contentSize_;
    Size preparedFor_;
};

}  // namespace platform

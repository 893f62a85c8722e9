/*
 * Answers frame queries from a flat list of attributes, and fills that list for the flow layout.
 * prepareLayout walks the sections once, moving a running position down the scroll past header,
 * insets, lines of items and footer, and reads the view's counts and the delegate's overrides on
 * the way. The queries scan the whole list in order, so their results are only as fresh as the
 * last prepareLayout. Invalidating drops the prepared flag and asks the view for a layout pass.
 */
#include "platform/ui/CollectionViewLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform {

std::vector<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForElementsInRect(const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> out;
    // Matches keep the order in which they were added; for the flow layout that is header, items,
    // footer, section by section.
    for (const auto& a : attributes_)
        if (a.frame.intersects(rect)) out.push_back(a);
    return out;
}

// The category test matters because a header or footer shares the index path {section, 0} with the
// section's first item.
std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& p) const {
    for (const auto& a : attributes_)
        if (a.category == CollectionViewLayoutAttributes::Category::Cell && a.indexPath == p) return a;
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryViewOfKindAtIndexPath(
    const std::string& kind, const IndexPath& p) const {
    for (const auto& a : attributes_)
        if (a.category == CollectionViewLayoutAttributes::Category::SupplementaryView &&
            a.representedElementKind == kind && a.indexPath == p)
            return a;
    return std::nullopt;
}

// Without a view the flag is still cleared, so the layout counts as unprepared when it is attached
// later.
void CollectionViewLayout::invalidateLayout() {
    prepared_ = false;
    if (collectionView_) collectionView_->setNeedsLayout();
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& b) const {
    // Compares sizes only, so a change of the bounds' origin alone keeps the prepared frames.
    return !(b.size == preparedFor_);
}

void CollectionViewFlowLayout::prepareLayout() {
    attributes_.clear();
    CollectionView* cv = collectionView();
    if (!cv) return;
    // Null when the delegate is gone or does not answer the flow questions; the layout's own
    // values then apply. The local pointer keeps the delegate alive for the whole pass.
    auto flow = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(cv->collectionDelegate().lock());
    bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
    Size bounds = cv->bounds().size;
    preparedFor_ = bounds;
    EdgeInsets cvInset = cv->contentInset();
    // Along the lines (across the scrolling) and the running position down the scroll.
    double across = vertical ? bounds.width - cvInset.left - cvInset.right : bounds.height - cvInset.top - cvInset.bottom;
    double pos = 0, maxAcross = across;
    long sections = cv->numberOfSections();
    for (long s = 0; s < sections; ++s) {
        EdgeInsets in = sectionInset;
        if (flow)
            if (auto i = flow->collectionViewLayoutInsetForSectionAtIndex(*cv, *this, s)) in = *i;
        double line = minimumLineSpacing, inter = minimumInteritemSpacing;
        if (flow) {
            double l = flow->collectionViewLayoutMinimumLineSpacingForSectionAtIndex(*cv, *this, s);
            double i = flow->collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(*cv, *this, s);
            if (l >= 0) line = l;
            if (i >= 0) inter = i;
        }
        Size header = headerReferenceSize, footer = footerReferenceSize;
        if (flow) {
            Size h = flow->collectionViewLayoutReferenceSizeForHeaderInSection(*cv, *this, s);
            Size f = flow->collectionViewLayoutReferenceSizeForFooterInSection(*cv, *this, s);
            if (h.width >= 0) header = h;
            if (f.width >= 0) footer = f;
        }
        double headerExtent = vertical ? header.height : header.width;
        // An extent of zero adds no attributes and no space. The header comes before the section
        // inset is added, so it spans the bounds and is not indented with the items.
        if (headerExtent > 0) {
            CollectionViewLayoutAttributes a;
            a.indexPath = {s, 0};
            a.category = CollectionViewLayoutAttributes::Category::SupplementaryView;
            a.representedElementKind = CollectionElementKindSectionHeader;
            a.frame = vertical ? Rect{0, pos, bounds.width, headerExtent} : Rect{pos, 0, headerExtent, bounds.height};
            attributes_.push_back(a);
            pos += headerExtent;
        }
        pos += vertical ? in.top : in.left;
        double leading = vertical ? in.left : in.top;
        double room = across - (vertical ? in.left + in.right : in.top + in.bottom);
        // A section with no items skips the line loop but still takes up its header, insets and
        // footer.
        long items = cv->numberOfItemsInSection(s);
        // Fill lines; a full line spreads its spare room between its items.
        long i = 0;
        while (i < items) {
            std::vector<std::pair<long, Size>> lineItems;
            double used = 0, thickness = 0;
            for (; i < items; ++i) {
                Size sz = itemSize;
                if (flow) {
                    Size d = flow->collectionViewLayoutSizeForItemAtIndexPath(*cv, *this, {s, i});
                    if (d.width >= 0) sz = d;
                }
                double along = vertical ? sz.width : sz.height;
                // Width needed if this item joins the line. With room 300, spacing 10 and items 90
                // wide it grows 90, 190, 290; the fourth would need 390, so it starts the next
                // line.
                double need = lineItems.empty() ? along : used + inter + along;
                // The first item is accepted even when it is wider than the room; otherwise i
                // would not advance and the outer loop would never end. The 0.001 absorbs
                // floating-point rounding, so items that fit exactly are not wrapped.
                if (!lineItems.empty() && need > room + 0.001) break;
                used = need;
                thickness = std::max(thickness, vertical ? sz.height : sz.width);
                lineItems.push_back({i, sz});
            }
            // Items remaining means the line ended for lack of room. The last line keeps the plain
            // spacing instead of being stretched, and asking for two or more items avoids dividing
            // by zero below.
            bool full = i < items && lineItems.size() > 1;
            // Continuing the example, 10 is left over and shared by two gaps, so each gap is 10 +
            // 10 / 2 = 15 and the items start at 0, 105 and 210, the last one ending at 300.
            double gap = full ? inter + (room - used) / (lineItems.size() - 1) : inter;
            double x = leading;
            for (auto& [index, sz] : lineItems) {
                double along = vertical ? sz.width : sz.height, thick = vertical ? sz.height : sz.width;
                double y = pos + (thickness - thick) / 2;
                CollectionViewLayoutAttributes a;
                a.indexPath = {s, index};
                a.frame = vertical ? Rect{x, y, sz.width, sz.height} : Rect{y, x, sz.width, sz.height};
                attributes_.push_back(a);
                x += along + gap;
            }
            maxAcross = std::max(maxAcross, x);
            pos += thickness;
            // Line spacing goes between lines only, so none is added before the bottom inset.
            if (i < items) pos += line;
        }
        pos += vertical ? in.bottom : in.right;
        double footerExtent = vertical ? footer.height : footer.width;
        if (footerExtent > 0) {
            CollectionViewLayoutAttributes a;
            a.indexPath = {s, 0};
            a.category = CollectionViewLayoutAttributes::Category::SupplementaryView;
            a.representedElementKind = CollectionElementKindSectionFooter;
            a.frame = vertical ? Rect{0, pos, bounds.width, footerExtent} : Rect{pos, 0, footerExtent, bounds.height};
            attributes_.push_back(a);
            pos += footerExtent;
        }
    }
    // Across the scroll this is the bounds less the content inset; along it, the final running
    // position, which includes the last section's inset and footer.
    contentSize_ = vertical ? Size{across, pos} : Size{pos, across};
}

}  // namespace platform

/*
 * Sizes the grid from the screen width and keeps a header for each section with cells in the
 * requested rect. It takes the flow layout's attributes, adds headers that have scrolled out of
 * the rect, then moves headers to follow the content offset. Those positions go stale as the grid
 * scrolls, so the layout must be invalidated on bounds changes.
 */
#include "features/vehicles/calendar/GYZCalendarCollectionViewLayout.h"

#include <algorithm>
#include <set>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"

using namespace platform;

GYZCalendarCollectionViewLayout::GYZCalendarCollectionViewLayout() {
    const double w = Screen::mainScreen().bounds().width();
    headerReferenceSize = {w, 75};
    itemSize = {w / 7, 2 * w / 7};
    minimumLineSpacing = 0;
    minimumInteritemSpacing = 0;
    sectionInset = {};
}

std::vector<CollectionViewLayoutAttributes> GYZCalendarCollectionViewLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
    auto out = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    CollectionView* cv = collectionView();
    if (!cv) return out;
    auto isHeader = [](const CollectionViewLayoutAttributes& a) {
        return a.category == CollectionViewLayoutAttributes::Category::SupplementaryView &&
               a.representedElementKind == CollectionElementKindSectionHeader;
    };
    // Sections with a cell in the rect but no header there; unless added, a month scrolled past
    // its header would have none to pin.
    std::set<long> sections;
    for (const auto& a : out)
        if (a.category == CollectionViewLayoutAttributes::Category::Cell) sections.insert(a.indexPath.section);
    for (const auto& a : out)
        if (isHeader(a)) sections.erase(a.indexPath.section);
    for (long s : sections)
        if (auto h = layoutAttributesForSupplementaryViewOfKindAtIndexPath(CollectionElementKindSectionHeader, {s, 0}))
            out.push_back(*h);

    const double top = cv->contentOffset().y + cv->contentInset().top;
    for (auto& a : out) {
        if (!isHeader(a)) continue;
        const long section = a.indexPath.section;
        const long n = cv->numberOfItemsInSection(section);
        std::optional<CollectionViewLayoutAttributes> first, last;
        if (n > 0) {
            first = layoutAttributesForItemAtIndexPath({section, 0});
            last = layoutAttributesForItemAtIndexPath({section, n > 1 ? n - 1 : 0});
        } else {
            // An empty section has no items to measure, so its header and footer stand in; if
            // either is missing, the header is left where it was.
            first = layoutAttributesForSupplementaryViewOfKindAtIndexPath(CollectionElementKindSectionHeader, {section, 0});
            last = layoutAttributesForSupplementaryViewOfKindAtIndexPath(CollectionElementKindSectionFooter, {section, 0});
        }
        if (!first || !last) continue;
        const double h = a.frame.height();
        // With cells from y 75 to 675 and a header 75 high, top 300 gives 300, but top 640 gives
        // 600, so the section's end pushes the header up.
        const double y = std::min(std::max(top, first->frame.y() - h), last->frame.maxY() - h);
        a.frame = {a.frame.x(), y, a.frame.width(), h};
        a.zIndex = 1024;
    }
    return out;
}

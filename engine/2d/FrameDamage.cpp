/*
 * Works out which pixels have to be drawn again. addChanges walks two sealed DrawnLists side by
 * side and adds the boxes of differing items to a DamageRegion, which merges boxes as they arrive
 * to keep them few. A region that is whole holds no boxes and ignores new ones until it is
 * cleared. The limit on boxes is shared by all regions.
 */
#include "engine/2d/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/RenderStamp.h"

namespace cocos2d {

std::size_t DamageRegion::maxBoxes_ = 8;

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::intersected(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelBox{} : r;
}

PixelBox PixelBox::around(const Rect& r, int margin) {
    // Far outside any frame: clamped so that the ints cannot overflow.
    auto clamp = [](double v) { return std::clamp(v, -1e8, 1e8); };
    const double x0 = clamp(std::floor(r.getMinX())), y0 = clamp(std::floor(r.getMinY()));
    const double x1 = clamp(std::ceil(r.getMaxX())), y1 = clamp(std::ceil(r.getMaxY()));
    // Tested before the margin is added: a rectangle whose rounded edges coincide stays empty
    // instead of becoming a box of margin alone. Otherwise x from 1.2 to 3.5 with margin 2 covers
    // -1 to 6.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {static_cast<int>(x0) - margin, static_cast<int>(y0) - margin, static_cast<int>(x1) + margin,
            static_cast<int>(y1) + margin};
}

// Needs keep < drop, so that the erase does not shift the box that was kept.
void DamageRegion::mergeInto(std::size_t keep, std::size_t drop) {
    boxes_[keep] = boxes_[keep].united(boxes_[drop]);
    boxes_.erase(boxes_.begin() + static_cast<long>(drop));
}

void DamageRegion::add(const PixelBox& box) {
    if (whole_ || box.empty()) return;
    for (const PixelBox& b : boxes_)
        if (b.contains(box)) return;
    boxes_.push_back(box);
    // A box whose bounding box with another costs no more than the two apart
    // is merged with it, again until none is.
    for (bool merged = true; merged;) {
        merged = false;
        // Two 10 by 10 boxes that share an edge merge (200 against 200); with a gap of 10 between
        // them they stay apart (300 against 200). The search stops at a merge, since the erase
        // shifts the indexes and the grown box may now suit others.
        for (std::size_t i = 0; i < boxes_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes_.size() && !merged; ++j)
                if (boxes_[i].united(boxes_[j]).area() <= boxes_[i].area() + boxes_[j].area()) {
                    mergeInto(i, j);
                    merged = true;
                }
    }
    // The limit is at least 1, so there are two boxes or more here and the pair 0, 1 exists.
    while (boxes_.size() > maxBoxes_) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                const long long added = boxes_[i].united(boxes_[j]).area() - boxes_[i].area() - boxes_[j].area();
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        mergeInto(bi, bj);
    }
}

void DamageRegion::add(const DamageRegion& other) {
    if (other.whole_) setWhole();
    for (const PixelBox& b : other.boxes_) add(b);
}

bool DamageRegion::meets(const PixelBox& box) const {
    if (whole_) return !box.empty();
    for (const PixelBox& b : boxes_)
        if (b.meets(box)) return true;
    return false;
}

void DamageRegion::limitTo(const PixelBox& frame) {
    if (whole_) return;
    std::vector<PixelBox> cut;
    long long area = 0;
    for (const PixelBox& b : boxes_) {
        PixelBox c = b.intersected(frame);
        if (c.empty()) continue;
        // Boxes may overlap at their corners, and shared pixels then count twice.
        area += c.area();
        cut.push_back(c);
    }
    boxes_ = std::move(cut);
    // Half the frame or more drawn through a clip of several boxes cost more
    // than the whole frame drawn at once (the game tab's snow: 0.31 to 0.37
    // of a core against 0.22 to 0.26).
    if (area * 2 >= frame.area()) setWhole();
}

// Mixes the clip's stamp into each item's own, so that addChanges sees a difference when either
// changes. Items before `first` lie outside the clip and keep theirs.
void DrawnList::cutItems(std::size_t first, std::uint64_t cut) {
    for (std::size_t i = first; i < items.size(); ++i) {
        RenderStamp mixed;
        mixed.add(items[i].stamp);
        mixed.add(cut);
        items[i].stamp = mixed.value();
    }
}

void DrawnList::seal() {
    // The order by address means nothing in itself; it only has to be the same in both lists.
    std::sort(items.begin(), items.end(), [](const DrawnItem& a, const DrawnItem& b) { return a.node < b.node; });
}

namespace {
void addItem(const DrawnItem& item, DamageRegion& damage) {
    if (!item.bounded) {
        damage.setWhole();
        return;
    }
    for (const PixelBox& b : item.boxes) damage.add(b);
}
}  // namespace

// Both lists must be sealed, or the walk would pair the wrong nodes. With nodes A, B before and B,
// C after (in address order), A's boxes are added as gone, C's as come, and B's only if its stamp
// differs.
void addChanges(const DrawnList& before, const DrawnList& after, DamageRegion& damage) {
    auto b = before.items.begin(), a = after.items.begin();
    while (b != before.items.end() || a != after.items.end()) {
        if (damage.whole()) return;
        if (a == after.items.end() || (b != before.items.end() && b->node < a->node)) {
            addItem(*b++, damage);  // gone
        } else if (b == before.items.end() || a->node < b->node) {
            addItem(*a++, damage);  // come
        } else {
            if (a->stamp != b->stamp) {
                // Both places are needed: the old one to uncover what lay beneath, the new one to
                // show the node.
                addItem(*b, damage);
                addItem(*a, damage);
            }
            ++a, ++b;
        }
    }
}

}  // namespace cocos2d

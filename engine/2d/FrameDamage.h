#pragma once
// What changed on the screen from one frame to the next, in whole device
// pixels. Each tick the director lists what every node paints (a stamp of
// its look and the boxes it paints in) and compares the list with the last
// frame's: only where something changed is drawn again, the rest of the last
// frame's pixels stay.
#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {

class Node;

// Whole device pixels, [x0, x1) across and [y0, y1) down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelBox united(const PixelBox& o) const;
    PixelBox intersected(const PixelBox& o) const;
    // The pixels a device rectangle touches and `margin` more each way: an
    // antialiased edge, a filtered picture's last half pixel.
    static PixelBox around(const Rect& device, int margin);
};

// A few boxes: changes far apart stay apart; past the limit the two whose
// bounding box adds the least area become one.
class DamageRegion {
public:
    void add(const PixelBox& box);
    void add(const DamageRegion& other);
    void setWhole() {
        whole_ = true;
        boxes_.clear();
    }
    bool whole() const { return whole_; }
    bool empty() const { return !whole_ && boxes_.empty(); }
    bool meets(const PixelBox& box) const;
    // Cut to the frame; a region that covers most of it becomes whole.
    void limitTo(const PixelBox& frame);
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    void clear() {
        whole_ = false;
        boxes_.clear();
    }
    // How many boxes a region keeps at most (1: one bounding box).
    static void setMaxBoxes(std::size_t n) { maxBoxes_ = n < 1 ? 1 : n; }
    static std::size_t maxBoxes() { return maxBoxes_; }

private:
    void mergeInto(std::size_t keep, std::size_t drop);
    std::vector<PixelBox> boxes_;
    bool whole_ = false;
    static std::size_t maxBoxes_;
};

// One thing a frame paints: a node's own drawing, or a node that draws its
// children itself (a clip) with all they paint.
struct DrawnItem {
    const Node* node = nullptr;
    std::uint64_t stamp = 0;
    std::vector<PixelBox> boxes;
    bool bounded = true;  // false: it may paint anywhere
};

// The list a frame's walk makes, and the box of all each node paints (what
// drawing tests against the damage).
struct DrawnList {
    AffineTransform designToDevice;
    unsigned serial = 0;
    std::vector<DrawnItem> items;
    // Sorted by node, for the comparison.
    void seal();
    // What cuts the items from `first` on (a clip, by its stamp `cut`) is
    // part of how each looks: a change to it changes all they show.
    void cutItems(std::size_t first, std::uint64_t cut);
};

// Where `after` paints differently from `before`: the boxes of whatever
// changed, went or came, as it was and as it is.
void addChanges(const DrawnList& before, const DrawnList& after, DamageRegion& damage);

}  // namespace cocos2d

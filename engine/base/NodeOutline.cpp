/*
 * Walks a node tree to number it in drawing order, print it, search it or list what shows. The
 * list is built in passes: collectShown makes the entries, collectSpinners finds the ground that
 * marks labels as under a spinner, and markCovered notes what lies behind a swallowing colour
 * layer. Several walks sort the children before reading them, so even looking at a tree can
 * reorder it. EventDispatcher takes its front-to-back order from the same numbering.
 */
#include "engine/base/NodeOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/2d/Label.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Node.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace cocos2d {

namespace {
// Writes one line and then recurses, two spaces deeper per level. A node at depth 1 may read,
// after its two spaces: Label #5 'ok' (10.0, 20.0, 80.0, 30.0) "Play". Tag, name and text are left
// out when unset or empty.
void describe(const Node* node, int depth, std::string& out) {
    auto box = node->getNodeToWorldTransform().applyRect(
        Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
    char frame[128];
    std::snprintf(frame, sizeof frame, " (%.1f, %.1f, %.1f, %.1f)", box.origin.x, box.origin.y, box.size.width,
                  box.size.height);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->getClassName();
    if (node->getTag() != Node::INVALID_TAG) out += " #" + std::to_string(node->getTag());
    if (!node->getName().empty()) out += " '" + node->getName() + "'";
    out += frame;
    if (!node->isVisible()) out += " [hidden]";
    auto text = node->getOutlineText();
    if (!text.empty()) out += " \"" + text + "\"";
    out += '\n';
    // Sorting needs a non-const node; it has to come before the loop below for the lines to follow
    // drawing order.
    auto* n = const_cast<Node*>(node);
    n->sortAllChildren();
    for (const auto* child : node->getChildren()) describe(child, depth + 1, out);
}
// The part of `a` inside `b`, or nothing when they share no area.
std::optional<Rect> overlap(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Boxes that merely touch share no area: spans 0 to 10 and 10 to 20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Children with a negative local z are numbered before their parent, the rest after it. A parent
// with childless children at z -1, 0 and 2 gives 0 to the first, 1 to itself, then 2 and 3. The
// first loop stops at the first child not below zero, so the children must be sorted.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order, next);
}

// Whether the opacity `node` takes from its holders leaves anything of it.
bool holdersShow(const Node* node) {
    // The climb ends at the first holder that does not cascade its opacity. The node's own opacity
    // is not looked at, since that is what the blink is changing.
    for (const Node* p = node->getParent(); p && p->isCascadeOpacityEnabled(); p = p->getParent())
        if (p->getOpacity() == 0) return false;
    return true;
}

void collectShown(Node* node, const Rect& area, int depth, bool moving, bool passing,
                  std::vector<NodeOutline::Shown>& out) {
    // A hidden node drops its whole subtree; a transparent one drops only itself, and its children
    // are judged on their own.
    if (!node->isVisible()) return;
    const ActionManager* actions = Director::getInstance()->getActionManager();
    // Handed down to the children, so an action on a holder marks everything listed below it.
    moving = moving || actions->movesTarget(node);
    passing = passing || actions->carriesTargetForEver(node);
    node->sortAllChildren();
    // A hint that blinks for ever shows to a person even at the instant of its
    // full fade, unless what holds it fades it out.
    const bool opaque = node->getDisplayedOpacity() > 0 || (actions->fadesTargetForEver(node) && holdersShow(node));
    const std::string text = node->getOutlineText();
    const bool touchable = node->isOutlineTouchable();
    // Grows only below a listed node: a label in a listed button gets depth 1 however many
    // unlisted layers hold the button.
    int childDepth = depth;
    if (opaque && (!text.empty() || touchable)) {
        Rect box = node->getNodeToWorldTransform().applyRect(
            Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
        // A node outside the area is not listed, but its children are still visited, as they may
        // reach beyond its box.
        if (auto part = overlap(box, area)) {
            NodeOutline::Shown shown;
            shown.depth = depth;
            shown.className = node->getClassName();
            shown.name = node->getName();
            if (node->getTag() != Node::INVALID_TAG) shown.tag = node->getTag();
            shown.text = text;
            // A box from x -20 to 80 in an area that starts at 0 is 80 wide here, while `whole`
            // keeps the full 100.
            shown.box = *part;
            shown.whole = box;
            shown.touchable = touchable;
            shown.moving = moving;
            shown.passing = passing;
            shown.node = node;
            out.push_back(std::move(shown));
            childDepth = depth + 1;
        }
    }
    Rect inner = area;
    // The clip narrows the area for the children, not for the node itself, and nested clips add
    // up. When nothing is left, no descendant can show and the walk ends here.
    if (Rect clip; node->getOutlineClip(clip)) {
        auto part = overlap(area, clip);
        if (!part) return;
        inner = *part;
    }
    for (auto* child : node->getChildren()) collectShown(child, inner, childDepth, moving, passing, out);
}

// The ground each shown spinner sweeps as it turns (world space): the circle
// round its box's corners, as a square.
void collectSpinners(Node* node, std::vector<Rect>& out) {
    if (!node->isVisible()) return;
    if (node->getDisplayedOpacity() > 0 && Director::getInstance()->getActionManager()->turnsTargetForEver(node)) {
        const Rect box = node->getNodeToWorldTransform().applyRect(
            Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
        // Half the box's diagonal: a 30 by 40 box gives 25, so a square of 50 by 50 round its
        // centre.
        const float half = std::hypot(box.size.width, box.size.height) / 2;
        out.push_back(Rect(box.getMidX() - half, box.getMidY() - half, 2 * half, 2 * half));
    }
    for (auto* child : node->getChildren()) collectSpinners(child, out);
}

// swallowingTouchNodes does not look at visibility, so hidden layers have to be sorted out here.
bool shownWithItsHolders(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The dims of `root` that take every touch: a colour layer whose listener
// swallows, which a wait or a prompt lays over the scene.
void markCovered(Node* root, std::vector<NodeOutline::Shown>& shown) {
    std::vector<const Node*> dims;
    for (const Node* node : Director::getInstance()->getEventDispatcher()->swallowingTouchNodes())
        if (dynamic_cast<const LayerColor*>(node) && shownWithItsHolders(node)) dims.push_back(node);
    if (dims.empty()) return;
    const auto order = NodeOutline::drawingOrder(root);
    for (auto& s : shown) {
        auto at = order.find(s.node);
        if (at == order.end()) continue;
        // The middle of the part that shows, not of the whole node, so a half-clipped button is
        // judged within its visible half.
        const Vec2 middle(s.box.getMidX(), s.box.getMidY());
        for (const Node* dim : dims) {
            auto dimAt = order.find(dim);
            // Only what is drawn later covers: dim number 9 covers node 4, but not node 12 or
            // itself. A dim outside `root` has no number and is passed over.
            if (dimAt == order.end() || dimAt->second <= at->second) continue;
            const Rect box = dim->getNodeToWorldTransform().applyRect(
                Rect(0, 0, dim->getContentSize().width, dim->getContentSize().height));
            if (!box.containsPoint(middle)) continue;
            s.coveredBy = dim->getClassName();
            if (dim->getTag() != Node::INVALID_TAG) s.coveredBy += " #" + std::to_string(dim->getTag());
            // One dim is enough; if several match, the one whose listener was added first is
            // named.
            break;
        }
    }
}

}  // namespace

// A null root gives an empty map, so with no running scene the dispatcher finds none of the nodes
// and calls just the fixed-priority listeners.
std::unordered_map<const Node*, int> NodeOutline::drawingOrder(Node* root) {
    std::unordered_map<const Node*, int> order;
    int next = 0;
    if (root) numberInDrawingOrder(root, order, next);
    return order;
}

std::vector<NodeOutline::Shown> NodeOutline::shown(Node* root, const Rect& area) {
    std::vector<Shown> out;
    if (!root) return out;
    collectShown(root, area, 0, false, false, out);
    std::vector<Rect> spinners;
    collectSpinners(root, spinners);
    // Just labels are tested, on the part of them that shows.
    for (auto& shown : out)
        if (dynamic_cast<const Label*>(shown.node))
            for (const Rect& spinner : spinners)
                if (overlap(shown.box, spinner)) shown.underSpinner = true;
    markCovered(root, out);
    return out;
}

std::string NodeOutline::outline(const Node* root) {
    std::string out;
    if (root) describe(root, 0, out);
    return out;
}

// Tests a node before its children, even those drawn behind it, and stops at the first match. With
// duplicate tags or texts the earliest in this walk is returned.
Node* NodeOutline::find(Node* root, const std::function<bool(const Node&)>& predicate) {
    if (!root) return nullptr;
    if (predicate(*root)) return root;
    root->sortAllChildren();
    for (auto* child : root->getChildren())
        if (auto* found = find(child, predicate)) return found;
    return nullptr;
}

Node* NodeOutline::findByTag(Node* root, int tag) {
    return find(root, [tag](const Node& n) { return n.getTag() == tag; });
}

Node* NodeOutline::findByText(Node* root, const std::string& text) {
    return find(root, [&](const Node& n) { return n.getOutlineText() == text; });
}

}  // namespace cocos2d

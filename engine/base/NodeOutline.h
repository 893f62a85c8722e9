#pragma once
// The node tree as text, one line per node: class, tag, name, frame in world
// (design) space, hidden or not, and text; and a deep search. Tests and the
// simulated phone read scenes through it.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {

class Node;

class NodeOutline {
public:
    // One node as it shows: what the phone's outline lists of a scene.
    struct Shown {
        int depth = 0;  // among the nodes listed, from 0
        std::string className;
        std::string name;
        std::optional<int> tag;
        std::string text;
        Rect box;  // world (design) space: what of the node shows inside `area` and its clips
        Rect whole;  // world space: all of the node, shown or not
        bool touchable = false;
        bool moving = false;  // an action that ends moves it or a node holding it
        // An action repeated for ever carries it or a node holding it along
        // now (a ticker's text running through its window).
        bool passing = false;
        // A label that a picture turning for ever (a wait's spinner) lies over:
        // the user sees that for a moment, until the wait ends.
        bool underSpinner = false;
        // A dim drawn in front that takes every touch (a wait, a prompt) lies
        // over its middle, where a finger would go: what it is, else empty.
        std::string coveredBy;
        const Node* node = nullptr;
    };
    static std::string outline(const Node* root);
    // Each node of the tree numbered in drawing order: later drawn is nearer the front.
    static std::unordered_map<const Node*, int> drawingOrder(Node* root);
    // Depth first, in drawing order.
    static Node* find(Node* root, const std::function<bool(const Node&)>& predicate);
    static Node* findByTag(Node* root, int tag);
    static Node* findByText(Node* root, const std::string& text);
    // The nodes that show with a text (labels, titles, picture names) and
    // those a finger acts on (menu items, widgets), a node before its
    // children and children in drawing order (so, roughly, back first). Hidden and fully transparent nodes, and what lies outside
    // `area` (world space) or outside a clipping ancestor, are left out.
    static std::vector<Shown> shown(Node* root, const Rect& area);
};

}  // namespace cocos2d

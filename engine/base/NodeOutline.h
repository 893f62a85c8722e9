#pragma once
// The node tree as text, one line per node: class, tag, name, frame in world
// (design) space, hidden or not, and text; and a deep search. Tests and the
// simulated phone read scenes through it.
#include <functional>
#include <string>

namespace cocos2d {

class Node;

class NodeOutline {
public:
    static std::string outline(const Node* root);
    // Depth first, in drawing order.
    static Node* find(Node* root, const std::function<bool(const Node&)>& predicate);
    static Node* findByTag(Node* root, int tag);
    static Node* findByText(Node* root, const std::string& text);
};

}  // namespace cocos2d

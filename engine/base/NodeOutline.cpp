#include "engine/base/NodeOutline.h"

#include <cstdio>

#include "engine/2d/Node.h"

namespace cocos2d {

namespace {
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
    auto* n = const_cast<Node*>(node);
    n->sortAllChildren();
    for (const auto* child : node->getChildren()) describe(child, depth + 1, out);
}
}  // namespace

std::string NodeOutline::outline(const Node* root) {
    std::string out;
    if (root) describe(root, 0, out);
    return out;
}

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

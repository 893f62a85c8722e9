/*
 * Renders a folder and everything below it as nested text, by recursion through the children.
 */
#include "DUZeruvuvoz/Model/CatalogNode.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string CatalogNode::description() const {
    std::string children = "(null)";
    // An absent list prints "(null)", an empty one "()". The recursion ends only at folders
    // without children, so the tree must hold no cycle.
    if (childNodeList) {
        children = "(";
        for (std::size_t i = 0; i < childNodeList->size(); ++i) {
            if (i) children += ", ";
            const auto& child = (*childNodeList)[i];
            children += child ? child->description() : std::string("(null)");
        }
        children += ")";
    }
    return FXFormat("{catalogID:%@, catalogName:%@, dirEtag:%lld, childNodeList:%@}", catalogID, catalogName, dirEtag,
                    children);
}

/*
 * Setting a single item replaces every item on that side, and null leaves the side empty; either
 * way onChange fires once.
 */
#include "platform/ui/NavigationItem.h"

namespace platform {

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr i) {
    left_.clear();
    if (i) left_.push_back(std::move(i));
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr i) {
    right_.clear();
    if (i) right_.push_back(std::move(i));
    changed();
}

}  // namespace platform

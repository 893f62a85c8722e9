#include "app/widgets/UIViewBadge.h"

#include <memory>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {
constexpr const char* kIdKey = "badge.id";
constexpr const char* kOffsetKey = "badge.centerOffset";
constexpr const char* kDotKey = "badge.dot";
constexpr double kDotSize = 8;

std::shared_ptr<View> dotOf(const View& view) {
    auto weak = view.associatedValueOf<std::weak_ptr<View>>(kDotKey);
    return weak ? weak->lock() : nullptr;
}
}  // namespace

UIViewBadge::Store& UIViewBadge::store() {
    static Store s;
    return s;
}

void UIViewBadge::setBadgeId(View& view, const std::optional<std::string>& badgeId) {
    if (badgeId) view.setAssociatedValue(kIdKey, *badgeId);
    else view.setAssociatedValue(kIdKey, {});
    if (auto dot = dotOf(view)) {
        if (badgeId) dot->setAssociatedValue(kIdKey, *badgeId);
        else dot->setAssociatedValue(kIdKey, {});
    }
}

std::optional<std::string> UIViewBadge::badgeId(const View& view) {
    if (auto id = view.associatedValueOf<std::string>(kIdKey)) return *id;
    return std::nullopt;
}

void UIViewBadge::setBadgeCenterOffset(View& view, Point offset) {
    view.setAssociatedValue(kOffsetKey, offset);
    if (auto dot = dotOf(view)) dot->setCenter({view.bounds().width() + offset.x, offset.y});
}

Point UIViewBadge::badgeCenterOffset(const View& view) {
    auto p = view.associatedValueOf<Point>(kOffsetKey);
    return p ? *p : Point{};
}

void UIViewBadge::showBadge(View& view) {
    auto id = badgeId(view);
    if (id && store().checkNeedShowBadge && !store().checkNeedShowBadge(*id)) return;
    auto dot = dotOf(view);
    if (!dot) {
        dot = std::make_shared<View>(Rect{0, 0, kDotSize, kDotSize});
        dot->setBackgroundColor(Color::rgb(0xf4, 0x43, 0x36));
        dot->layer()->setCornerRadius(kDotSize / 2);
        dot->setUserInteractionEnabled(false);
        dot->setAccessibilityIdentifier(kDotIdentifier);
        dot->setAccessibilityLabel(kDotIdentifier);
        // The dot keeps its place at the right edge when the view is laid out anew.
        dot->setAutoresizingMask(ViewAutoresizingFlexibleLeftMargin);
        if (id) dot->setAssociatedValue(kIdKey, *id);
        view.addSubview(dot);
        view.setAssociatedValue(kDotKey, std::weak_ptr<View>(dot));
    }
    Point offset = badgeCenterOffset(view);
    dot->setCenter({view.bounds().width() + offset.x, offset.y});
    dot->setHidden(false);
    view.bringSubviewToFront(dot);
}

void UIViewBadge::clearBadge(View& view) {
    auto dot = dotOf(view);
    if (!dot || dot->isHidden()) return;
    dot->setHidden(true);
    if (auto id = badgeId(view); id && store().hideBadge) store().hideBadge(*id);
}

void UIViewBadge::refreshBadge(View& view) {
    auto id = badgeId(view);
    const bool show = !id || !store().checkNeedShowBadge || store().checkNeedShowBadge(*id);
    if (show) return showBadge(view);
    if (auto dot = dotOf(view)) dot->setHidden(true);
}

bool UIViewBadge::isShowingBadge(const View& view) {
    auto dot = dotOf(view);
    return dot && !dot->isHidden();
}

void UIViewBadge::setBadgeId(TabBarItem& item, const std::optional<std::string>& id) { setBadgeId(*item.view(), id); }
std::optional<std::string> UIViewBadge::badgeId(TabBarItem& item) { return badgeId(*item.view()); }
void UIViewBadge::setBadgeCenterOffset(TabBarItem& item, Point offset) { setBadgeCenterOffset(*item.view(), offset); }
void UIViewBadge::showBadge(TabBarItem& item) { showBadge(*item.view()); }
void UIViewBadge::clearBadge(TabBarItem& item) { clearBadge(*item.view()); }
bool UIViewBadge::isShowingBadge(TabBarItem& item) { return isShowingBadge(*item.view()); }

void UIViewBadge::setBadgeId(BarButtonItem& item, const std::optional<std::string>& id) { setBadgeId(*item.view(), id); }
void UIViewBadge::setBadgeCenterOffset(BarButtonItem& item, Point offset) { setBadgeCenterOffset(*item.view(), offset); }
void UIViewBadge::showBadge(BarButtonItem& item) { showBadge(*item.view()); }
void UIViewBadge::clearBadge(BarButtonItem& item) { clearBadge(*item.view()); }

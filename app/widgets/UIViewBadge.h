#pragma once
// Red dots on views, tab items and bar button items (the items forward to
// their view). A view bound to a badge id shows its dot only when the badge
// store says so, and clearing the dot marks the id seen in the store.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class View;
class TabBarItem;
class BarButtonItem;
}  // namespace platform

class UIViewBadge {
public:
    static constexpr const char* kDotIdentifier = "redBadge";

    // The red-badge store the category consults; the application installs it
    // (without one, every dot shows and clearing marks nothing).
    struct Store {
        std::function<bool(const std::string& badgeId)> checkNeedShowBadge;
        std::function<void(const std::string& badgeId)> hideBadge;
    };
    static Store& store();

    static void setBadgeId(platform::View& view, const std::optional<std::string>& badgeId);
    static std::optional<std::string> badgeId(const platform::View& view);
    // The dot's centre from the view's top-right corner.
    static void setBadgeCenterOffset(platform::View& view, platform::Point offset);
    static platform::Point badgeCenterOffset(const platform::View& view);
    static void showBadge(platform::View& view);
    static void clearBadge(platform::View& view);
    // Redraws the dot from the store: shown when it says so, otherwise hidden
    // without marking anything seen (rows that are drawn again).
    static void refreshBadge(platform::View& view);
    // The dot is on and visible.
    static bool isShowingBadge(const platform::View& view);

    static void setBadgeId(platform::TabBarItem& item, const std::optional<std::string>& badgeId);
    static std::optional<std::string> badgeId(platform::TabBarItem& item);
    static void setBadgeCenterOffset(platform::TabBarItem& item, platform::Point offset);
    static void showBadge(platform::TabBarItem& item);
    static void clearBadge(platform::TabBarItem& item);
    static bool isShowingBadge(platform::TabBarItem& item);

    static void setBadgeId(platform::BarButtonItem& item, const std::optional<std::string>& badgeId);
    static void setBadgeCenterOffset(platform::BarButtonItem& item, platform::Point offset);
    static void showBadge(platform::BarButtonItem& item);
    static void clearBadge(platform::BarButtonItem& item);
};

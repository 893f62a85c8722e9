#pragma once
// A popup menu: a list of titled entries (with optional images) in a rounded
// panel with an arrow pointing at a rectangle (a control's frame) of the view
// it is shown in. Tapping an entry closes the menu and calls back with the
// entry; tapping anywhere else closes it without a choice.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

struct PopupMenuItem {
    std::string title;
    ImagePtr image;
    long tag = 0;
};

class PopupMenu : public View {
public:
    using Selection = std::function<void(const PopupMenuItem& item, std::size_t index)>;

    // Shows the menu over `view`, pointing at `fromRect` (in the view's coordinates).
    static std::shared_ptr<PopupMenu> showMenuInViewFromRectMenuItems(const std::shared_ptr<View>& view,
                                                                      const Rect& fromRect,
                                                                      std::vector<PopupMenuItem> items,
                                                                      Selection selected);
    static void dismissMenu();
    // The menu on show, if any.
    static std::shared_ptr<PopupMenu> current();

    PopupMenu(const Rect& frame, std::vector<PopupMenuItem> items, Selection selected);
    const char* className() const override { return "PopupMenu"; }

    const std::vector<PopupMenuItem>& items() const { return items_; }
    std::shared_ptr<View> panel() const { return panel_; }
    // Whether the arrow points up (the panel below the rectangle).
    bool pointsUp() const { return up_; }

    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;

private:
    void place(const Rect& fromRect);
    void choose(std::size_t index);

    std::vector<PopupMenuItem> items_;
    Selection selected_;
    std::shared_ptr<View> panel_;
    bool up_ = true;
};

}  // namespace platform

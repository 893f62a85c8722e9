#pragma once
// An item of a navigation bar or toolbar: a title, an image or a custom view,
// with an action. Its view on the bar stays the same object, so screens can
// hang red dots on it.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform {

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem { None, Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Search, Refresh };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    using Action = std::function<void(BarButtonItem&)>;
    BarButtonItem() = default;
    BarButtonItem(std::string title, BarButtonItemStyle style, Action action = {});
    BarButtonItem(ImagePtr image, BarButtonItemStyle style, Action action = {});
    explicit BarButtonItem(std::shared_ptr<View> customView);
    BarButtonItem(BarButtonSystemItem item, Action action = {});

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t);
    ImagePtr image() const { return image_; }
    void setImage(ImagePtr i);
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> v) { customView_ = std::move(v); }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle s) { style_ = s; }
    BarButtonSystemItem systemItem() const { return systemItem_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> c);
    long tag() const { return tag_; }
    void setTag(long t) { tag_ = t; }
    double width() const { return width_; }
    void setWidth(double w) { width_ = w; }
    void setAction(Action a) { action_ = std::move(a); }
    template <class T>
    void setTargetAction(std::weak_ptr<T> target, void (T::*method)(BarButtonItem&)) {
        action_ = [target, method](BarButtonItem& i) {
            if (auto t = target.lock()) ((*t).*method)(i);
        };
    }
    void performAction();

    // The view that shows the item on a bar: the custom view, or a button made once.
    std::shared_ptr<View> view();
    bool isSpace() const {
        return systemItem_ == BarButtonSystemItem::FlexibleSpace || systemItem_ == BarButtonSystemItem::FixedSpace;
    }

private:
    void refreshButton();
    std::string title_;
    ImagePtr image_;
    std::shared_ptr<View> customView_;
    std::shared_ptr<Button> button_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    BarButtonSystemItem systemItem_ = BarButtonSystemItem::None;
    bool enabled_ = true;
    std::optional<Color> tint_;
    long tag_ = 0;
    double width_ = 0;
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace platform

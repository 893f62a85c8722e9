/*
 * Declares the bar and the delegate that hears about taps. The setters for colours and pictures
 * store a value and ask for layout, where it is applied, so several changes in a row need no
 * particular order. The bar owns its items but refers weakly to the selected one and to the
 * delegate.
 */
#pragma once
// The tab bar: a view 49 points high with one button per item, the selected
// one in the tint colour; taps select and tell the delegate.
#include <vector>

#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform {

class TabBar;

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    // Has an empty body, so a delegate may leave it out.
    virtual void tabBarDidSelectItem(TabBar&, TabBarItem&) {}
};

class TabBar : public View {
public:
    TabBar();
    const char* className() const override { return "TabBar"; }
    // TabBarController uses this height too, to place the bar and to size the screens above it.
    static constexpr double Height = 49;

    const std::vector<TabBarItemPtr>& items() const { return items_; }
    void setItems(std::vector<TabBarItemPtr> items);
    // Null when nothing is selected or the selected item no longer exists.
    TabBarItemPtr selectedItem() const { return selected_.lock(); }
    void setSelectedItem(const TabBarItemPtr& item);
    std::weak_ptr<TabBarDelegate> delegate() const { return delegate_; }
    // The delegate is not kept alive; once it is gone, taps still select but are reported to
    // nobody.
    void setDelegate(std::weak_ptr<TabBarDelegate> d) { delegate_ = std::move(d); }

    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c) { barTint_ = c, setNeedsLayout(); }
    std::optional<Color> selectedImageTintColor() const { return selectedTint_; }
    void setSelectedImageTintColor(std::optional<Color> c) { selectedTint_ = c, setNeedsLayout(); }
    // TabBarController reads this to decide whether a screen reaches under the bar or stops above
    // it.
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool t) { translucent_ = t, setNeedsLayout(); }
    ImagePtr backgroundImage() const { return background_; }
    void setBackgroundImage(ImagePtr i) { background_ = std::move(i), setNeedsLayout(); }
    ImagePtr shadowImage() const { return shadow_; }
    void setShadowImage(ImagePtr i) { shadow_ = std::move(i), setNeedsLayout(); }
    ImagePtr selectionIndicatorImage() const { return indicator_; }
    void setSelectionIndicatorImage(ImagePtr i) { indicator_ = std::move(i), setNeedsLayout(); }

    // A tap on an item's view.
    void itemTapped(const TabBarItemPtr& item);
    void layoutSubviews() override;

private:
    std::vector<TabBarItemPtr> items_;
    std::weak_ptr<TabBarItem> selected_;
    std::weak_ptr<TabBarDelegate> delegate_;
    std::optional<Color> barTint_, selectedTint_;
    bool translucent_ = true;
    ImagePtr background_, shadow_, indicator_;
    // Naming the class here also declares it, so users of this header need not include
    // ImageView.h.
    std::shared_ptr<class ImageView> backgroundView_, shadowView_;
};

}  // namespace platform

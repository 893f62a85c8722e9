/*
 * Declares the state and callbacks of a tabbed screen that can act as its own scroll view and
 * gesture recognizer delegate. The child screens, the views and the tab titles are owned by the
 * screen itself, through shared pointers and a plain vector. Outside code can set only the
 * inherited title text directly; the rest is exposed through const accessors.
 */
#pragma once
// The vehicle services entry of the life tab: a strip of two tabs (my cars,
// my driving licence) over a paged area that embeds the car page and the
// licence page as child screens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// These names are enough for the shared_ptr members and accessors below. Code that calls into a
// child screen or the strip needs the full header of that type.
class CarManagerViewController;
class DriverLicenseViewController;
class OfflineWeizhangViewController;
class TouchPropagatedScrollView;
class UserContext;

class WeizhangNewViewController : public PelixBaseViewController,
                                  public platform::ScrollViewDelegate,
                                  public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "WeizhangNewViewController";
    const char* className() const override { return kClassName; }

    // Only stores the text and refreshes nothing on screen. An absent title stays distinct from an
    // empty one, so readers can tell "not given" from "given as blank".
    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }
    const std::optional<std::string>& titleFromLast() const { return titleFromLast_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void actionbtn(platform::Control& sender);
    void backgroundTap() override;
    void scrollViewWillBeginDragging(platform::ScrollView&) override;
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;

    int MENU_BUTTON_WIDTH() const { return menuButtonWidth_; }
    // The accessors from here on return references into this object, so they must not outlive it.
    // The pointers are null until they are assigned, and const covers only the pointer: a caller
    // can still change the view or child screen behind it.
    const std::vector<std::string>& navTitleArray() const { return navTitleArray_; }
    const std::shared_ptr<CarManagerViewController>& carManager() const { return carManager_; }
    const std::shared_ptr<DriverLicenseViewController>& licenseManager() const { return licenseManager_; }
    const std::shared_ptr<OfflineWeizhangViewController>& offLineWeizhangManager() const { return offLineWeizhangManager_; }
    const std::shared_ptr<platform::ScrollView>& scrollV() const { return scrollV_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::shared_ptr<platform::View>& topNaviV() const { return topNaviV_; }

private:
    void addPage(std::size_t index, const std::shared_ptr<platform::View>& page);

    std::optional<std::string> titleFromLast_;
    std::shared_ptr<UserContext> userContext_;
    std::vector<std::string> navTitleArray_;
    // Stays 0 until a width is assigned, so a layout must not divide by it or place tabs with it
    // before then.
    int menuButtonWidth_ = 0;
    std::shared_ptr<CarManagerViewController> carManager_;
    std::shared_ptr<DriverLicenseViewController> licenseManager_;
    std::shared_ptr<OfflineWeizhangViewController> offLineWeizhangManager_;
    std::shared_ptr<platform::View> topNaviV_, lineView_;
    std::shared_ptr<TouchPropagatedScrollView> navScrollV_;
    std::shared_ptr<platform::ScrollView> scrollV_;
    double dragStartY_ = 0;
};

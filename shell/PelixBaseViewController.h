#pragma once
// The base of every screen of the application: the same navigation bar (back
// and close buttons on the left, an action and a "sound" button on the right,
// a white title), the layout metrics, a "no data" or "error" placeholder, a
// toast and loading helper, JSON helpers for the parameters screens pass each
// other, portrait only, and page timing for the usage statistics.
//
// A screen derives from it, overrides className() with its own name,
// registers that name (platform::RegisterViewController) and builds its views
// in viewDidLoad after calling this class's viewDidLoad. Handlers hold the
// screen through weakSelf<T>().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

class MyAlertManager;
namespace platform {
class BarButtonItem;
class ImageView;
class Label;
}  // namespace platform

class PelixBaseViewController : public platform::ViewController {
public:
    static constexpr const char* kClassName = "PelixBaseViewController";
    static constexpr long kPlaceholderTag = 1000;

    PelixBaseViewController();
    ~PelixBaseViewController() override;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    platform::StatusBarStyle preferredStatusBarStyle() const override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation o) const override;
    void touchesBeganWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMovedWithEvent(const platform::TouchSet& touches, const platform::Event& event) override;

    // ---- what subclasses override ----
    // Ends editing and pops this screen, animated.
    virtual void leftButtonTouch(platform::Control& sender);
    virtual void rightButtonTouch(platform::Control&) {}
    virtual void soundButtonTouch(platform::Control&) {}
    virtual void closeButtonTouch(platform::Control&) {}
    virtual void backgroundTap() {}

    // ---- metrics (zero before viewDidLoad) ----
    int width() const { return width_; }
    int height() const { return height_; }
    float margin() const { return margin_; }
    float contentWidth() const { return contentWidth_; }
    float contentHeight() const { return contentHeight_; }
    float buttonHeight() const { return buttonHeight_; }
    float buttonMargin() const { return buttonMargin_; }
    float barItemTitleFontSize() const { return barItemTitleFontSize_; }

    const std::shared_ptr<MyAlertManager>& alertManager() const { return alertManager_; }

    // ---- the bar ----
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::Button>& rightButton() const { return rightButton_; }
    const std::shared_ptr<platform::Button>& soundButton() const { return soundButton_; }
    const std::vector<std::shared_ptr<platform::BarButtonItem>>& itemArray1() const { return itemArray1_; }
    const std::vector<std::shared_ptr<platform::BarButtonItem>>& itemArray() const { return itemArray_; }
    const std::shared_ptr<platform::BarButtonItem>& rightItem() const { return rightItem_; }
    const std::shared_ptr<platform::BarButtonItem>& soundItem() const { return soundItem_; }

    void setTitleString(const std::string& title);
    const std::string& titleString() const { return titleString_; }
    void setLeftButtonHiden(bool hidden);
    void setCloseButtonHiden(bool hidden);
    void setRightButtonHiden(bool hidden);
    void setSoundButtonHiden(bool hidden);
    bool leftButtonHiden() const;
    bool closeButtonHiden() const;
    bool rightButtonHiden() const;
    bool soundButtonHiden() const;
    void setRightButtonRemove(bool remove);
    void setSoundButtonRemove(bool remove);
    void setRightItem();
    void setLeftItem();
    void setLeftButtonTitle(const std::string& title);
    void setRightButtonTitle(const std::string& title);
    void setSoundButtonTitle(const std::string& title);
    void resetLeftButton();
    void setTitleLabelFont(int size);
    void setTitleLabelColor(const platform::Color& color);

    // ---- placeholders (one per screen) ----
    void showEmptyMessageView(bool show);
    void showErrorMessageView(bool show);
    void showEmptyMessageViewInView(bool show, const std::shared_ptr<platform::View>& view);
    // The placeholder's container, or nothing.
    const std::shared_ptr<platform::View>& emptyLabel() const { return emptyLabel_; }

    // ---- parameters between screens ----
    const std::string& exchangeJsonString() const { return exchangeJsonString_; }
    virtual void setExchangeJsonString(const std::string& json) { exchangeJsonString_ = json; }
    // Whether a push that names this screen may hand it its exchange text: only
    // screens that read nothing from it that opens a page or starts a payment.
    virtual bool takesExchangeFromPush() const { return false; }
    // Indented UTF-8 JSON, or nothing for what JSON cannot carry.
    static std::optional<std::string> toJson(const platform::Value& object);
    // Nothing for nothing or a parse error (logged).
    static std::optional<platform::Value> dictionaryWithJsonString(const std::optional<std::string>& json);
    // {"webTitle", "webUrl"[, "nameStr"]} up to the first missing argument.
    static std::string toJsonWithTitleAndUrl(const std::optional<std::string>& title,
                                             const std::optional<std::string>& url);
    static std::string toJsonWithTitleAndUrlOrName(const std::optional<std::string>& title,
                                                   const std::optional<std::string>& url,
                                                   const std::optional<std::string>& name);

protected:
    void initNavigationBarItems();
    // This screen held weakly, for every handler, callback and timer it owns.
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::weak_ptr<T>(sharedAs<T>());
    }

    std::string titleString_;
    std::shared_ptr<platform::Label> titleLabel_;

private:
    void showPlaceholder(const char* image, const char* textKey, const std::shared_ptr<platform::View>& in, bool tagged);
    void hidePlaceholder();
    std::shared_ptr<platform::Button> makeBarButton(platform::Rect frame);
    void applyTitleAttributes(const platform::Color& colour, double size);
    void relayoutBar();

    int width_ = 0, height_ = 0;
    float margin_ = 0, contentWidth_ = 0, contentHeight_ = 0, buttonHeight_ = 0, buttonMargin_ = 0;
    float barItemTitleFontSize_ = 0;
    std::shared_ptr<MyAlertManager> alertManager_;
    std::shared_ptr<platform::Button> backButton_, closeButton_, rightButton_, soundButton_;
    std::vector<std::shared_ptr<platform::BarButtonItem>> itemArray1_, itemArray_;
    std::shared_ptr<platform::BarButtonItem> rightItem_, soundItem_;
    std::string exchangeJsonString_;
    std::shared_ptr<platform::View> emptyLabel_;
    std::shared_ptr<platform::ImageView> emptyImage_;
    std::shared_ptr<platform::Label> emptyText_;
};

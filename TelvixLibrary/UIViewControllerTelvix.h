#pragma once
// What every screen of the module can do besides being a screen: the back
// action, the network-error toast, a short delayed call, the navigation-bar
// styles and a few more. A screen derives from platform::ViewController (or
// one of its bases) and from this class.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class ViewController;
struct Error;
}  // namespace platform

class UIViewControllerTelvix {
public:
    static constexpr const char* kNetworkErrorText = "网络不给力， 稍后再试";

    virtual ~UIViewControllerTelvix() = default;

    // Logs and pops this screen, animated.
    virtual void backButtonTapped();
    // A text-only indicator on the screen's view for 2.0 s, unless the view
    // shows an indicator already.
    void p_handleNetworkError();
    void p_handleError(const platform::Error& error);
    // Runs the block on the main queue 0.2 s later.
    void dispatchDelayed(std::function<void()> block);

    // Pushed on this screen's stack, or, without one, posted for a host to show.
    void showController(const std::shared_ptr<platform::ViewController>& screen);
    void presentController(const std::shared_ptr<platform::ViewController>& screen);
    virtual void applyDetailNavigationBarStyle();
    void applyDefaultNavigationBarStyle();
    void setTitleExt(const std::string& text);
    void showAlert(const std::string& message);

    // Bar items and actions the module's own screens do not use.
    static constexpr const char* kLogoImage = "newLogo.png";
    static constexpr const char* kSearchImage = "videoCategorySearch";
    // The logo, in a clear view, as the left bar item.
    void addLogoToNavigationBar();
    // A search button as the right bar item; it sends p_showSearchController.
    void addSearchButtonToNavigationBar();
    // These do nothing.
    void addShareHistorySearchButtonToNavigationBar() {}
    void showMoiveDetailOrListWithActionURL(const std::string&, const std::string&) {}
    void showRemoteController() {}
    virtual void p_showSearchController() {}
    void p_showHistoryController() {}
    void p_share() {}
    void p_internalShare() {}

protected:
    // The screen this is mixed into.
    platform::ViewController& telvixScreen();
};

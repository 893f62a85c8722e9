#pragma once
// The plug-in's boxes for code that is not a plug-in screen (the in-page
// dialogs): each box goes into the given view unless it is in a view
// already, where it stays. No editing is ended here.
#include <functional>
#include <memory>
#include <string>

namespace platform {
class AlertView;
class AlertViewDelegate;
class View;
}  // namespace platform

class MessageBoxTools {
public:
    static void showLoadingBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view);
    // The block is never run.
    static void showLoadingBoxWithViewCompletion(const std::string& text, const std::shared_ptr<platform::View>& view,
                                                 std::function<void()> completion);
    static void dismissLoadingBox();
    static void showPayDoneBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view);
    // The block runs once the box is gone.
    static void showPayDoneBoxWithViewCompletion(const std::string& text, const std::shared_ptr<platform::View>& view,
                                                 std::function<void()> completion);
    // A system alert: empty title, the text, the single button "确定".
    static std::shared_ptr<platform::AlertView> ShowSysMessageBox(const std::string& text);
    static std::shared_ptr<platform::AlertView> ShowSysMessageBoxDelegate(
        const std::string& text, std::weak_ptr<platform::AlertViewDelegate> delegate);
    static void ShowMessageBoxWithView(const std::string& text, const std::shared_ptr<platform::View>& view);
    // The block runs once the toast has faded out.
    static void ShowMessageBoxWithViewCompletion(const std::string& text, const std::shared_ptr<platform::View>& view,
                                                 std::function<void()> completion);
    // The block runs after OK.
    static void ShowMessageBox2TextWithViewCompletion(const std::string& title, const std::string& text,
                                                      const std::shared_ptr<platform::View>& view,
                                                      std::function<void()> completion);
    // Takes the titled box and the toast out of their views (the exits do).
    static void removeMessageBoxes();
    // Puts `box` into `view` unless it is in a view already.
    static void place(const std::shared_ptr<platform::View>& box, const std::shared_ptr<platform::View>& view);
};

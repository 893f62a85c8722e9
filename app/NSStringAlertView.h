#pragma once
// The short toast of the travel screens: a text-only box with 12-point text,
// 200 points below the view's centre (160 on a 480-point screen), gone at a
// touch or after three seconds. Each call shows its own toast.
#include <memory>
#include <string>

namespace platform {
class ProgressHUD;
class View;
}  // namespace platform

class NSStringAlertView {
public:
    // Nothing when the view is absent.
    static std::shared_ptr<platform::ProgressHUD> showAlertWithStringUIView(const std::string& text,
                                                                           const std::shared_ptr<platform::View>& view);
};

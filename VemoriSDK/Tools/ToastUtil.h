#pragma once
// The voice assistant's notices: a dark text-only panel for 2 seconds, at the
// top centre (an up offset above 0) or the bottom centre, the offsets its
// margins to those edges.
#include <memory>
#include <string>

namespace platform {
class ProgressHUD;
class View;
}  // namespace platform

class ToastUtil {
public:
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastWithTextInViewUpOffsetDownOffset(
        const std::string& text, const std::shared_ptr<platform::View>& view, double upOffset, double downOffset);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastInWindowWithText(const std::string& text);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastInWindowWithTextUpOffset(const std::string& text,
                                                                                             double up);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastInWindowWithTextDownOffset(const std::string& text,
                                                                                               double down);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastWithTextInView(
        const std::string& text, const std::shared_ptr<platform::View>& view);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastWithTextInViewUpOffset(
        const std::string& text, const std::shared_ptr<platform::View>& view, double up);
    static std::shared_ptr<platform::ProgressHUD> showBottomDarkToastWithTextInViewDownOffset(
        const std::string& text, const std::shared_ptr<platform::View>& view, double down);
};

#pragma once
// The vehicle service notice: a pop-up over the whole window with the title
// "通知", the notice text, an optional "see_detail" link to a web page, a
// "do not show again" box and a close button. The box's state is stored in
// the user context when the pop-up closes.
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Control;
class ImageView;
class TextView;
class View;
class ViewController;
}  // namespace platform
class UserContext;

class WeizhangNotify : public std::enable_shared_from_this<WeizhangNotify> {
public:
    static constexpr long kCheckTag = 6;
    static constexpr long kCloseTag = 7;

    WeizhangNotify();

    void setSourceController(std::weak_ptr<platform::ViewController> c) { sourceController_ = std::move(c); }
    void showKeyNotifyDialogWithContentAndUrl(const std::optional<std::string>& content,
                                              const std::optional<std::string>& url);
    void buttonTouch(platform::Control& sender);
    void openNoticeURL(platform::Control& sender);
    static std::string toJsonWithTitleAndUrl(const std::string& title, const std::string& url);
    // The link opens only over HTTPS on a host of the setting "vehicles.notice_link_hosts".
    static bool isAllowedLink(const std::string& url);

    const std::string& shouldShowKeyNotifyAlert() const { return shouldShowKeyNotifyAlert_; }
    const std::shared_ptr<platform::View>& keyNotifyDialogView() const { return keyNotifyDialogView_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& linkButton() const { return linkButton_; }
    const std::shared_ptr<platform::View>& box() const { return box_; }

private:
    void storeChoice();

    std::shared_ptr<UserContext> userContext_;
    int width_ = 0, height_ = 0, buttonHeight_ = 48, margin_ = 22;
    std::string shouldShowKeyNotifyAlert_;
    std::shared_ptr<platform::View> keyNotifyDialogView_, box_;
    std::shared_ptr<platform::ImageView> checkImage_;
    std::shared_ptr<platform::Button> guanbiButton_, linkButton_;
    std::shared_ptr<platform::TextView> textView_;
    std::string keyNotifyUrl_;
    std::weak_ptr<platform::ViewController> sourceController_;
};

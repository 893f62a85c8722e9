#pragma once
// The start page over the window. With a stored phone number and token it
// asks the server for the current start image ("startPageImageAndPopWindowInfo"),
// shows it with a count-down and a skip button (the default image for 2 s when
// there is none), then tells its delegate the user is signed in; a tap on the
// image opens what the image links to instead. Without a stored session it
// shows the default image and after 2 s tells its delegate to sign in.
#include <memory>
#include <string>

#include "messages/account/StartPageImageAndPopWindowInfo1231.pb.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"

class welcomeDelegate;
namespace platform {
class Button;
class Window;
}  // namespace platform

inline constexpr const char* kStartPageMsgType = "startPageImageAndPopWindowInfo";

class WelcomeView : public platform::View {
public:
    static constexpr int kCountDownSeconds = 4;
    static constexpr double kDefaultImageSeconds = 2;

    WelcomeView();
    ~WelcomeView() override;
    const char* className() const override { return "WelcomeView"; }

    void setDelegate(std::weak_ptr<welcomeDelegate> delegate) { delegate_ = std::move(delegate); }
    void startShowWelcomeViewWithWindow(const std::shared_ptr<platform::Window>& window);

    const std::shared_ptr<platform::ImageView>& imageView() const { return image_; }
    const std::shared_ptr<platform::Button>& skipButton() const { return skip_; }
    int secondsLeft() const { return secondsLeft_; }

private:
    void requestStartImage();
    void showServerImage(const std::shared_ptr<platform::Image>& image, const StartPageImageAndPopWindowInfoRsp& content);
    void tick();
    void finishSignedIn();
    void imageTapped();
    void end();

    std::weak_ptr<welcomeDelegate> delegate_;
    std::weak_ptr<platform::Window> window_;
    std::shared_ptr<platform::ImageView> image_;
    std::shared_ptr<platform::Button> skip_;
    StartPageImageAndPopWindowInfoRsp link_;
    platform::RunLoop::CallId timer_ = 0;
    int secondsLeft_ = kCountDownSeconds;
    bool done_ = false;
};

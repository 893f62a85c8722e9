#pragma once
// The camera photo of the selected violation inside its detail: asks the
// server for the photo's state and address, shows a status text while there
// is no photo, downloads the photo (over HTTPS only), retries on a tap where
// that makes sense, and opens the shown photo full screen on a tap.
#include <memory>
#include <string>

#include "platform/ui/View.h"

class EMAsyncImageView;
namespace platform {
class ActivityIndicatorView;
class Button;
class Control;
class Label;
class ViewController;
}  // namespace platform

class WeizhangPhotoView : public platform::View {
public:
    // initWithFrame: (use create: the button needs the shared owner).
    static std::shared_ptr<WeizhangPhotoView> create(const platform::Rect& frame);
    explicit WeizhangPhotoView(const platform::Rect& frame);
    const char* className() const override { return "WeizhangPhotoView"; }

    void setController(std::weak_ptr<platform::ViewController> c) { controller_ = std::move(c); }
    void requestWeizhangPhoto();
    void showBigPhoto(platform::Control&);

    bool reloadable() const { return reloadable_; }
    const std::shared_ptr<EMAsyncImageView>& photoView() const { return photoView_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& progressView() const { return progressView_; }
    const std::shared_ptr<platform::Button>& touchBtn() const { return touchBtn_; }

private:
    void build();
    void reply(const platform::Value* reply, const std::string& code);
    void download(const std::string& url);
    void setBusy(bool busy);

    std::shared_ptr<EMAsyncImageView> photoView_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::ActivityIndicatorView> progressView_;
    std::shared_ptr<platform::Button> touchBtn_;
    bool reloadable_ = false;
    std::weak_ptr<platform::ViewController> controller_;
};

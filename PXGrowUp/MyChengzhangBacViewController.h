#pragma once
// The growth-game tab: hosts the game's one view below everything else,
// pauses and resumes the engine as the tab comes and goes, and turns what
// the game asks for (share a screenshot, invite by SMS, open a page, sign in
// again) into the application's actions.
#include <memory>
#include <string>

#include "PXGrowUp/ChengZhangViewController.h"
#include "platform/device/messaging/MFMessageComposeViewController.h"

class UserContext;
namespace platform {
class Control;
struct Notification;
class View;
}  // namespace platform

class MyChengzhangBacViewController : public ChengZhangViewController,
                                      public platform::MFMessageComposeViewControllerDelegate {
public:
    static constexpr const char* kClassName = "MyChengzhangBacViewController";
    // The tab bar's height, taken off the screen's height.
    static constexpr double kBarsHeight = 49;

    MyChengzhangBacViewController();
    ~MyChengzhangBacViewController() override;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::string& imagePath() const { return imagePath_; }
    void setImagePath(const std::string& path) { imagePath_ = path; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }

    void shareToOtherAndImagePath(const std::string& platformName, const std::string& path);
    void showSuccessView();
    void buttonTouch(platform::Control& sender);
    void messageComposeViewControllerDidFinishWithResult(platform::MFMessageComposeViewController& composer,
                                                         platform::MessageComposeResult result) override;

protected:
    // Sizes the game's view to the screen less `bars` points.
    void sizeGameView(double bars);
    void observe();
    void stopObserving(std::initializer_list<const char*> names);

private:
    void shareGoldPark(const platform::Notification& n);
    void sendSms(const platform::Notification& n);
    void openWebViewWithURL(const platform::Notification& n);
    void gotoLogin();
    void gotoLoginTemp();
    void pushToGoldPark();
    void removeGLView();
    void openIMActivity(const platform::Notification& n);

    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<platform::View> codeView_;
    std::shared_ptr<platform::MFMessageComposeViewController> composer_;
    std::string imagePath_;
};

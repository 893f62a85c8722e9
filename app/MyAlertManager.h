#pragma once
// Toasts and loading views of a screen or widget. A toast goes through the
// process's queued toast centre and outlives the screen; a loading view
// covers a view (or the key window) until it is hidden, and a manager shows
// at most one at a time. Shown means "has a superview"; hiding keeps the
// reference to the last view.
#include <memory>
#include <string>

#include "platform/ui/kit/ProgressHUD.h"

class PelixProgressView;
namespace platform {
class View;
}

class MyAlertManager : public platform::ProgressHUDDelegate, public std::enable_shared_from_this<MyAlertManager> {
public:
    static std::shared_ptr<MyAlertManager> create();
    ~MyAlertManager() override;

    // Queues a toast (main thread).
    static void showAlertMessage(const std::string& text);
    // From any thread: queued on the main thread, which this call waits for.
    void showAlertMessageInstance(const std::string& text);
    void showAlertMessageOnMainThread(const std::string& text);

    // Loading views (main thread). Nothing happens without a view.
    void showLoadingMessageOnView(const std::string& title, const std::shared_ptr<platform::View>& view);
    void showWindowLoadingMessage(const std::string& title);
    void showLoadingMessageIsShowProgressOnView(const std::string& title, bool showProgress,
                                                const std::shared_ptr<platform::View>& view);
    void startAnimationOnMainThread();

    // From any thread; the first two wait for the main thread, the progress does not.
    void updateTitle(const std::string& title);
    void updateTitleOnMainThread(const std::string& title);
    void updateProgress(double progress);
    void updateProgressOnMainThread(double progress);
    void hideLoadingView();
    void hideLoadingViewOnMainThread();
    // On the calling thread.
    void hideLoadingViewNow();
    void hideRotateViewAnimated(bool animated);
    void hideCircularView();

    void hudWasHidden(platform::ProgressHUD& hud) override;

    const std::shared_ptr<PelixProgressView>& rotateProgress() const { return rotateProgress_; }
    const std::shared_ptr<PelixProgressView>& circularProgress() const { return circularProgress_; }

private:
    MyAlertManager() = default;
    static bool isShown(const std::shared_ptr<PelixProgressView>& view);

    std::shared_ptr<PelixProgressView> rotateProgress_;
    std::shared_ptr<PelixProgressView> circularProgress_;
};

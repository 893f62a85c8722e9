#include "app/MyAlertManager.h"

#include "app/widgets/PelixProgressView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ToastCenter.h"

using namespace platform;

std::shared_ptr<MyAlertManager> MyAlertManager::create() {
    return std::shared_ptr<MyAlertManager>(new MyAlertManager());
}

MyAlertManager::~MyAlertManager() = default;

void MyAlertManager::showAlertMessage(const std::string& text) { ToastCenter::defaultCenter().addMessage(text); }

bool MyAlertManager::isShown(const std::shared_ptr<PelixProgressView>& view) { return view && view->superview(); }

void MyAlertManager::showAlertMessageInstance(const std::string& text) {
    std::weak_ptr<MyAlertManager> weak = weak_from_this();
    Dispatch::main().sync([weak, text] {
        if (auto self = weak.lock()) self->showAlertMessageOnMainThread(text);
    });
}

void MyAlertManager::showAlertMessageOnMainThread(const std::string& text) { showAlertMessage(text); }

void MyAlertManager::showLoadingMessageOnView(const std::string& title, const std::shared_ptr<View>& view) {
    showLoadingMessageIsShowProgressOnView(title, false, view);
}

void MyAlertManager::showWindowLoadingMessage(const std::string& title) {
    showLoadingMessageIsShowProgressOnView(title, false, Application::sharedApplication().keyWindow());
}

void MyAlertManager::showLoadingMessageIsShowProgressOnView(const std::string& title, bool showProgress,
                                                            const std::shared_ptr<View>& view) {
    if (!view) return;
    hideCircularView();
    hideRotateViewAnimated(false);
    auto cover = std::make_shared<PelixProgressView>(view->bounds());
    if (showProgress) {
        cover->initWithCircularContentFrame(title, view->bounds());
        circularProgress_ = cover;
    } else {
        cover->initWithLoadingContentFrame(title, view->bounds());
        cover->hudProgress()->setDelegate(std::weak_ptr<ProgressHUDDelegate>(shared_from_this()));
        cover->hudProgress()->setYOffset(-32);
        rotateProgress_ = cover;
    }
    view->addSubview(cover);
}

void MyAlertManager::startAnimationOnMainThread() {
    if (rotateProgress_) rotateProgress_->startAnimation();
}

void MyAlertManager::updateTitle(const std::string& title) {
    std::weak_ptr<MyAlertManager> weak = weak_from_this();
    Dispatch::main().sync([weak, title] {
        if (auto self = weak.lock()) self->updateTitleOnMainThread(title);
    });
}

void MyAlertManager::updateTitleOnMainThread(const std::string& title) {
    if (isShown(rotateProgress_)) rotateProgress_->updateTitle(title);
    if (isShown(circularProgress_)) circularProgress_->updateTitle(title);
}

void MyAlertManager::updateProgress(double progress) {
    std::weak_ptr<MyAlertManager> weak = weak_from_this();
    Dispatch::main().async([weak, progress] {
        if (auto self = weak.lock()) self->updateProgressOnMainThread(progress);
    });
}

void MyAlertManager::updateProgressOnMainThread(double progress) {
    if (isShown(circularProgress_)) circularProgress_->updateProgress(progress);
}

void MyAlertManager::hideLoadingView() {
    std::weak_ptr<MyAlertManager> weak = weak_from_this();
    Dispatch::main().sync([weak] {
        if (auto self = weak.lock()) self->hideLoadingViewOnMainThread();
    });
}

void MyAlertManager::hideLoadingViewOnMainThread() {
    hideRotateViewAnimated(true);
    hideCircularView();
}

void MyAlertManager::hideLoadingViewNow() {
    hideRotateViewAnimated(false);
    hideCircularView();
}

void MyAlertManager::hideRotateViewAnimated(bool animated) {
    if (!isShown(rotateProgress_)) return;
    if (animated && rotateProgress_->hudProgress()) {
        // The cover goes when its HUD reports that it is hidden.
        rotateProgress_->hudProgress()->hide(true);
        return;
    }
    rotateProgress_->stopAnimation();
    rotateProgress_->removeFromSuperview();
}

void MyAlertManager::hideCircularView() {
    if (isShown(circularProgress_)) circularProgress_->removeFromSuperview();
}

void MyAlertManager::hudWasHidden(ProgressHUD& hud) {
    if (isShown(rotateProgress_) && rotateProgress_->hudProgress().get() == &hud) {
        rotateProgress_->stopAnimation();
        rotateProgress_->removeFromSuperview();
    }
}

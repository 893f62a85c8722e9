/*
 * Ties one host view to the engine and passes lifecycle events, data requests and stored values on
 * to the delegate, the gateway and the engine's store. initCocos2dx has to run before
 * updateGLViewSize can have an effect, because the size is set on the director's current engine
 * view.
 */
#include "PXGrowUp/MyCocos2dxManager.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/Cocos2dxAppDelegate.h"
#include "PXGrowUp/GameData.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/Screen.h"

MyCocos2dxManager& MyCocos2dxManager::shareInstance() {
    static MyCocos2dxManager manager;
    return manager;
}

void MyCocos2dxManager::initCocos2dx() {
    auto* director = cocos2d::Director::getInstance();
    // Both have to exist for the early return. The host view outlives an ended director, so a
    // missing engine view alone leads to a new engine view around the old host view.
    if (eaglView_ && director->getOpenGLView()) return;
    auto& app = Cocos2dxAppDelegate::shared();
    const bool first = !eaglView_;
    if (first) {
        app.initGLContextAttrs();
        // Colour and depth formats mean nothing to a Cairo frame; the view starts empty.
        eaglView_ = std::make_shared<platform::EngineHostView>(platform::Rect{{0, 0}, {0, 0}});
        eaglView_->setAccessibilityIdentifier("eaglView");
        eaglView_->setMultipleTouchEnabled(false);
    }
    // An ended director (only tests end it) gets the same view back.
    auto* glview = cocos2d::GLViewImpl::createWithEAGLView(eaglView_);
    glview->setDesignResolutionSize(kDesignWidth, kDesignHeight, cocos2d::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(glview);
    if (first) app.run();
}

void MyCocos2dxManager::updateGLViewSize(double width, double height) {
    auto* glview = cocos2d::Director::getInstance()->getOpenGLView();
    if (!glview) return;
    double scale = platform::Screen::mainScreen().scale();
    // For example, 375 by 618 points at a scale of 2 give a frame of 750 by 1236 pixels.
    glview->setFrameSize(static_cast<float>(width * scale), static_cast<float>(height * scale));
    // Set again because the scale factors depend on the frame. NO_BORDER takes the larger ratio:
    // 750/720 is 1.042 and 1236/1168 is 1.058, so 1.058 is used and a little of the width is cut
    // off.
    glview->setDesignResolutionSize(kDesignWidth, kDesignHeight, cocos2d::ResolutionPolicy::NO_BORDER);
}

void MyCocos2dxManager::applicationDidEnterBackground() { Cocos2dxAppDelegate::shared().applicationDidEnterBackground(); }

void MyCocos2dxManager::applicationWillEnterForeground() {
    Cocos2dxAppDelegate::shared().applicationWillEnterForeground();
}

bool MyCocos2dxManager::isPaused() const { return cocos2d::Director::getInstance()->isPaused(); }

void MyCocos2dxManager::fetchData() { CallToJava::getInstance()->getLoginInfo(); }

void MyCocos2dxManager::releaseData() {
    Cocos2dxAppDelegate::setGLViewAttached(false);
    CallToJava::destroyInstance();
    GameData::destroyInstance();
}

void MyCocos2dxManager::shareBack(bool) { CallToJava::getInstance()->shareBack(); }

void MyCocos2dxManager::setUserDefautValueForKey(const std::string& value, const std::string& key) {
    cocos2d::UserDefault::getInstance()->setStringForKey(key.c_str(), value);
}

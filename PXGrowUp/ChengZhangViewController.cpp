/*
 * Puts the engine's shared view into a platform screen and ties the engine's running to that
 * screen's visibility. Loading the screen takes the view over, the first appearance starts a
 * scene, and later appearances only resume the engine. Which scene starts depends on the login
 * state in GameData. A separate static action hands the player's number to another application
 * through a URL.
 */
#include "PXGrowUp/ChengZhangViewController.h"

#include "PXGrowUp/Cocos2dxAppDelegate.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/MyCocos2dxManager.h"
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/EngineHostView.h"

using namespace cocos2d;

void ChengZhangViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::rgb(0, 255, 0));
    // Armed at load and consumed by the first viewWillAppear, so returning to the screen keeps the
    // scene that was running.
    firstTime = true;
    initGLView();
}

void ChengZhangViewController::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    log("ChengZhangWillAppear");
    platform::Application::sharedApplication().setStatusBarHiddenWithAnimation(true, false);
    // Comes before startScene, so the engine is told of the foreground before a first scene is
    // handed to it.
    MyCocos2dxManager::shareInstance().applicationWillEnterForeground();
    if (firstTime) {
        firstTime = false;
        startScene();
    }
}

void ChengZhangViewController::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    MyCocos2dxManager::shareInstance().applicationDidEnterBackground();
    platform::Application::sharedApplication().setStatusBarHiddenWithAnimation(false, false);
}

// Takes the one engine view away from whichever screen held it last and places it at index 0,
// beneath the other subviews. Without a view it returns early and leaves the attached flag as it
// was.
void ChengZhangViewController::initGLView() {
    log("initGLView");
    auto game = MyCocos2dxManager::shareInstance().eaglView();
    if (!game) return;
    if (game->superview()) game->removeFromSuperview();
    view()->insertSubviewAtIndex(game, 0);
    // From here on, applicationDidEnterBackground pauses the director even when no login has
    // succeeded.
    Cocos2dxAppDelegate::setGLViewAttached(true);
}

void ChengZhangViewController::startScene() {
    auto* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    Scene* scene = nullptr;
    // Any state but LOGIN_SUCCESS, including a failed login, leads to the loading scene.
    if (GameData::getInstance()->loginState == LOGIN_SUCCESS) {
        log("MainScene");
        scene = MainScene::createScene();
    } else {
        log("LoadingScene");
        scene = LoadingScene::createScene();
    }
    // runWithScene is meant for the director's first scene only; when one is already running, as
    // after an earlier game screen, it has to be replaced.
    if (director->getRunningScene()) {
        log("replaceScene");
        director->replaceScene(scene);
    } else {
        log("runWithScene");
        director->runWithScene(scene);
    }
}

void ChengZhangViewController::openUrl() {
    auto data = GameData::getInstance();
    // The casual game is given who plays, never the access token.
    std::string who = data->telephone + "-";
    // The "-" stays at the end of the encoded text even when the telephone is empty.
    std::string url = "Mervik://" + platform::Base64::encode(platform::toBytes(who));
    auto& app = platform::Application::sharedApplication();
    std::string download = platform::Settings::shared().string("game.casual_game_download_url");
    // From system version 9 on, the result of opening counts too: a refusal at either step leads
    // to the download page. Below 9 only the bare scheme is tested, and the result of openURL is
    // not looked at.
    if (platform::Device::currentDevice().systemVersionNumber() >= 9) {
        if (app.canOpenURL(url) && app.openURL(url)) {
            log("open succeed");
        } else {
            log("open filed");
            app.openURL(download);
        }
    } else if (app.canOpenURL("Mervik://")) {
        app.openURL(url);
    } else {
        app.openURL(download);
    }
}

#include "PXGrowUp/Scenes/LoadingScene.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/Scenes/MainScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"

using namespace cocos2d;

Scene* LoadingScene::createScene() {
    auto* scene = Scene::create();
    scene->addChild(LoadingScene::create());
    return scene;
}

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    setName("LoadingScene");
    GameData::getInstance()->canUpdateInfo = false;
    auto size = Director::getInstance()->getWinSize();
    auto* caption = Label::createWithSystemFont("LoadingScene", "", 40);
    caption->setName("caption");
    caption->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(caption);
    return true;
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    auto data = GameData::getInstance();
    auto gateway = CallToJava::getInstance();
    if (data->isOther == "0") gateway->loadClientInfo();
    data->m_MsgType = 200;
    data->resetRequestCount();
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, [](Ref*) {}, "LoadingScene");
    center->addObserver(this, [](Ref*) {}, "getTelephoneToken");
    if (data->isOther == "0" && data->loginState != LOGIN_SUCCESS) gateway->getLoginInfo();
    schedule(&LoadingScene::watchLogin, 0);
}

void LoadingScene::onExit() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

void LoadingScene::watchLogin(float) {
    if (movedOn_ || GameData::getInstance()->loginState != LOGIN_SUCCESS) return;
    movedOn_ = true;
    Director::getInstance()->replaceScene(MainScene::createScene());
}

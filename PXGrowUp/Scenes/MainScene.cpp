#include "PXGrowUp/Scenes/MainScene.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"

using namespace cocos2d;

Scene* MainScene::createScene() {
    auto* scene = Scene::create();
    scene->addChild(MainScene::create());
    return scene;
}

bool MainScene::init() {
    if (!Layer::init()) return false;
    setName("MainScene");
    auto size = Director::getInstance()->getWinSize();
    caption_ = Label::createWithSystemFont("", "", 40);
    caption_->setName("caption");
    caption_->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(caption_);
    redraw();
    return true;
}

void MainScene::onEnter() {
    Layer::onEnter();
    auto data = GameData::getInstance();
    data->m_MsgType = 201;
    data->canUpdateInfo = true;
    auto* center = NotificationCenter::getInstance();
    center->addObserver(this, [](Ref*) {}, "getResult");
    center->addObserver(this, [this](Ref*) { refreshDone(); }, "MainScene");
    center->addObserver(this, [this](Ref*) { redraw(); }, "UpdateBackground");
    schedule(&MainScene::saveTimer, 60);
}

void MainScene::onExit() {
    NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

void MainScene::refreshDone() {
    auto data = GameData::getInstance();
    data->updateInfoDone = false;
    data->isUpdateInfoing = false;
    data->getMyNoticesRsp = false;
    data->queryGrowupStatusRsp = false;
    data->getWeatherInfoRsp = false;
    redraw();
}

void MainScene::redraw() {
    auto data = GameData::getInstance();
    const GrowupStatus& status = data->isOther == "0" ? data->selfStatus : data->otherStatus;
    caption_->setString("MainScene level " + std::to_string(status.level) + (data->isDaytime ? " day" : " night"));
}

void MainScene::saveTimer(float) {
    if (GameData::getInstance()->isOther == "0") CallToJava::getInstance()->saveClientInfo();
}

#include "PXGrowUp/MyChengzhangBacViewController.h"

#include "PXGrowUp/MyCocos2dxManager.h"
#include "app/UserContext.h"
#include "app/shell/RedBadgeManager.h"
#include "app/shell/TabHomeSupport.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<MyChengzhangBacViewController> registered(MyChengzhangBacViewController::kClassName);
}

MyChengzhangBacViewController::MyChengzhangBacViewController() {
    TabHomeSupport::setTabImages(*this, "0_chengzhang_normal", "0_chengzhang_pressed", {6, 0, -6, 0});
}

void MyChengzhangBacViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setLeftButtonHiden(true);
}

void MyChengzhangBacViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    if (auto game = MyCocos2dxManager::shareInstance().eaglView()) {
        game->setFrame(view()->bounds());
        view()->addSubview(game);
    }
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}

void MyChengzhangBacViewController::viewDidAppear(bool animated) {
    PelixBaseViewController::viewDidAppear(animated);
    UserContext::getInstance()->setIsChengZhangTixiForground(true);
    UserContext::getInstance()->setHasOpenChengzhang(std::string("yes"));
}

void MyChengzhangBacViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    UserContext::getInstance()->setIsChengZhangTixiForground(false);
}

#include "QuorinPlugIn/Account/Wallet/RuvexSuccessfulController.h"

#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void RuvexSuccessfulController::viewDidLoad() {
    RuvexVesquinViewController::viewDidLoad();
    CreatePayNavWithTitle("开通成功");
    HideCommonBackButton(true);
    const double width = VesquinLook::screenWidth();
    view()->addSubview(VesquinLook::centredLabel({0, 90, width, 25}, "您已成功开通零钱账户", platform::Color::rgb(51, 51, 51),
                                                 platform::Font::boldSystemFontOfSize(18)));
    auto ok = VesquinLook::blueButton({25, 180, width - 50, 50}, "确定", 0);
    std::weak_ptr<RuvexSuccessfulController> weak = std::static_pointer_cast<RuvexSuccessfulController>(self());
    ok->addTargetActionForControlEvents(weak, &RuvexSuccessfulController::button, platform::ControlEventTouchUpInside);
    view()->addSubview(ok);
}

namespace {
const platform::RegisterViewController<RuvexSuccessfulController> registeredRuvexSuccessfulController(
    RuvexSuccessfulController::kClassName);
}

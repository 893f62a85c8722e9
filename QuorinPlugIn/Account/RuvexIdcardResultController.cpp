#include "QuorinPlugIn/Account/RuvexIdcardResultController.h"

#include "QuorinPlugIn/Account/AccountSelectorRegistry.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

void RuvexIdcardResultController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("textLabel", textLabel_);
    c.action<kIdcardResultExitByControl>(this);
}

void RuvexIdcardResultController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    RemoveStaleNavViews();
    CreateCommonNav("PayNavView");
    // No way back to the pictures: the page is left through its button only.
    if (auto bar = viewBaseNav()) {
        for (const auto& button : {bar->btnBack(), bar->btnRight()})
            if (button) {
                button->setHidden(true);
                button->setEnabled(false);
            }
        if (auto title = bar->lblTitle()) title->setText("身份证上传");
    }
    navigationItem()->setHidesBackButton(true);
    if (auto label = textLabel()) label->setText(text_);
}

namespace {
const platform::RegisterViewController<RuvexIdcardResultController> registeredRuvexIdcardResultController(
    RuvexIdcardResultController::kClassName);
}

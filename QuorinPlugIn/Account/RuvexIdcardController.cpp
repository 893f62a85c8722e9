#include "QuorinPlugIn/Account/RuvexIdcardController.h"

#include "platform/ui/ClassRegistry.h"

void RuvexIdcardController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle("身份证上传");
}

namespace {
const platform::RegisterViewController<RuvexIdcardController> registration(RuvexIdcardController::kClassName);
}

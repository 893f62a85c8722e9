#include "QuorinPlugIn/Account/RuvexFeedbackViewController.h"

#include "platform/ui/ClassRegistry.h"

void RuvexFeedbackViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    setTitle("意见反馈");
}

namespace {
const platform::RegisterViewController<RuvexFeedbackViewController> registration(RuvexFeedbackViewController::kClassName);
}

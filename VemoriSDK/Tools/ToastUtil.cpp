#include "VemoriSDK/Tools/ToastUtil.h"

#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastWithTextInViewUpOffsetDownOffset(
    const std::string& text, const std::shared_ptr<View>& view, double upOffset, double downOffset) {
    if (!view) return nullptr;
    auto hud = ProgressHUD::showHUDAddedToAnimated(view, true);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelText(text);
    hud->setMargin(8);
    hud->setRemoveFromSuperViewOnHide(true);
    // A notice, not a cover: what lies around and under it stays tappable.
    hud->setUserInteractionEnabled(false);
    hud->panel()->layer()->setCornerRadius(6);
    hud->layoutIfNeeded();
    // The panel's centre sits its half height plus the margin from the edge.
    const double half = hud->panel()->frame().size.height / 2, middle = view->bounds().size.height / 2;
    hud->setYOffset(upOffset > 0 ? upOffset + half - middle : middle - downOffset - half);
    hud->layoutIfNeeded();
    hud->hideAfterDelay(true, 2);
    return hud;
}

namespace {
std::shared_ptr<View> keyWindow() { return Application::sharedApplication().keyWindow(); }
}  // namespace

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastInWindowWithText(const std::string& text) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, keyWindow(), 0, 108);
}

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastInWindowWithTextUpOffset(const std::string& text, double up) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, keyWindow(), up, 0);
}

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastInWindowWithTextDownOffset(const std::string& text,
                                                                                     double down) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, keyWindow(), 0, down);
}

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastWithTextInView(const std::string& text,
                                                                         const std::shared_ptr<View>& view) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, view, 0, 108);
}

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastWithTextInViewUpOffset(const std::string& text,
                                                                                 const std::shared_ptr<View>& view,
                                                                                 double up) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, view, up, 0);
}

std::shared_ptr<ProgressHUD> ToastUtil::showBottomDarkToastWithTextInViewDownOffset(const std::string& text,
                                                                                   const std::shared_ptr<View>& view,
                                                                                   double down) {
    return showBottomDarkToastWithTextInViewUpOffsetDownOffset(text, view, 0, down);
}

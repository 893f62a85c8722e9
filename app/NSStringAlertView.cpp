/*
 * Attaches a text HUD to the given view, shows it and starts its timed hiding, which a tap can
 * precede.
 */
#include "app/NSStringAlertView.h"

#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

std::shared_ptr<ProgressHUD> NSStringAlertView::showAlertWithStringUIView(const std::string& text,
                                                                          const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view);
    view->addSubview(hud);
    hud->setMode(ProgressHUDMode::Text);
    hud->setLabelFont(Font::systemFontOfSize(12));
    hud->setLabelText(text);
    hud->setMargin(10);
    hud->setYOffset(Screen::mainScreen().bounds().height() == 480 ? 160 : 200);
    // Without this, hidden toasts would stay behind as subviews.
    hud->setRemoveFromSuperViewOnHide(true);
    // The HUD holds the recognizer and the recognizer holds this lambda, so a strong pointer would
    // keep the HUD alive forever.
    std::weak_ptr<ProgressHUD> weak = hud;
    hud->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        if (auto shown = weak.lock()) shown->hide(true);
    }));
    hud->show(true);
    hud->hideAfterDelay(true, 3);
    return hud;
}

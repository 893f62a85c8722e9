/*
 * Builds and shows an alert that tells the user positioning is not allowed and, where possible,
 * offers a button leading to the settings. Both entry points choose a container, the button titles
 * and an address, then hand them to showTip, which wires the tap and returns the alert already
 * shown. The order of the titles matters, because the tap handler decides by index alone.
 */
#include "TelvixLibrary/XUIPostionTip.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {


// The title and the message of both tips in a 280 x 150 container.
std::shared_ptr<View> textContainer(const std::string& appName) {
    // The title takes heights 0 to 60 and the message 60 to 120, which leaves 30 free at the
    // bottom.
    auto container = std::make_shared<View>(Rect{0, 0, 280, 150});
    auto title = std::make_shared<Label>(Rect{0, 0, 280, 60});
    title->setTextAlignment(TextAlignment::Center);
    title->setText(localized("无法定位"));
    auto message = std::make_shared<Label>(Rect{0, 60, 280, 60});
    message->setTextAlignment(TextAlignment::Center);
    // Zero lines means no limit, so the long message wraps.
    message->setNumberOfLines(0);
    message->setFont(Font::systemFontOfSize(14));
    message->setText(localized("请在iPhone的“设置－隐私－定位服务”中允许") + " " + appName + " " + localized("使用定位服务"));
    container->addSubview(title);
    container->addSubview(message);
    return container;
}

// The opening button must stay second: showTip ignores index 0, so the lone confirm button merely
// closes the alert.
std::vector<std::string> buttonTitles(bool canOpen) {
    if (canOpen) return {localized("取消"), localized("立即开启")};
    return {localized("确定")};
}

// Every tap is logged; "立即开启" opens `address` when the phone can; the alert then closes.
std::shared_ptr<AlertView> showTip(std::shared_ptr<View> container, const std::vector<std::string>& titles,
                                   std::string address) {
    auto alert = std::make_shared<AlertView>("", "", std::weak_ptr<AlertViewDelegate>(), std::nullopt, titles);
    alert->setContainerView(std::move(container));
    alert->setUseMotionEffects(true);
    // The address is captured by value because the handler outlives this call; the alert arrives
    // as an argument, so the handler holds no owning pointer to it.
    alert->setOnButtonTouchUpInside([address](AlertView& view, long index) {
        Log::system().info("Block: Button at position {} is clicked on alertView {}.", index, view.tag());
        auto& app = Application::sharedApplication();
        if (index > 0 && app.canOpenURL(address)) app.openURL(address);
    });
    alert->show();
    return alert;
}

}  // namespace

std::shared_ptr<AlertView> XUIPostionTip::showAppSettingWithAppName(const std::string& appName) {
    auto& app = Application::sharedApplication();
    if (Device::currentDevice().systemVersionNumber() >= 8.0) {
        auto picture = std::make_shared<ImageView>(Image::named("posTip.png"));
        picture->setFrame({0, 0, 200, 100});
        auto container = std::make_shared<View>(Rect{0, 0, 200, 100});
        container->addSubview(picture);
        container->layer()->setCornerRadius(10);
        // Without clipping, the picture would cover the rounded corners.
        container->setClipsToBounds(true);
        return showTip(container, {localized("取消"), localized("立即开启")}, kAppSettingsURL);
    }
    return showTip(textContainer(appName), buttonTitles(app.canOpenURL(kLocationSettingsURL)), kLocationSettingsURL);
}

std::shared_ptr<AlertView> XUIPostionTip::showSysLocationSettingWithAppName(const std::string& appName) {
    bool canOpen = Application::sharedApplication().canOpenURL(kLocationSettingsURL);
    return showTip(textContainer(appName), buttonTitles(canOpen), kLocationSettingsURL);
}

#include "shell/AboutViewController.h"

#include "app/UIColorExtend.h"
#include "shell/detail/ShellText.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<AboutViewController> registeredAboutViewController(AboutViewController::kClassName);

using shelltext::localized;

// A missing key or a value that is not text gives an empty string, so the labels are still built.
std::string info(const char* key) {
    auto v = Bundle::main()->infoValue(key);
    return v && v->is_string() ? v->get<std::string>() : "";
}

std::shared_ptr<Label> centred(const Rect& frame, double size, const Color& colour, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(colour);
    label->setText(text);
    return label;
}
}  // namespace

void AboutViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("mine_about_app"));
    setLeftButtonHiden(false);
    const double w = width(), h = height();
    // Centres by halving what is left of the width: at w = 320 the icon starts at x = 110 and ends
    // at 210.
    auto icon = std::make_shared<ImageView>(Rect{(w - 100) / 2, 50, 100, 100});
    icon->setImage(Image::named("Icon.png"));
    view()->addSubview(icon);
    const Color red = Color::rgb(219, 72, 35);
    view()->addSubview(centred({0, 170, w, 20}, 17, red, info("CFBundleDisplayName")));
    view()->addSubview(centred({0, 190, w, 20}, 12, red, localized("mine_about_app_version") + "v" +
                                                             info("CFBundleShortVersionString")));
    auto notice = centred({0, h - 164, w, 80}, 11, Color::black(), localized("mine_about_copyright"));
    notice->setNumberOfLines(0);
    view()->addSubview(notice);
    // Placed from the notice's frame: its bottom edge meets the notice's top, so moving the notice
    // moves the button and underline too.
    auto statement = std::make_shared<Button>(Rect{(w - 100) / 2, notice->frame().y() - 30, 100, 30});
    statement->setTitleForState(localized("mine_about_special_explain"), ControlStateNormal);
    statement->setTitleColorForState(UIColorExtend::getColor("0091ea"), ControlStateNormal);
    statement->titleLabel()->setFont(Font::systemFontOfSize(16));
    // buttonTouch ignores senders with another tag, so this number and the test there must change
    // together.
    statement->setTag(1);
    statement->addTargetActionForControlEvents(weakSelf<AboutViewController>(), &AboutViewController::buttonTouch,
                                               ControlEventTouchUpInside);
    view()->addSubview(statement);
    auto underline = std::make_shared<View>(Rect{(w - 64) / 2, statement->frame().maxY() - 4, 64, 1});
    underline->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(underline);
}

void AboutViewController::leftButtonTouch(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void AboutViewController::buttonTouch(Control& sender) {
    if (sender.tag() != 1) return;
    auto web = std::dynamic_pointer_cast<PelixBaseViewController>(
        ClassRegistry::shared().makeViewController("MyWebViewController"));
    auto nav = navigationController();
    // Nothing opens when the web screen is not registered, is not a base screen, or this page is
    // in no navigation stack.
    if (!web || !nav) return;
    web->setExchangeJsonString(toJsonWithTitleAndUrl(localized("mine_about_special_explain"),
                                                     Settings::shared().string("app.statement_host") +
                                                         "/app/ios_statement.html"));
    nav->pushViewControllerAnimated(web, true);
}

/*
 * Lays out the title, a read-only text and a confirm button from the size of the view, and reads
 * the file once while the view loads. Confirming only pops the screen; no result goes back to the
 * one that pushed it.
 */
#include "ZqvLib/ZendalAgreementViewController.h"

#include "platform/foundation/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {
const RegisterViewController<ZendalAgreementViewController> registeredZendalAgreementViewController(
    "ZendalAgreementViewController");
}

void ZendalAgreementViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width(), H = view()->bounds().height();
    lbAgreementTitle_ = std::make_shared<Label>(Rect{10, 70, W - 20, 30});
    lbAgreementTitle_->setFont(Font::boldSystemFontOfSize(16));
    lbAgreementTitle_->setTextAlignment(TextAlignment::Center);
    lbAgreementTitle_->setText(titleName_);
    view()->addSubview(lbAgreementTitle_);
    // Ends at H - 65, which leaves 10 above the button at H - 55. With H = 568 the text runs from
    // 105 to 503 and the button from 513 to 553.
    tvAgreement_ = std::make_shared<TextView>(Rect{10, 105, W - 20, H - 170});
    tvAgreement_->setEditable(false);
    // A missing or unreadable file shows an empty text.
    auto path = Files::safeJoin(Files::resourcesDir(), "ZqvLib.Bundle/" + fileName_ + ".txt");
    std::string text = path ? Files::readText(*path).value_or("") : std::string();
    std::string shown;
    // Indents every line after the first with a tab: "a\nb" becomes "a\n\tb". Going byte by byte
    // does not break UTF-8, where a newline byte never occurs inside a longer character.
    for (char c : text) {
        shown += c;
        if (c == '\n') shown += '\t';
    }
    tvAgreement_->setText(shown);
    view()->addSubview(tvAgreement_);
    auto confirm = std::make_shared<Button>(Rect{20, H - 55, W - 40, 40});
    confirm->setTitleForState("确定");
    confirm->setBackgroundColor(Color::rgb(2, 163, 254));
    confirm->setTitleColorForState(Color::white());
    confirm->addTargetActionForControlEvents(std::weak_ptr(sharedAs<ZendalAgreementViewController>()),
                                             &ZendalAgreementViewController::confirmAgreement, ControlEventTouchUpInside);
    view()->addSubview(confirm);
}

void ZendalAgreementViewController::confirmAgreement(Control&) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

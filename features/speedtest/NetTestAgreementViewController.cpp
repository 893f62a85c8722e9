/*
 * Registers the agreement screen under its class name and builds its text once, when the view
 * loads, from numbered localized strings joined into one attributed text for a read-only view.
 */
#include "features/speedtest/NetTestAgreementViewController.h"

#include "app/UIColorExtend.h"
#include "features/speedtest/NetTestService.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {
const RegisterViewController<NetTestAgreementViewController> registeredNetTestAgreementViewController(
    NetTestAgreementViewController::kClassName);
}

void NetTestAgreementViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("network_test_agreement_title"));
    initViews();
}

void NetTestAgreementViewController::initViews() {
    textView_ = std::make_shared<TextView>(Rect{0, 0, double(width()), double(height() - 64)});
    textView_->setEditable(false);
    textView_->setTextColor(UIColorExtend::getColor("757575"));
    textView_->setFont(Font::systemFontOfSize(14));
    AttributedString text;
    for (int i = 1; i <= 15; ++i) {
        TextAttributes attributes;
        // Odd pieces keep the regular grey style and even ones turn bold and darker: piece 3 is
        // "network_test_agreement3" in regular 14 point, piece 4 is bold. Another piece needs both
        // a higher loop limit and its own string.
        const bool bold = i % 2 == 0;
        attributes.font = bold ? Font::boldSystemFontOfSize(14) : Font::systemFontOfSize(14);
        attributes.foregroundColor = UIColorExtend::getColor(bold ? "313131" : "757575");
        text.append(AttributedString(platform::localized("network_test_agreement" + std::to_string(i)), attributes));
    }
    textView_->setAttributedText(text);
    view()->addSubview(textView_);
}

/*
 * Shows the social-insurance query screen and takes the user from an identity number to a web
 * page. The query button checks the number locally, and only a number that passes is sent with the
 * user's phone number and token to request a verify code. The reply supplies a page address and a
 * code, which are joined with the phone and identity numbers and opened if LifeModuleRouting
 * allows the address. Failures on the way end in a toast, and the screen stays as it is.
 */
#include "features/life-home/social/SheBaoMainViewController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/NSStringAlertView.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/home/LifeModuleRouting.h"
#include "messages/life/GetSocialAccountVerifyCode3171.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<SheBaoMainViewController> registeredSheBaoMainViewController(
    SheBaoMainViewController::kClassName);

// The accepted first two digits of an identity number; validateIDCardNumber refuses a number that
// starts with anything else, such as "16".
constexpr std::array<std::string_view, 35> kRegionCodes = {
    "11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34", "35", "36", "37", "41", "42", "43",
    "44", "45", "46", "50", "51", "52", "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};

// Picks one of four expressions, compiled once on the first call. Within each length the two
// differ only in February: the leap form accepts day 29, the other stops at 28. The 15-character
// forms end in three digits, without the check character of the 18-character ones.
const Regex& pattern(bool eighteen, bool leap) {
    static const Regex p18leap(
        "^[1-9][0-9]{5}19[0-9]{2}((01|03|05|07|08|10|12)(0[1-9]|[1-2][0-9]|3[0-1])|(04|06|09|11)(0[1-9]|[1-2][0-9]|30)|02(0[1-9]|[1-2][0-9]))[0-9]{3}[0-9Xx]$",
        RegexOption::CaseInsensitive);
    static const Regex p18(
        "^[1-9][0-9]{5}19[0-9]{2}((01|03|05|07|08|10|12)(0[1-9]|[1-2][0-9]|3[0-1])|(04|06|09|11)(0[1-9]|[1-2][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))[0-9]{3}[0-9Xx]$",
        RegexOption::CaseInsensitive);
    static const Regex p15leap(
        "^[1-9][0-9]{5}[0-9]{2}((01|03|05|07|08|10|12)(0[1-9]|[1-2][0-9]|3[0-1])|(04|06|09|11)(0[1-9]|[1-2][0-9]|30)|02(0[1-9]|[1-2][0-9]))[0-9]{3}$",
        RegexOption::CaseInsensitive);
    static const Regex p15(
        "^[1-9][0-9]{5}[0-9]{2}((01|03|05|07|08|10|12)(0[1-9]|[1-2][0-9]|3[0-1])|(04|06|09|11)(0[1-9]|[1-2][0-9]|30)|02(0[1-9]|1[0-9]|2[0-8]))[0-9]{3}$",
        RegexOption::CaseInsensitive);
    return eighteen ? (leap ? p18leap : p18) : (leap ? p15leap : p15);
}

// The digits as a number; -1 when one of them is not a digit.
int digits(std::string_view text) {
    int n = 0;
    for (char c : text) {
        // The -1 is harmless to the callers' year test: -1 % 4 is -1, not 0, so the non-leap
        // expression is chosen, and it refuses the text for its non-digit.
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Accepts an X at any place, since it sees only the typed piece; the expressions in pattern()
// allow it just at the end of an 18-character number.
bool identityCharacters(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'X' || c == 'x'; });
}

}  // namespace

void SheBaoMainViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : localized("life_module_sbcx"));
    setLeftButtonHiden(false);
    view()->setBackgroundColor(Color::white());
    initViews();
}

void SheBaoMainViewController::initViews() {
    const double W = width(), M = margin(), G = buttonMargin();
    // Values start after the 48-wide caption and a gap of 36, and stop 24 short of the right
    // margin. With W 320 and M 10, valueX is 94 and valueW is 192.
    const double valueX = M + 48 + 36, valueW = W - valueX - 24 - M;
    view()->addSubview(lifeviews::label(Rect{M, 0, 48, kRowHeight}, localized("life_city"), 12));
    // The city is a fixed label, not an input, so it plays no part in the request.
    view()->addSubview(lifeviews::label(Rect{valueX, 0, valueW, kRowHeight}, localized("life_insurance_city"), 16));
    view()->addSubview(lifeviews::line(Rect{M, kRowHeight - 1, contentWidth(), 1}));

    view()->addSubview(lifeviews::label(Rect{M, kRowHeight, 48, kRowHeight}, localized("life_identity_card_id"), 12));
    numberField_ = std::make_shared<TextField>(Rect{valueX, kRowHeight, valueW, kRowHeight});
    numberField_->setPlaceholder(localized("life_hint_input_identity_card_id"));
    numberField_->setFont(Font::systemFontOfSize(16));
    numberField_->setTextColor(UIColorExtend::getColor("313131"));
    numberField_->setReturnKeyType(ReturnKeyType::Done);
    // The default keyboard offers letters, which the final X needs; the delegate's change check
    // keeps the other letters out.
    numberField_->setKeyboardType(KeyboardType::Default);
    // Held weakly, because the screen owns the field and a strong reference back would keep both
    // alive.
    numberField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<SheBaoMainViewController>()));
    view()->addSubview(numberField_);
    view()->addSubview(lifeviews::line(Rect{M, 2 * kRowHeight - 1, contentWidth(), 1}));

    view()->addSubview(lifeviews::label(Rect{M, 2 * kRowHeight, W - 2 * M, 30}, localized("life_insurance_city_note"), 12, "ff3d00"));

    queryButton_ = std::make_shared<Button>(Rect{G, 2 * kRowHeight + 30 + G, W - 2 * G, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*queryButton_, "1", localized("life_btn_query"), kQueryTag);
    queryButton_->addTargetActionForControlEvents(weakSelf<SheBaoMainViewController>(), &SheBaoMainViewController::buttonTouch,
                                                  ControlEventTouchUpInside);
    view()->addSubview(queryButton_);
}

bool SheBaoMainViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range,
                                                                                      const std::string& replacement) {
    // An empty replacement is a deletion and has to pass even when the field is full, or a
    // complete number could not be corrected.
    if (replacement.empty()) return true;
    // The length before the change: one more at 17 reaches 18.
    return identityCharacters(replacement) && field.text().size() <= 17;
}

bool SheBaoMainViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

void SheBaoMainViewController::toast(const std::string& text) { NSStringAlertView::showAlertWithStringUIView(text, view()); }

void SheBaoMainViewController::buttonTouch(Control&) {
    numberField_->resignFirstResponder();
    const std::string& number = numberField_->text();
    if (number.empty()) {
        toast(localized("life_toast_identity_card_id_not_empty"));
    } else if (!validateIDCardNumber(number)) {
        toast(localized("life_toast_wrong_identity_card_id"));
    } else {
        getVerifyCode();
    }
}

// Tests run from cheap to strict: trimmed length, first two digits, the date expression, then the
// check character for 18 characters. Each relies on the one before, as the substr calls need the
// length to be settled.
bool SheBaoMainViewController::validateIDCardNumber(const std::optional<std::string>& number) {
    if (!number) return false;
    const auto first = number->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const std::string id = number->substr(first, number->find_last_not_of(" \t\r\n") - first + 1);
    if (id.size() != 18 && id.size() != 15) return false;
    if (std::find(kRegionCodes.begin(), kRegionCodes.end(), std::string_view(id).substr(0, 2)) == kRegionCodes.end())
        return false;
    // The 15-character form has a two-digit year at offset 6 and no check character, so the
    // expression decides alone: "88" selects the leap form, "90" the other.
    if (id.size() == 15) return pattern(false, digits(std::string_view(id).substr(6, 2)) % 4 == 0).matches(id);

    // Has to pass before the sum below: it guarantees that the first 17 characters are digits, so
    // subtracting '0' gives their values.
    if (!pattern(true, digits(std::string_view(id).substr(6, 4)) % 4 == 0).matches(id)) return false;
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (id[std::size_t(i)] - '0') * kWeights[i];
    // The remainder is an index into the string: a sum of 167 leaves 2 and calls for 'X', a sum of
    // 168 leaves 3 and calls for '9'.
    const char check = "10X98765432"[sum % 11];
    return check == id[17] || (check == 'X' && id[17] == 'x');
}

void SheBaoMainViewController::getVerifyCode() {
    auto user = UserContext::getInstance();
    const Bytes request = GetSocialAccountVerifyCode::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setIdNumber(numberField_->text())
                              .build()
                              ->data();
    // This object is passed as the delegate, and the answer is handled in callBackStringErrorCode.
    PostUtil::create()->newMsgTypeContentDelegate(kVerifyCodeType, request, sharedAs<SheBaoMainViewController>());
}

void SheBaoMainViewController::callBackStringErrorCode(const Value* reply, long code) {
    // Covers a failed transfer and a null reply together, so the code below can read the reply; a
    // refusal by the service comes later and shows the service's own message.
    if (code != 1 || !reply) {
        toast(localized("network_fail"));
        return;
    }
    const auto read = messages::readPortReply<GetSocialAccountVerifyCode::Reply>(reply);
    const auto& content = read.content;
    if (!read.succeeded()) {
        toast(read.head.resultMsg());
        return;
    }
    // Each value escaped: the number and the code must not change the address they go into.
    const std::string base = content.verifyCodeUrl();
    // The first value is joined with "?", so the address from the reply is taken to have no query
    // of its own.
    const std::string url = base + "?cellphone=" + WebAddress::percentEscape(UserContext::getInstance()->userTelNumber()) +
                            "&idNumber=" + WebAddress::percentEscape(numberField_->text()) +
                            "&verifyCode=" + WebAddress::percentEscape(content.verifyCode());
    // The address comes from the reply, so it is checked before the page is opened. On refusal
    // only the host is logged, because url carries the phone number, the identity number and the
    // code.
    if (!LifeModuleRouting::mayOpenPage(url)) {
        const auto address = WebAddress::parse(base);
        Log::system().warn("life: the social-insurance page on \"{}\" is not opened", address ? address->host() : "");
        toast(localized("msg_pls_try_later"));
        return;
    }
    LifeModuleRouting::openWebPage(*this, localized("life_insurance"), url);
}

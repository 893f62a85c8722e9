/*
 * Signs the user in: the loaded form checks what was typed, sends either an SMS code request or a
 * login, and takes both replies in one callback. Each request carries its message type as its
 * name, and the callback uses that name to tell the two apart. A successful login is written into
 * UserContext first, and only then is the root screen rebuilt. The three text fields are made in
 * viewDidLoad, so the button actions and the callback depend on it having run.
 */
#include "features/account/PelixLoginNewViewController.h"

#include "app/MyAlertManager.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "messages/account/GetSmsCode121.pb.h"
#include "messages/account/LoginNew1211.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {
// Nothing refers to this object by name; it exists for what its constructor does at static
// initialisation, tying the class to kClassName.
const RegisterViewController<PelixLoginNewViewController> registeredPelixLoginNewViewController(
    PelixLoginNewViewController::kClassName);

// The text is taken by value, so erasing changes a copy and the caller's string stays as it was.
// "138 0000 0000" becomes "13800000000"; other separators, such as dashes, are kept.
std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The four codes listed win over any message in the reply: code "6" reads 用户不存在 even if resultMsg
// holds something else. Any other code shows the server's own message, and the fixed last text
// stands in when that is empty, so the user never gets a blank alert.
std::string reason(const ReplyHead& head) {
    const std::string& code = head.resultCode();
    if (code == "6") return "用户不存在";
    if (code == "7") return "密码错误";
    if (code == "9") return "验证码错误";
    if (code == "14") return "登录次数过多，请稍后再试";
    if (!head.resultMsg().empty()) return head.resultMsg();
    return "登录失败，请稍后再试";
}
}  // namespace

// Builds one input row and adds it to the view at once, so the view must exist by now. Only y
// differs between rows: at 44 high, the steps 30, 84 and 138 leave a gap of 10. The pointer is
// returned so that the caller can set the keyboard and read the text later.
std::shared_ptr<TextField> PelixLoginNewViewController::field(const std::string& placeholder, const std::string& label,
                                                              double y) {
    auto f = std::make_shared<TextField>(Rect{margin(), y, contentWidth(), 44});
    f->setBorderStyle(TextBorderStyle::RoundedRect);
    f->setPlaceholder(placeholder);
    f->setAccessibilityLabel(label);
    f->setFont(Font::systemFontOfSize(16));
    view()->addSubview(f);
    return f;
}

void PelixLoginNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("欢迎登录");
    setLeftButtonHiden(true);
    AppManager::defaultManager()->disableXGPush();
    // Back at the login after the game was shown: the game lets its view go and
    // forgets the player, whose garden the next one would see otherwise.
    if (auto user = UserContext::getInstance(); user->hasOpenChengzhang() == "yes") {
        NotificationCenter::defaultCenter().post("removeGLView");
        // Set back to "no" so that the next login screen to load does not post the notice and
        // release the game data a second time.
        user->setHasOpenChengzhang(std::string("no"));
        // The hook is optional, so it is tested before it is called.
        if (const auto& release = AppManager::hooks().releaseGameData) release();
    }

    phone_ = field("请输入手机号", "手机号", 30);
    phone_->setKeyboardType(KeyboardType::NumberPad);
    // Offers the number stored from the last sign-in. runSignInSequence later compares that stored
    // number with the typed one to notice a change of user.
    phone_->setText(UserContext::getInstance()->userTelNumber());
    password_ = field("请输入服务密码", "密码", 84);
    password_->setSecureTextEntry(true);
    code_ = field("请输入验证码", "验证码", 138);
    code_->setKeyboardType(KeyboardType::NumberPad);
    code_->setDigitsOnly(true);
    // Replaces the full-width frame given by field() to make room for the button. With a margin of
    // 10 and a content width of 300, the input runs from 10 to 200 and the button from 210 to 310.
    code_->setFrame({margin(), 138, contentWidth() - 110, 44});

    // The buttons sit in the view that this controller owns, so their target is weak; a strong one
    // would form a cycle and keep the screen alive.
    auto weak = weakSelf<PelixLoginNewViewController>();
    auto codeButton = std::make_shared<Button>(Rect{margin() + contentWidth() - 100, 138, 100, 44});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*codeButton, "6", "获取验证码", 1);
    codeButton->addTargetActionForControlEvents(weak, &PelixLoginNewViewController::requestCode, ControlEventTouchUpInside);
    view()->addSubview(codeButton);

    auto login = std::make_shared<Button>(Rect{margin(), 210, contentWidth(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*login, "1", "登录", 2);
    login->addTargetActionForControlEvents(weak, &PelixLoginNewViewController::signIn, ControlEventTouchUpInside);
    view()->addSubview(login);

    auto value = UserDefaults::standard().objectForKey(kShowSplashKey);
    // A missing value counts as not yet seen, like any value other than "1". This comes last
    // because a subview added later lies on top, and the guide has to cover the finished form.
    if (!value || *value != "1") showGuide();
}

void PelixLoginNewViewController::viewDidAppear(bool animated) {
    PelixBaseViewController::viewDidAppear(animated);
    // A damaged keychain or settings file took the sign-in with it: the user hears why they
    // are here. Both are taken, so that neither is told again later.
    const bool keychain = platform::Keychain::standard().takeSetAside();
    const bool settings = UserDefaults::standard().takeSetAside();
    // A session the server ended brought the user here from whatever they were doing.
    const auto ended = UserContext::getInstance()->takeSessionEndedNotice();
    // Damaged storage takes precedence over an ended session. The session notice has been taken by
    // now in either case, so when both apply it is dropped, not kept for the next appearance.
    if (keychain || settings) MyAlertManager::showAlertMessage("登录信息已损坏，请重新登录");
    else if (ended) MyAlertManager::showAlertMessage(*ended);
}

void PelixLoginNewViewController::showGuide() {
    // Covers the full bounds of the view. It is kept in a member so that dismissGuide can find it
    // again and take it away.
    guide_ = std::make_shared<View>(view()->bounds());
    guide_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    auto text = std::make_shared<Label>(Rect{0, 120, double(width()), 80});
    text->setText("欢迎使用 Pelix\n话费、流量、生活缴费，一手掌握");
    text->setNumberOfLines(2);
    text->setTextAlignment(TextAlignment::Center);
    text->setTextColor(Color::white());
    text->setFont(Font::systemFontOfSize(18));
    guide_->addSubview(text);
    auto start = std::make_shared<Button>(Rect{margin() + 40, 260, contentWidth() - 80, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*start, "3", "立即体验", 3);
    start->addTargetActionForControlEvents(weakSelf<PelixLoginNewViewController>(),
                                           &PelixLoginNewViewController::dismissGuide, ControlEventTouchUpInside);
    guide_->addSubview(start);
    view()->addSubview(guide_);
}

void PelixLoginNewViewController::dismissGuide(Control&) {
    // The flag is written on dismissal, not when the guide is shown, so an app closed with the
    // guide still open shows it again at the next start.
    UserDefaults::standard().setObjectForKey("1", kShowSplashKey);
    if (guide_) guide_->removeFromSuperview();
    guide_.reset();
}

// Reads the field afresh on each call, so a number typed in groups passes the length check of 11
// and is sent without its gaps.
std::string PelixLoginNewViewController::typedNumber() const { return withoutSpaces(phone_->text()); }

// The type is passed twice: once as the message type and once as the name that comes back to
// callBackStringErrorCodeWithName. The loading message put up here is taken down there.
void PelixLoginNewViewController::send(const std::string& type, const Bytes& content) {
    alertManager()->showLoadingMessageOnView("请稍候", view());
    PostUtil::create()->newMsgTypeContentDelegateWithName(type, content, sharedAs<PelixLoginNewViewController>(), type);
}

void PelixLoginNewViewController::requestCode(Control&) {
    view()->endEditing(true);
    // showAlertMessage returns nothing, so "return" with the call both tells the user and leaves
    // the method before anything is sent.
    if (typedNumber().size() != 11) return MyAlertManager::showAlertMessage("请输入11位手机号");
    send(kSmsCodeType, GetSmsCode::builder().setCellphone(typedNumber()).build()->data());
}

void PelixLoginNewViewController::signIn(Control&) {
    view()->endEditing(true);
    // The checks follow the order of the fields on screen and stop at the first that fails, so one
    // message shows at a time. Nothing is sent until all three pass.
    if (typedNumber().size() != 11) return MyAlertManager::showAlertMessage("请输入11位手机号");
    if (password_->text().empty()) return MyAlertManager::showAlertMessage("请输入服务密码");
    if (code_->text().empty()) return MyAlertManager::showAlertMessage("请输入验证码");
    send(kLoginType, LoginNew::builder()
                         .setCellphone(typedNumber())
                         .setPassword(password_->text())
                         .setSmsCode(code_->text())
                         .build()
                         ->data());
}

void PelixLoginNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                  const std::string& name) {
    // Runs before any branch, so the loading message is gone on every path, failures included.
    alertManager()->hideLoadingViewNow();
    if (code != 1 || !reply) return MyAlertManager::showAlertMessage("网络不给力，请稍后再试");
    // Both kinds of reply are read with the login's type. For an SMS code only the head is used;
    // the content matters to the login alone.
    const auto read = messages::readPortReply<LoginNew::Reply>(reply, messages::TextRule::TextOnly);
    // Returns on success and on failure alike, so an SMS reply can never reach the sign-in below.
    if (name == kSmsCodeType) return MyAlertManager::showAlertMessage(read.succeeded() ? "验证码已发送" : reason(read.head));
    if (!read.succeeded()) return MyAlertManager::showAlertMessage(reason(read.head));
    // The context is filled before the root is reset, because the screens of the tab shell read
    // the number and token from it; the mine tab sends both in its balance request.
    runSignInSequence(typedNumber(), read.content);
    AppManager::defaultManager()->resetRootViewController();
}

// Static and free of the screen's fields: it works on its arguments and UserContext alone, so it
// strips the spaces itself and does not rely on the caller having done so.
void PelixLoginNewViewController::runSignInSequence(const std::string& typedNumber, const LoginNewRsp& content) {
    const std::string number = withoutSpaces(typedNumber);
    auto user = UserContext::getInstance();
    const std::string stored = user->userTelNumber();
    // With "13800000000" stored and "13700000000" typed, the old user's state is cleared. An empty
    // stored number or the same number again leaves the context as it is.
    if (!stored.empty() && stored != number) {
        user->clearUserLoginStatus();
        // The instance is fetched again after the clearing, so that the values below go to the one
        // that is current then. They must follow the clearing, or it could take them away again.
        user = UserContext::getInstance();
    }
    user->setUserToken(content.accessToken());
    user->setUserTelNumber(number);
    user->setUserLoginState(true);
    user->setNeedLogingAgain(false);
    const std::string& isyw = content.isyw();
    // An empty value is stored as "0", so readers of the setting do not have to handle an empty
    // string from the login.
    user->setIsONet(isyw.empty() ? std::string("0") : isyw);
}

/*
 * Shows a payment code as barcode and QR code and keeps it fresh while the screen is up. An
 * appearance asks for the state of the feature; state 1 starts a refresh at once and then every
 * five seconds, while another state pushes the opening screen. A successful refresh writes the
 * code and its amounts to the keychain and redraws the images, along with an enlarged view if one
 * is open. Failures show up as a line under the codes or as an alert, whose tag picks the next
 * step in alertViewClickedButtonAtIndex. Leaving the screen stops the timer and restores the
 * brightness.
 */
#include "ZqvLib/ZQVMainViewController.h"

#include <cmath>

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZQVModifyBalanceViewController.h"
#include "ZqvLib/ZQVOpenViewController.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionResponse.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/kit/CodeImages.h"
#include "platform/ui/kit/PopupMenu.h"

using namespace platform;

namespace {
const RegisterViewController<ZQVMainViewController> registeredZQVMainViewController("ZQVMainViewController");

// The order is tied to the values array in refreshResult, which pairs value and suffix by index. A
// new entry needs its value there and a larger loop bound; clearBarcodeCache follows by itself.
constexpr const char* kSuffixes[] = {"BARCODE", "BARCODE_SYSMLYAMT", "BARCODE_RESTAMT", "BARCODE_OUTDT"};
Color grey(int level) { return Color::rgb(level, level, level); }
constexpr const char* kRefreshFailed = "刷新条形码失败，请稍后再试！";
}  // namespace

ZQVMainViewController::~ZQVMainViewController() {
    if (timer_) timer_->invalidate();
}

// Positions count in the text as already widened, not in the bare code. With 4 blanks and {6, 14,
// 22}, a 20-character code splits into 6, 4, 4 and 6: the first gap fills 6 to 9, four characters
// follow up to 14, and so on. Five blanks need {6, 15, 24} for the same split. A position past the
// end is skipped, so a 3-character code comes back unchanged.
std::string ZQVMainViewController::grouped(const std::string& code, int blanks, std::initializer_list<std::size_t> positions) {
    std::string text = code;
    for (std::size_t at : positions)
        if (at <= text.size()) text.insert(at, std::string(static_cast<std::size_t>(blanks), ' '));
    return text;
}

std::shared_ptr<Image> ZQVMainViewController::imageRotation(const std::shared_ptr<Image>& image, int orientation) {
    // 1 turns the image by half a turn, 2 and 3 by a quarter turn in opposite directions; a null
    // image or another number returns the input as it is.
    if (!image || orientation < 1 || orientation > 3) return image;
    Size size = image->size();
    // A quarter turn swaps the sides, so 280 by 80 becomes 80 by 280.
    Size out = orientation == 1 ? size : Size{size.height, size.width};
    auto context = GraphicsContext::makeBitmap(out, image->scale());
    if (orientation == 1) {
        context->translateCTM(out.width, out.height);
        context->rotateCTM(M_PI);
    } else if (orientation == 2) {
        context->translateCTM(0, out.height);
        context->rotateCTM(-M_PI / 2);
    } else {
        // Rotating about the origin would throw the image off the canvas, so the origin is moved
        // first. For 3 and a 280 by 80 image, the point (x, y) lands at (80 - y, x), which stays
        // inside 80 by 280.
        context->translateCTM(out.width, 0);
        context->rotateCTM(M_PI / 2);
    }
    image->drawInRect(context->cairo(), Rect{0, 0, size.width, size.height});
    return context->makeImage();
}

// The user name in front keeps the entries of several users apart: name "u" gives "u-BARCODE".
// Without a session the key starts with the dash, so reading, writing and deleting must happen
// under the same session to meet the same entry.
std::string ZQVMainViewController::cacheKey(const char* suffix) const {
    auto session = currentWalletSession();
    return (session ? session->m_username().value_or("") : std::string()) + "-" + suffix;
}

std::optional<std::string> ZQVMainViewController::cached(const char* suffix) const {
    return Keychain::standard().passwordText(kCacheService, cacheKey(suffix));
}

void ZQVMainViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width(), H = view()->bounds().height();
    auto self = sharedAs<ZQVMainViewController>();
    std::weak_ptr<ZQVMainViewController> weak = self;

    back_ = addHeader("付款码");
    back_->addTargetActionForControlEvents(weak, &ZQVMainViewController::goback, ControlEventTouchUpInside);
    menu_ = std::make_shared<Button>(Rect{W - 44, 26, 30, 30});
    menu_->setImageForState(Image::named("ZqvLib.Bundle/menu.png"));
    menu_->setAccessibilityLabel("菜单");
    menu_->addTargetActionForControlEvents(weak, &ZQVMainViewController::openCfgDlg, ControlEventTouchUpInside);
    back_->superview()->addSubview(menu_);

    labelOfTopTip_ = std::make_shared<Label>(Rect{0, 64, W, 30});
    labelOfTopTip_->setText("  付款时请向收银员出示此付款码");
    labelOfTopTip_->setBackgroundColor(grey(245));
    labelOfTopTip_->setTextColor(grey(68));
    view()->addSubview(labelOfTopTip_);
    scrollview_ = std::make_shared<ScrollView>(Rect{0, 94, W, H - 94});
    scrollview_->setContentSize(Size{W, 476});
    view()->addSubview(scrollview_);

    // The codes and the number under them stand in the middle of the phone, whatever its width.
    imageViewOfBarcode_ = std::make_shared<ImageView>(Rect{(W - 280) / 2, 10, 280, 80});
    imageViewOfQRcode_ = std::make_shared<ImageView>(Rect{(W - 150) / 2, 130, 150, 150});
    imageViewOfBarcode_->setAccessibilityLabel("条形码");
    imageViewOfQRcode_->setAccessibilityLabel("二维码");
    for (auto* image : {&imageViewOfBarcode_, &imageViewOfQRcode_}) {
        (*image)->setUserInteractionEnabled(true);
        (*image)->setContentMode(ContentMode::ScaleToFill);
        // The loop runs over the addresses of the two members, so comparing pointers tells which
        // image this is. The flag is captured by value because the tap comes long after the loop
        // has ended.
        bool bar = image == &imageViewOfBarcode_;
        // Weak, since the controller holds the image view, the image view its recogniser and the
        // recogniser this block; a strong pointer would close the circle.
        auto tap = std::make_shared<TapGestureRecognizer>([weak, bar](GestureRecognizer&) {
            if (auto s = weak.lock()) bar ? s->tapBarcode() : s->tapQRCode();
        });
        tap->setNumberOfTapsRequired(1);
        tap->setNumberOfTouchesRequired(1);
        (*image)->addGestureRecognizer(tap);
        scrollview_->addSubview(*image);
    }
    labeOfBarcodeNumber_ = std::make_shared<Label>(Rect{(W - 280) / 2, 95, 280, 25});
    labeOfBarcodeNumber_->setFont(Font::systemFontOfSize(16));
    labeOfBarcodeNumber_->setTextColor(grey(136));
    labeOfBarcodeNumber_->setTextAlignment(TextAlignment::Center);
    labelOfRestamt_ = std::make_shared<Label>(Rect{20, 290, 280, 25});
    labeOfOuttime_ = std::make_shared<Label>(Rect{20, 315, 280, 25});
    for (auto& label : {labelOfRestamt_, labeOfOuttime_}) label->setTextColor(grey(68));
    refreshFailure_ = std::make_shared<Label>(Rect{20, 340, 280, 25});
    refreshFailure_->setTextColor(grey(68));
    refreshFailure_->setText(kRefreshFailed);
    refreshFailure_->setHidden(true);
    for (auto& label : {labeOfBarcodeNumber_, labelOfRestamt_, labeOfOuttime_, refreshFailure_}) scrollview_->addSubview(label);

    usrmlyamt_.clear();
    sysmlyamt_.clear();
    // Empty means that no code has been shown since loading; loopToRefreshBarcode then sends an
    // empty string in place of the cached code.
    barcodeTemp_.clear();
    barcode_ = kNoCode;
    auto session = currentWalletSession();
    Log::system().info("读取用户{}的条码缓存记录",
                       platform::LogMask::maskPhone(session ? session->m_username().value_or("") : ""));
    loading_ = std::make_shared<ZendalLoadingBar>();
}

void ZQVMainViewController::viewDidAppear(bool animated) {
    ZendalBaseViewController::viewDidAppear(animated);
    auto& screen = Screen::mainScreen();
    // Taken once per stay on screen. A second reading after the next line would record the full
    // brightness as the one to restore.
    if (!brightnessFound_) brightnessFound_ = screen.brightness();
    screen.setBrightness(1.0);
    auto code = cached("BARCODE");
    sysmlyamt_ = cached("BARCODE_SYSMLYAMT").value_or("");
    restamt_ = cached("BARCODE_RESTAMT").value_or("");
    outdt_ = cached("BARCODE_OUTDT").value_or("");
    // The cached code is taken over only if this screen already had one; after a fresh load the
    // member stays empty and the first refresh asks without a code.
    if (code && !code->empty() && !barcodeTemp_.empty()) barcodeTemp_ = *code;
    // Refreshing does not start here but in stateResult, once the reply reports state 1.
    postActionRequestData("zendalQryBarpayState", ZendalList{currentWalletSession()});
}

void ZQVMainViewController::viewDidDisappear(bool animated) {
    ZendalBaseViewController::viewDidDisappear(animated);
    // Give the screen back the brightness it had when the codes came up.
    if (brightnessFound_) Screen::mainScreen().setBrightness(*brightnessFound_);
    // Cleared so that the next appearance reads the brightness anew, in case the user has changed
    // it meanwhile.
    brightnessFound_.reset();
    if (timer_) timer_->invalidate();
    // A later appearance gets a new timer through stateResult.
    timer_.reset();
}

void ZQVMainViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    loading_->hide();
    // A missing response becomes an empty value, which the handlers below treat as a failed
    // request.
    std::any data = response ? response->responseData() : std::any();
    if (name == "zendalQryBarpayState") stateResult(data);
    else if (name == "zendalRefreshBarcode") refreshResult(data);
    else if (name == "zendalChangeBarpayState") closeResult(data);
}

void ZQVMainViewController::stateResult(const std::any& data) {
    // Answered after the user left: the codes are not shown, so nothing is
    // refreshed for them; the next appearance asks again.
    if (appearState() != AppearState::Appeared) return;
    const RuvexResponse* r = zendal::replyIn(data);
    if (!r || !r->isSuccess()) {
        // Tag 1 leaves the screen when the alert is answered, as there is no state to show codes
        // for.
        showAlert(1, r && r->text("ERRORINFO") ? zendal::valueOf(*r, "ERRORINFO") : "付款码状态查询失败，请稍后再试！", "确定");
        return;
    }
    // atoll gives 0 for text that is not a number, so such a reply takes the path to the opening
    // screen, like any state but 1.
    barpayState_ = std::atoll(zendal::valueOf(*r, "BARPAY").c_str());
    sysmlyamt_ = zendal::valueOf(*r, "SYSMLYAMT");
    usrmlyamt_ = zendal::valueOf(*r, "USRMLYAMT");
    if (barpayState_ == 1) {
        // Called directly because the timer fires for the first time after five seconds, and the
        // user should not wait that long for a code.
        loopToRefreshBarcode();
        // An earlier timer is stopped before the member is overwritten; otherwise it would go on
        // ticking beside the new one and double the requests.
        if (timer_) timer_->invalidate();
        std::weak_ptr<ZQVMainViewController> weak = sharedAs<ZQVMainViewController>();
        timer_ = Timer::scheduled(std::chrono::seconds(5), true, [weak](Timer&) {
            if (auto s = weak.lock()) s->loopToRefreshBarcode();
        });
        return;
    }
    auto open = std::make_shared<ZQVOpenViewController>();
    open->setPasswordUrl(passwordUrl_);
    open->setSourceController(sharedAs<ViewController>());
    // With the feature not in state 1 the stored codes are dropped, so that a later visit does not
    // pick them up from the keychain.
    clearBarcodeCache();
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(open, true);
}

void ZQVMainViewController::loopToRefreshBarcode() {
    // Posting only queues the request for the action service, so it goes from here.
    std::string code = barcodeTemp_.empty() ? std::string() : cached("BARCODE").value_or("");
    postActionRequestData("zendalRefreshBarcode", ZendalList{currentWalletSession(), code});
}

void ZQVMainViewController::refreshResult(const std::any& data) {
    const ZendalList& list = zendal::list(data);
    // The reply is the first element of a list. An empty list gives null, which counts as a failed
    // refresh below.
    const RuvexResponse* r = list.empty() ? nullptr : zendal::replyIn(list[0]);
    // A failed refresh that raises no prompt (none came back, or the
    // network's or an unreadable reply's failure) would leave the codes
    // standing as if new: say so under them until a refresh comes through;
    // the timer keeps trying. A refusal's prompt tells it itself.
    const bool silent = !r || (!r->isSuccess() && r->RSPCD().value_or("").rfind("-6000", 0) == 0);
    refreshFailure_->setHidden(!silent);
    if (r && r->isSuccess()) {
        std::string payResult = zendal::valueOf(*r, "PAYRESULT");
        if (zendal::valueOf(*r, "SHORTAGEFLG") == "1") {
            // One shortage prompt at a time, however many ticks pass while it is up.
            bool open = m_alertView() && m_alertView()->tag() == 2 && m_alertView()->isVisible();
            if (!payResult.empty() && !open) showAlert(2, payResult, "否", {"是"});
            // Leaves before the new values are read, so the code on show, the amounts and the
            // keychain entries stay as they were. The timer goes on asking.
            return;
        }
        std::string code = zendal::valueOf(*r, "BARCODE");
        sysmlyamt_ = zendal::valueOf(*r, "SYSMLYAMT");
        restamt_ = zendal::valueOf(*r, "RESTAMT");
        outdt_ = zendal::valueOf(*r, "OUTDT");
        auto& keychain = Keychain::standard();
        const std::string* values[] = {&code, &sysmlyamt_, &restamt_, &outdt_};
        // Stored before the display is updated; the next tick reads the code back from here to
        // send it along.
        for (std::size_t i = 0; i < 4; ++i) keychain.setPasswordText(kCacheService, cacheKey(kSuffixes[i]), *values[i]);
        barcodeTemp_ = code;
        displayBarpayInfoUsrmlyamtRestamt(code, sysmlyamt_, restamt_);
        // Tag 0 has no branch in alertViewClickedButtonAtIndex, so the user stays on the codes
        // after confirming.
        if (!payResult.empty()) showAlert(0, payResult, "确定");
        return;
    }
    // The next tick thus asks with an empty code. The images stay on screen, since barcode_ and
    // the image views are not touched.
    barcodeTemp_.clear();
    std::string text = r && r->text("ERRORINFO") ? zendal::valueOf(*r, "ERRORINFO") : kRefreshFailed;
    // Without a reply the line under the codes has already told the failure, so no alert follows.
    if (!r || !mayTellRefusal()) return;
    std::string code = r->RSPCD().value_or("");
    // Tag 3 offers the certification screen, tag 6 clears the cache and leaves. Between them,
    // rfind with position 0 tests for a prefix, so "-60001" matches and returns without an alert
    // or a change to refusal_.
    if (code == "CLI01009") showAlert(3, text, "取消", {"确定"});
    else if (code.rfind("-6000", 0) == 0) return;
    else showAlert(6, text, "确定");
    // Remembers the alert just raised, so that mayTellRefusal can hold back the next ticks while
    // it is visible.
    refusal_ = m_alertView();
}

bool ZQVMainViewController::mayTellRefusal() const {
    // Every tick tells a refusal again while it holds, so one that cannot be
    // told now is not lost. It belongs to the codes: answered in flight after
    // another wallet screen came over them, it would stand on that screen;
    // told at each tick while the user reads the first, the prompts would
    // pile up and outlive the user's answer.
    if (appearState() != AppearState::Appeared) return false;
    // Held weakly: once the alert is gone or dismissed the lock or the visibility test fails, and
    // the next refusal may be told.
    auto standing = refusal_.lock();
    return !(standing && standing->isVisible());
}

void ZQVMainViewController::displayBarpayInfoUsrmlyamtRestamt(const std::string& code, const std::string& usrmlyamt,
                                                              const std::string& restamt) {
    Log::system().debug("pay-code limit {}", usrmlyamt);
    // Ticks often bring values for a code already drawn, so the two images are made again only
    // when it has changed. The number and the amount below are set either way.
    if (code != barcode_) {
        barcode_ = code;
        ivBarImage_ = BarcodeImage::code128ImageWithText(code);
        imageViewOfBarcode_->setImage(ivBarImage_);
        qrCodeImage_ = QRCodeImage::imageWithTextSize(code, 300);
        imageViewOfQRcode_->setImage(qrCodeImage_);
        followChanges();
    }
    barcodeTemp_ = code;
    // Without a code the placeholder is grouped in its place; 4 blanks go with these positions, as
    // worked out at grouped.
    labeOfBarcodeNumber_->setText(grouped(code.empty() ? kNoCode : code, 4, {6, 14, 22}));
    labelOfRestamt_->setText("您当月付款码免密限额为:  " + restamt + "元");
}

// Carries a new code into an enlarged view that is open at the time. The pointers are null while
// the view in question is closed, so the tests skip it.
void ZQVMainViewController::followChanges() {
    if (!zqvAlterViewFlag()) return;
    if (labelInIvBarView_) labelInIvBarView_->setText(grouped(barcode_.empty() ? "00000000000000000000" : barcode_, 5, {6, 15, 24}));
    if (IVInIvBarView_) IVInIvBarView_->setImage(imageRotation(ivBarImage_, 3));
    if (IVInQRCodeView_) IVInQRCodeView_->setImage(qrCodeImage_);
}

void ZQVMainViewController::tapBarcode() {
    Rect frame = view()->frame();
    ivBarView_ = std::make_shared<View>(frame);
    ivBarView_->setBackgroundColor(Color::white());
    IVInIvBarView_ = std::make_shared<ImageView>(Rect{70, 64, frame.width() - 140, frame.height() - 128});
    IVInIvBarView_->setContentMode(ContentMode::ScaleToFill);
    // Turned the same way as in followChanges; the two must agree, or an open view would flip at
    // the next new code.
    IVInIvBarView_->setImage(imageRotation(imageViewOfBarcode_->image(), 3));
    ivBarView_->addSubview(IVInIvBarView_);
    if (barcode_.empty()) barcode_ = "00000000000000000000";
    // Laid out flat and then turned about its centre. The centre is at x = -150 + 200 = 50, so the
    // turned label, 35 wide and 400 tall, covers x from 32.5 to 67.5 and just clears the image,
    // which starts at 70.
    labelInIvBarView_ = std::make_shared<Label>(Rect{-150, frame.height() / 2 - 20, 400, 35});
    labelInIvBarView_->setFont(Font::systemFontOfSize(20));
    labelInIvBarView_->setTextAlignment(TextAlignment::Center);
    labelInIvBarView_->setTransform(AffineTransform::rotation(M_PI / 2));
    labelInIvBarView_->setText(grouped(barcode_, 5, {6, 15, 24}));
    ivBarView_->addSubview(labelInIvBarView_);
    std::weak_ptr<ZQVMainViewController> weak = sharedAs<ZQVMainViewController>();
    ivBarView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        auto s = weak.lock();
        if (!s || !s->ivBarView_) return;
        s->ivBarView_->removeFromSuperview();
        // The members are reset along with the view, so that followChanges finds nothing to update
        // and a new tap builds the view afresh.
        s->ivBarView_.reset();
        s->IVInIvBarView_.reset();
        s->labelInIvBarView_.reset();
    }));
    view()->addSubview(ivBarView_);
}

void ZQVMainViewController::tapQRCode() {
    Rect frame = view()->frame();
    qrCodeView_ = std::make_shared<View>(frame);
    qrCodeView_->setBackgroundColor(Color{0, 0.5, 0, 1});
    IVInQRCodeView_ = std::make_shared<ImageView>(qrCodeView_->bounds());
    IVInQRCodeView_->setBackgroundColor(Color::white());
    // The code keeps its own size in the middle, where ScaleToFill would stretch a square image to
    // the shape of the screen.
    IVInQRCodeView_->setContentMode(ContentMode::Center);
    IVInQRCodeView_->setImage(imageViewOfQRcode_->image());
    qrCodeView_->addSubview(IVInQRCodeView_);
    std::weak_ptr<ZQVMainViewController> weak = sharedAs<ZQVMainViewController>();
    qrCodeView_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
        auto s = weak.lock();
        if (!s || !s->qrCodeView_) return;
        s->qrCodeView_->removeFromSuperview();
        s->qrCodeView_.reset();
        s->IVInQRCodeView_.reset();
    }));
    view()->addSubview(qrCodeView_);
}

void ZQVMainViewController::openCfgDlg(Control& control) {
    std::weak_ptr<ZQVMainViewController> weak = sharedAs<ZQVMainViewController>();
    std::vector<PopupMenuItem> items;
    for (const char* title : {"绑定银行卡", "设置主卡", "修改月限额", "帮助中心", "关闭付款码"}) items.push_back({title, nullptr, 0});
    // The button sits in the header, so its frame is in the header's coordinates; the menu is
    // placed in view() and needs the rectangle converted.
    Rect from = control.superview() ? control.superview()->convertRectToView(control.frame(), view().get()) : control.frame();
    PopupMenu::showMenuInViewFromRectMenuItems(view(), from, std::move(items), [weak](const PopupMenuItem& item, std::size_t) {
        if (auto s = weak.lock()) s->tapMenuItem(item.title);
    });
}

void ZQVMainViewController::tapMenuItem(const std::string& title) {
    // The titles serve as keys: they must match the strings in openCfgDlg letter for letter, and a
    // title without a branch does nothing.
    if (title == "关闭付款码") {
        showAlert(4, "您将要关闭付款码功能，确定要关闭吗？", "取消", {"确定"});
    } else if (title == "修改月限额") {
        // Empty until a state reply has filled it, so the limit page does not open without a
        // current limit to start from.
        if (usrmlyamt_.empty()) return;
        auto limit = std::make_shared<ZQVModifyBalanceViewController>();
        // atol stops at the first character that is not part of a whole number, so "500.00"
        // becomes 500.
        limit->setCurrentUserBalance(std::atol(usrmlyamt_.c_str()));
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(limit, true);
    } else if (title == "绑定银行卡" || title == "设置主卡") {
        pushWebPage(cardMngUrl_, std::nullopt, nullptr);
    } else if (title == "帮助中心") {
        pushWebPage(Settings::shared().string("wallet.help_url"), std::string("付款码"), nullptr);
    }
}

void ZQVMainViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    switch (alert.tag()) {
    case 1:
        leave();
        break;
    case 2:
        if (index == 1) pushWebPage(cardMngUrl_, std::string("银行卡管理"), nullptr);
        else leave();
        break;
    case 3:
        if (index == 0) {
            leave();
        } else {
            // Made by its registered name, so this code does not depend on the class itself. If
            // the registry yields no wallet screen, the cast gives null and nothing is pushed.
            auto certify = ClassRegistry::shared().makeViewController("SafeCertiViewController");
            if (auto screen = std::dynamic_pointer_cast<ZendalBaseViewController>(certify)) {
                // The certification goes back to its source when it succeeds; the reappearance
                // here then asks for the state again and restarts the refresh.
                screen->setSourceController(sharedAs<ViewController>());
                if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
            }
        }
        break;
    case 4:
        if (index == 1) {
            loading_->show(view());
            // Parked before the delay so that no tick fetches a new code while the feature is
            // being closed. closeResult ends in alert 5 on success and on failure, and that alert
            // leaves the screen.
            suspendTimer();
            std::weak_ptr<ZQVMainViewController> weak = sharedAs<ZQVMainViewController>();
            Dispatch::main().after(std::chrono::milliseconds(1100), [weak] {
                if (auto s = weak.lock()) s->doChangeBarpayState();
            });
        }
        break;
    case 5:
    case 6:
        // Both alerts end the visit, so the stored codes go first, while the session still yields
        // the same keys.
        clearBarcodeCache();
        leave();
        break;
    default:
        break;
    }
}

void ZQVMainViewController::doChangeBarpayState() {
    postActionRequestData("zendalChangeBarpayState", ZendalList{currentWalletSession(), 2, std::string(), std::string()});
}

void ZQVMainViewController::closeResult(const std::any& data) {
    const RuvexResponse* r = zendal::replyIn(data);
    if (r && r->isSuccess()) {
        clearBarcodeCache();
        showAlert(5, "付款码功能关闭成功！", "确定");
    } else {
        showAlert(5, r && r->text("ERRORINFO") ? zendal::valueOf(*r, "ERRORINFO") : "关闭付款码功能失败，请稍后再试！", "确定");
    }
}

void ZQVMainViewController::clearBarcodeCache() {
    for (const char* suffix : kSuffixes) Keychain::standard().deletePassword(kCacheService, cacheKey(suffix));
}

void ZQVMainViewController::suspendTimer() {
    // Moves the next firing out of reach without invalidating the timer, so it could still be
    // given a new date.
    if (timer_) timer_->setFireDate(Timer::distantFuture());
}

void ZQVMainViewController::restarTimer() {
    if (timer_) timer_->setFireDate(RunLoop::main().now());
}

void ZQVMainViewController::goback(Control&) { leave(); }

void ZQVMainViewController::leave() {
    auto nav = navigationController();
    if (!nav) return;
    // The bar is brought back before the return, so that the screen below does not come up without
    // it.
    nav->setNavigationBarHidden(false);
    returnTo(sourceController());
}

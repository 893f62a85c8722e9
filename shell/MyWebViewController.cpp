/*
 * Shows one web page with a failure text over it, and can swap that page for a payment page found
 * by scanning a code. Address and timeout are stored first and load() turns them into a request,
 * so they may be set before the view exists; viewDidLoad then makes the first load. Later changes
 * of address load at once. The web view and the scan screen report back through weak delegates, so
 * neither keeps this screen alive.
 */
#include "shell/MyWebViewController.h"

#include "app/MyAlertManager.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/web/WebAddress.h"
#include "platform/ui/web/WebEngine.h"

using namespace platform;

namespace {
const RegisterViewController<MyWebViewController> registeredMyWebViewController(MyWebViewController::kClassName);
}

void MyWebViewController::setWebTitle(const std::string& title) {
    webTitle_ = title;
    setTitleString(title);
}

void MyWebViewController::setWebUrl(const std::string& url) {
    webUrl_ = url;
    // A scan may have left the payment page's timeout behind; a directly given address goes back
    // to the request default.
    timeout_ = URLRequest().timeoutInterval;
    // Before viewDidLoad there is no web view: the address is only remembered.
    if (webView_) load();
}

void MyWebViewController::setExchangeJsonString(const std::string& json) {
    PelixBaseViewController::setExchangeJsonString(json);
    auto values = dictionaryWithJsonString(json);
    // Text that is no JSON, or JSON that is no object, changes none of the page's fields.
    if (!values || !values->is_object()) return;
    auto text = [&](const char* key) {
        auto it = values->find(key);
        // A key that is missing or holds something other than a string leaves its field as it was.
        return it != values->end() && it->is_string() ? std::optional<std::string>(it->get<std::string>()) : std::nullopt;
    };
    if (auto t = text("webTitle")) setWebTitle(*t);
    if (auto n = text("nameStr")) nameStr_ = *n;
    // Taken last, because with a loaded view it starts the load, and title and tag are in place by
    // then.
    if (auto u = text("webUrl")) setWebUrl(*u);
}

void MyWebViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    // The base screen creates this button hidden; only after its viewDidLoad is there one to show.
    if (closeButton()) closeButton()->setHidden(false);
    webView_ = std::make_shared<WebView>(view()->bounds());
    webView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    webView_->setDelegate(std::weak_ptr<WebViewDelegate>(sharedAs<MyWebViewController>()));
    view()->addSubview(webView_);
    failureLabel_ = std::make_shared<Label>(Rect{20, view()->bounds().height() / 2 - 40, view()->bounds().width() - 40, 80});
    failureLabel_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleTopMargin |
                                       ViewAutoresizingFlexibleBottomMargin);
    failureLabel_->setTextAlignment(TextAlignment::Center);
    failureLabel_->setNumberOfLines(0);
    failureLabel_->setTextColor(Color::gray());
    failureLabel_->setText(localized("web_load_failed"));
    failureLabel_->setHidden(true);
    LayoutCheck::allow(failureLabel_, LayoutCheck::MayCover, "the failure's words lie over the blank page");  // over the blank page
    // Added after the web view, so that it lies above it.
    view()->addSubview(failureLabel_);
    // The tag is read only here, so it must be set before the view loads; a later setNameStr does
    // not add the long press.
    if (nameStr_ == kTouchBridgeTag)
        webView_->setPictureLongPressHandler([](const std::shared_ptr<Image>& picture, const std::string&) {
            ALAssetsLibrary().writeImageDataToSavedPhotosAlbumMetadataCompletionBlock(
                picture->pngData(), Value::object(), [](const std::string&, const std::optional<Error>& error) {
                    // The person held a finger on the picture: they hear whether it was kept.
                    // The album answers on a worker; toasts are the main thread's.
                    if (error) Log::system().info("web: the picture was not saved: {}", error->message);
                    // No error gives kPictureSaved. With an error the album permission decides:
                    // authorized means trying later may help, anything else points the person to
                    // the settings.
                    const char* told = !error ? kPictureSaved
                                       : ALAssetsLibrary::authorizationStatus() == ALAuthorizationStatusAuthorized
                                           ? kPictureNotSaved
                                           : kPictureNotSavedNoAccess;
                    // The captured pointer refers to a static string constant, so it stays valid
                    // however late the main queue runs this.
                    Dispatch::main().async([told] { MyAlertManager::showAlertMessage(told); });
                });
        });
    // Comes last because the load's callbacks use failureLabel_ and need the delegate already set.
    load();
}

void MyWebViewController::leftButtonTouch(Control& sender) {
    // With a page history the button stays on this screen; without one the base class pops it.
    if (webView_ && webView_->canGoBack()) {
        view()->endEditing(true);
        webView_->goBack();
        return;
    }
    PelixBaseViewController::leftButtonTouch(sender);
}

// Calls the base version by name: the override above would step back through the page history
// instead of leaving.
void MyWebViewController::closeButtonTouch(Control& sender) { PelixBaseViewController::leftButtonTouch(sender); }

void MyWebViewController::webViewDidStartLoad(WebView&) { failureLabel_->setHidden(true); }

// A page that cannot be reached would leave a blank screen: say so. A load
// that another replaced, or that the page itself stopped, is no failure.
void MyWebViewController::webViewDidFailLoadWithError(WebView&, const Error& error, const std::string&) {
    if (error.domain == NSURLErrorDomain && error.code == NSURLErrorCancelled) return;
    if (error.domain == kWebEngineErrorDomain && error.code == kWebEngineErrorFrameLoadInterrupted) return;
    failureLabel_->setHidden(false);
}

void MyWebViewController::load() {
    if (webUrl_.empty()) return;
    auto request = URLRequest::requestWithURL(webUrl_);
    request.timeoutInterval = timeout_;
    webView_->loadRequest(request);
}

void MyWebViewController::gotoScanView() {
    auto scan = ClassRegistry::shared().makeViewController(kScanScreenClassName);
    auto scanner = std::dynamic_pointer_cast<ScannerScreen>(scan);
    auto nav = navigationController();
    // A registered screen that is no ScannerScreen is refused too, since its result could not be
    // delivered here.
    if (!scanner || !nav) {
        Log::system().info("the web container cannot open {}", kScanScreenClassName);
        return;
    }
    scanner->setScannerDelegate(std::weak_ptr<ScannerDelegate>(sharedAs<MyWebViewController>()));
    nav->pushViewControllerAnimated(scan, true);
}

void MyWebViewController::scannerResultWithString(const std::optional<std::string>& text) {
    static constexpr std::string_view kStart = "?MERC_ID=", kEnd = "&USR_OPR_NO=";
    // A missing text is treated like one without the start marker: both end in npos and load
    // nothing.
    const auto start = text ? text->find(kStart) : std::string::npos;
    // The search begins behind the start marker, so an end marker standing earlier in the text is
    // not taken.
    const auto end = start == std::string::npos ? start : text->find(kEnd, start + kStart.size());
    // The second test refuses an empty session, where the end marker follows the start marker
    // directly.
    if (end == std::string::npos || end == start + kStart.size()) {
        Log::system().info("the scanned code names no order session");
        return;
    }
    // The order session comes from the code: escaped, it stays one query value.
    const std::string session = text->substr(start + kStart.size(), end - start - kStart.size());
    // In "p?MERC_ID=42&USR_OPR_NO=7" start is 1, the marker is 9 long and end is 12, so the
    // session is the 2 characters "42". The field is set directly because setWebUrl would reset
    // the timeout and load too early.
    webUrl_ = Settings::shared().string("app.scan_pay_page_url") + "?orderSessionId=" + WebAddress::percentEscape(session);
    timeout_ = kPaymentPageTimeout;
    if (webView_) load();
}

#include "ProvisionSDK/UI/OAuthLoginAuthorizeView.h"

#include <cmath>

#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/net/CookieStore.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;

namespace {
bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::shared_ptr<OAuthLoginAuthorizeView> OAuthLoginAuthorizeView::initWithAppIDRedirectURLState(
    const std::string& appID, const std::string& redirectURL, const std::string& state) {
    auto view = std::make_shared<OAuthLoginAuthorizeView>();
    view->setUp();
    view->appID = appID;
    view->redirectURL = redirectURL;
    view->state = state;
    return view;
}

OAuthLoginAuthorizeView::OAuthLoginAuthorizeView() = default;

void OAuthLoginAuthorizeView::setUp() {
    setBackgroundColor(Color::systemBlue());
    setAutoresizesSubviews(true);
    setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    setContentMode(ContentMode::Redraw);
    webView_ = std::make_shared<WebView>();
    webView_->setDelegate(std::static_pointer_cast<OAuthLoginAuthorizeView>(shared_from_this()));
    webView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    webView_->setScalesPageToFit(true);
    addSubview(webView_);
    closeButton_ = Button::buttonWithType(ButtonType::Custom);
    closeButton_->setFrame({0, 0, 14, 14});
    closeButton_->setBackgroundColor(Color::clear());
    closeButton_->setImageForState(ProvisionSDKImageLibrary::image4CloseButton());
    closeButton_->setShowsTouchWhenHighlighted(true);
    closeButton_->setAutoresizingMask(ViewAutoresizingFlexibleRightMargin | ViewAutoresizingFlexibleBottomMargin);
    std::weak_ptr<OAuthLoginAuthorizeView> weak = std::static_pointer_cast<OAuthLoginAuthorizeView>(shared_from_this());
    closeButton_->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->cancel();
        },
        ControlEventTouchUpInside);
    addSubview(closeButton_);
    indicatorView_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    addSubview(indicatorView_);
    modalBackgroundView_ = std::make_shared<View>();
}

void OAuthLoginAuthorizeView::show() {
    // Held until the window takes it.
    auto self = std::static_pointer_cast<OAuthLoginAuthorizeView>(shared_from_this());
    Dispatch::main().async([self] { self->showInMainThread(); });
}

void OAuthLoginAuthorizeView::showInMainThread() {
    auto url = ProvisionSDKManager::shareInstance()->oAuthGenUrlWithAppIDRedirectURLState(appID, redirectURL, state);
    cleanOAuthCookies(url);
    URLRequest request;
    request.URL = url;
    webView_->loadRequest(request);

    auto& app = Application::sharedApplication();
    previousOrientation_ = static_cast<std::int64_t>(app.statusBarOrientation());
    Rect frame = Screen::mainScreen().applicationFrame();
    bool landscape = previousOrientation_ == 3 || previousOrientation_ == 4;
    double w = std::floor(landscape ? frame.size.height : frame.size.width);
    double h = std::floor(landscape ? frame.size.width : frame.size.height);
    setFrame({0, 0, w, h});
    setCenter({frame.origin.x + std::ceil(frame.size.width / 2), frame.origin.y + std::ceil(frame.size.height / 2)});
    closeButton_->setFrame({298, 2, 20, 20});
    webView_->setFrame({11, 11, w - 22, h - 21});

    auto window = app.keyWindow();
    if (!window) {
        auto all = app.windows();
        if (!all.empty()) window = all.front();
    }
    if (window) {
        modalBackgroundView_->setFrame(window->frame());
        modalBackgroundView_->addSubview(std::static_pointer_cast<View>(shared_from_this()));
        window->addSubview(modalBackgroundView_);
    }
    auto base = transformForOrientation();
    setTransform(base.scaled(0.001, 0.001));
    std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
    View::animateWithDurationAnimationsCompletion(
        0.2, [weak, base] { if (auto self = weak.lock()) self->setTransform(base.scaled(1.1, 1.1)); },
        [weak, base](bool) {
            View::animateWithDurationAnimationsCompletion(
                0.15, [weak, base] { if (auto self = weak.lock()) self->setTransform(base.scaled(0.9, 0.9)); },
                [weak, base](bool) {
                    View::animateWithDurationAnimations(0.15, [weak, base] {
                        if (auto self = weak.lock()) self->setTransform(base);
                    });
                });
        });
    indicatorView_->sizeToFit();
    indicatorView_->startAnimating();
    indicatorView_->setCenter(webView_->center());
}

AffineTransform OAuthLoginAuthorizeView::transformForOrientation() const {
    switch (Application::sharedApplication().statusBarOrientation()) {
        case InterfaceOrientation::PortraitUpsideDown: return AffineTransform::rotation(-M_PI);
        case InterfaceOrientation::LandscapeRight: return AffineTransform::rotation(M_PI / 2);
        case InterfaceOrientation::LandscapeLeft: return AffineTransform::rotation(3 * M_PI / 2);
        default: return AffineTransform::identity();
    }
}

void OAuthLoginAuthorizeView::hide() {
    if (!RunLoop::isMainThread()) {
        std::weak_ptr<OAuthLoginAuthorizeView> weak =
            std::static_pointer_cast<OAuthLoginAuthorizeView>(shared_from_this());
        Dispatch::main().async([weak] {
            if (auto self = weak.lock()) self->hide();
        });
        return;
    }
    webView_->stopLoading();
    removeFromSuperview();
    modalBackgroundView_->removeFromSuperview();
}

void OAuthLoginAuthorizeView::cancel() {
    if (answered_) return;
    answered_ = true;
    hide();
    answer([](OAuthLoginAuthorizeViewDelegate& d, OAuthLoginAuthorizeView& v) { d.authorizeViewDidCancel(v); });
}

void OAuthLoginAuthorizeView::cleanOAuthCookies(const std::string& url) {
    if (url.empty()) {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "OAuthURL is null");
        return;
    }
    auto address = WebAddress::parse(url);
    if (!address || address->host().empty()) return;
    auto& store = CookieStore::shared();
    for (const auto& cookie : store.cookies())
        if (cookie.domain.find(address->host()) != std::string::npos) store.deleteCookie(cookie);
}

void OAuthLoginAuthorizeView::answer(std::function<void(OAuthLoginAuthorizeViewDelegate&, OAuthLoginAuthorizeView&)> call) {
    auto self = std::static_pointer_cast<OAuthLoginAuthorizeView>(shared_from_this());
    auto target = delegate;
    auto run = [self, target, call]() mutable {
        if (auto d = target.lock()) call(*d, *self);
        // A view is the main thread's: on the request thread the last hold of a
        // view already taken down would destroy it there, beside the main
        // thread's animations and layers.
        if (!platform::RunLoop::isMainThread()) platform::Dispatch::main().async([view = std::move(self)] {});
    };
    if (requestThread) requestThread->post(run);
    else run();
}

bool OAuthLoginAuthorizeView::webViewShouldStartLoadWithRequestNavigationType(WebView&, const URLRequest& request,
                                                                             WebViewNavigationType) {
    if (!startsWith(request.URL, redirectURL)) return true;
    // The first outcome is the only one: stopping the page reports its load as failed.
    if (answered_) return false;
    answered_ = true;
    hide();
    auto code = ProvisionSDKManager::oAuthGetCodeFormRedirectURL(request.URL);
    if (!state.empty()) {
        auto parameters = ProvisionSDKManager::parseURLParms(request.URL);
        auto it = parameters.find("state");
        if (it == parameters.end() || it->second != state) code.reset();
    }
    if (code && !code->empty()) {
        std::string value = *code;
        answer([value](OAuthLoginAuthorizeViewDelegate& d, OAuthLoginAuthorizeView& v) {
            d.authorizeViewDidRecieveAuthorizationCode(v, value);
        });
    } else {
        FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "the authorisation redirect carries no usable code");
        answer([](OAuthLoginAuthorizeViewDelegate& d, OAuthLoginAuthorizeView& v) {
            d.authorizeViewDidFailWithErrorInfo(v, std::nullopt);
        });
    }
    return false;
}

void OAuthLoginAuthorizeView::webViewDidFinishLoad(WebView&) { indicatorView_->stopAnimating(); }

void OAuthLoginAuthorizeView::webViewDidFailLoadWithError(WebView&, const Error& error, const std::string& failingURL) {
    // The failing address may hold a code: only the error's number is traced.
    FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "authorisation page failed to load, error:%ld", error.code);
    if (answered_ || startsWith(failingURL, redirectURL)) return;
    answered_ = true;
    indicatorView_->stopAnimating();
    hide();
    Value info = {{"error_code", std::to_string(error.code)}, {"error_description", error.message}};
    answer([info](OAuthLoginAuthorizeViewDelegate& d, OAuthLoginAuthorizeView& v) {
        d.authorizeViewDidFailWithErrorInfo(v, info);
    });
}

void OAuthLoginAuthorizeView::drawRect(GraphicsContext& ctx, const Rect& rect) {
    ctx.saveGState();
    ctx.setFillColor(Color{0.3, 0.3, 0.3, 0.8});
    ctx.fillRect(rect);
    ctx.restoreGState();
    ctx.saveGState();
    ctx.setStrokeColor(Color{0.3, 0.3, 0.3, 1.0});
    ctx.setLineWidth(1);
    double x = std::ceil(rect.origin.x + 10), y = std::ceil(rect.origin.y + 10) + 1;
    double w = rect.size.width - 20, h = rect.size.height - 21;
    const double segments[4][4] = {{x + 0.5, y - 0.5, x + w, y - 0.5},
                                   {x + 0.5, y + h - 0.5, x + w - 0.5, y + h - 0.5},
                                   {x + w - 0.5, y, x + w - 0.5, y + h},
                                   {x + 0.5, y, x + 0.5, y + h}};
    for (const auto& s : segments) {
        ctx.moveToPoint(s[0], s[1]);
        ctx.addLineToPoint(s[2], s[3]);
    }
    ctx.strokePath();
    ctx.restoreGState();
}

ImagePtr ProvisionSDKImageLibrary::image4CloseButton() {
    auto bitmap = GraphicsContext::makeBitmap({64, 64}, 1);
    bitmap->setFillColor(Color{0.85, 0.1, 0.1, 1});
    bitmap->fillRect({4, 4, 56, 56});
    bitmap->setStrokeColor(Color::white());
    bitmap->setLineWidth(8);
    bitmap->moveToPoint(18, 18);
    bitmap->addLineToPoint(46, 46);
    bitmap->moveToPoint(46, 18);
    bitmap->addLineToPoint(18, 46);
    bitmap->strokePath();
    return bitmap->makeImage();
}

#pragma once
// The pop-up page of the OAuth authorization-code sign-in: it loads the
// authorisation portal in a web view, watches every navigation for the
// redirect address, takes the code from the redirect (the redirect itself is
// never loaded), closes itself and answers its delegate on the thread the
// login runs on. Main thread, except show and hide.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ProvisionSDK/UI/OAuthLoginAuthorizeViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/web/WebView.h"

class FXThread;
namespace platform {
class Button;
class ActivityIndicatorView;
}  // namespace platform

class OAuthLoginAuthorizeView : public platform::View, public platform::WebViewDelegate {
public:
    static std::shared_ptr<OAuthLoginAuthorizeView> initWithAppIDRedirectURLState(const std::string& appID,
                                                                                  const std::string& redirectURL,
                                                                                  const std::string& state);
    OAuthLoginAuthorizeView();
    const char* className() const override { return "OAuthLoginAuthorizeView"; }

    std::string appID, redirectURL, state;
    std::weak_ptr<OAuthLoginAuthorizeViewDelegate> delegate;
    std::uint32_t oAuthLoginSequence = 0;
    std::shared_ptr<FXThread> requestThread;

    void show();
    void showInMainThread();
    void hide();
    void cancel();
    static void cleanOAuthCookies(const std::string& url);

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::View>& modalBackgroundView() const { return modalBackgroundView_; }

    bool webViewShouldStartLoadWithRequestNavigationType(platform::WebView&, const platform::URLRequest& request,
                                                         platform::WebViewNavigationType) override;
    void webViewDidFinishLoad(platform::WebView&) override;
    void webViewDidFailLoadWithError(platform::WebView&, const platform::Error& error,
                                     const std::string& failingURL) override;
    void drawRect(platform::GraphicsContext& ctx, const platform::Rect& rect) override;

private:
    void setUp();
    void answer(std::function<void(OAuthLoginAuthorizeViewDelegate&, OAuthLoginAuthorizeView&)> call);
    platform::AffineTransform transformForOrientation() const;

    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::Button> closeButton_;
    std::shared_ptr<platform::View> modalBackgroundView_;
    std::shared_ptr<platform::ActivityIndicatorView> indicatorView_;
    std::int64_t previousOrientation_ = 1;
    bool answered_ = false;  // main thread
};

// The close button's picture: a white cross on a red rounded square, 64 x 64.
class ProvisionSDKImageLibrary {
public:
    static platform::ImagePtr image4CloseButton();
};

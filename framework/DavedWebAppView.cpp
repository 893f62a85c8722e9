#include "framework/DavedWebAppView.h"

#include <algorithm>

#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponder.h"
#include "framework/DavedAppTools.h"
#include "framework/DavedBaseViewController.h"
#include "framework/DavedLoadingBar.h"
#include "framework/DavedWebAppInterface.h"
#include "framework/detail/FrameworkLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/web/URLCache.h"
#include "platform/ui/web/WebAddress.h"

using namespace platform;

namespace {

const RegisterView<DavedWebAppView> registeredDavedWebAppView("DavedWebAppView");

constexpr std::string_view kAction = "cyberaction://";
constexpr std::string_view kInvoke = "cyberinvoke://";  // both 14 characters
constexpr std::string_view kMultiAction = "cyberactions://multiAction?";

using daved::detail::log;

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "NAME?k=v&k2=v2": the name, and the parameters (null without a query).
std::pair<std::string, Value> nameAndParameters(const std::string& rest) {
    auto pieces = DavedAppTools::split(rest, '?');
    Value parameters = nullptr;
    if (pieces.size() > 1 && !pieces[1].empty()) {
        parameters = Value::object();
        for (const auto& part : DavedAppTools::split(pieces[1], '&')) {
            auto pair = DavedAppTools::split(part, '=');
            if (pair.size() >= 2) parameters[pair[0]] = WebAddress::percentUnescape(pair[1]);
        }
    }
    return {pieces[0], parameters};
}

std::string bundleFolder() { return Bundle::main()->bundlePath().string(); }

}  // namespace

class DavedWebAppView::Forwarder : public WebViewDelegate {
public:
    explicit Forwarder(DavedWebAppView& view) : view_(view) {}
    bool webViewShouldStartLoadWithRequestNavigationType(WebView&, const URLRequest& request,
                                                         WebViewNavigationType) override {
        return view_.webViewShouldStartLoadWithRequestNavigationType(request);
    }
    void webViewDidFinishLoad(WebView&) override { view_.webViewDidFinishLoad(); }
    void webViewDidFailLoadWithError(WebView&, const Error&, const std::string&) override { view_.webViewDidFailLoad(); }

private:
    DavedWebAppView& view_;  // owns this forwarder
};

DavedWebAppView::DavedWebAppView() { setUp(); }

DavedWebAppView::DavedWebAppView(const Rect& frame) : WebView(frame) { setUp(); }

void DavedWebAppView::setUp() {
    forwarder_ = std::make_shared<Forwarder>(*this);
    setDelegate(forwarder_);
    loadingBar_ = std::make_shared<DavedLoadingBar>();
}

std::shared_ptr<View> DavedWebAppView::getBaseView(const std::shared_ptr<View>& view) {
    return DavedBaseViewController::getBaseView(view);
}

bool DavedWebAppView::commandsAllowed() const {
    const std::string& page = engine()->currentURL();
    auto address = WebAddress::parse(page);
    if (!address) return false;
    if (address->scheme() == "file") {
        // Only files of the application's own bundle.
        std::string path = WebAddress::percentUnescape(address->path());
        std::error_code ec;
        auto inside = std::filesystem::weakly_canonical(path, ec).lexically_relative(
            std::filesystem::weakly_canonical(bundleFolder(), ec));
        return !ec && !inside.empty() && *inside.begin() != "..";
    }
    if (address->scheme() != "https" && address->scheme() != "http") return false;
    auto hosts = Settings::shared().value("webapp.command_hosts");
    if (!hosts.is_array()) return false;
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const Value& host) { return host.is_string() && host.get<std::string>() == address->host(); });
}

bool DavedWebAppView::webViewShouldStartLoadWithRequestNavigationType(const URLRequest& request) {
    const std::string& url = request.URL;
    enum class Command { None, Action, Invoke, Multi } command = Command::None;
    if (startsWith(url, kAction) && url.size() > kAction.size()) command = Command::Action;
    else if (startsWith(url, kInvoke) && url.size() > kInvoke.size()) command = Command::Invoke;
    else if (startsWith(url, kMultiAction) && url.size() >= kMultiAction.size() + 1) command = Command::Multi;
    if (command == Command::None) return true;
    if (!commandsAllowed()) {
        log().warn("web app: a command from {} is refused", engine()->currentURL());
        return false;
    }
    switch (command) {
    case Command::Action: runAction(url.substr(kAction.size())); break;
    case Command::Invoke: invoke(url.substr(kInvoke.size())); break;
    case Command::Multi: multiAction(url.substr(kMultiAction.size())); break;
    case Command::None: break;
    }
    return false;
}

void DavedWebAppView::post(const std::string& action, const Value& content, bool lockScreen) {
    auto controller = webAppDelegate();
    if (!controller) return;
    auto request = controller->requestFromWebActionContent(*this, action, content);
    auto service = davedActionDelegate();
    if (request && service) {
        std::shared_ptr<DavedActionResult> self = std::dynamic_pointer_cast<DavedWebAppView>(sharedView());
        service->handleActionRefreshUI(request, self);
    }
    if (lockScreen) loadingBar_->show(getBaseView(sharedView()));
}

void DavedWebAppView::runAction(const std::string& rest) {
    auto parsed = nameAndParameters(rest);
    if (parsed.first.empty() || !webAppDelegate()) return;
    bool unlocked = parsed.second.is_object() && parsed.second.value("no_lock_screen", "") == "yes";
    post(parsed.first, parsed.second, !unlocked);
}

void DavedWebAppView::invoke(const std::string& rest) {
    auto parsed = nameAndParameters(rest);
    auto controller = webAppDelegate();
    if (parsed.first.empty() || !controller) return;
    std::string selector = parsed.first + ":";
    if (!controller->respondsToPageOperation(selector)) {
        log().warn("没有找到对应的方法:[{}]", selector);
        return;
    }
    if (auto text = controller->performPageOperation(selector, parsed.second))
        callbackForDavedInvokeWithRet(parsed.first, *text);
}

void DavedWebAppView::multiAction(const std::string& rest) {
    if (rest.empty() || !webAppDelegate()) return;
    for (const auto& part : DavedAppTools::split(rest, '&')) {
        auto pair = DavedAppTools::split(part, '=');
        if (pair.size() < 2) continue;
        auto content = Value::parse(WebAddress::percentUnescape(pair[1]), nullptr, false);
        if (!content.is_object()) continue;
        loadingBar_->show(getBaseView(sharedView()));
        post(pair[0], content, false);
    }
}

void DavedWebAppView::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& actionName, int result, const std::shared_ptr<DavedActionResponse>& response,
    const std::exception_ptr& error, int progress) {
    if (!performBeforeCallbackJsWithResultWithActionResponseWithErrorAtProgress(actionName, result, response, error,
                                                                               progress))
        return;
    std::optional<std::string> value;
    if (auto controller = webAppDelegate()) value = controller->respToWebWithReponse(actionName, response);
    std::string script = "daved_refreshUI('" + actionName + "'," + (value && !value->empty() ? *value : "null") + ");";
    std::weak_ptr<DavedWebAppView> weak = std::dynamic_pointer_cast<DavedWebAppView>(sharedView());
    Dispatch::main().async([weak, script] {
        if (auto self = weak.lock()) self->callbackToJs(script);
    });
    loadingBar_->hide();
}

bool DavedWebAppView::performBeforeCallbackJsWithResultWithActionResponseWithErrorAtProgress(
    const std::string&, int, const std::shared_ptr<DavedActionResponse>&, const std::exception_ptr&, int) {
    return true;
}

void DavedWebAppView::callbackForDavedInvokeWithRet(const std::string& name, const std::string& text) {
    std::string script = "return_" + name + "(" + text + ");";
    std::weak_ptr<DavedWebAppView> weak = std::dynamic_pointer_cast<DavedWebAppView>(sharedView());
    Dispatch::main().async([weak, script] {
        if (auto self = weak.lock()) self->callbackToJs(script);
    });
}

void DavedWebAppView::callbackToJs(const std::string& script) {
    log().info("执行js函数：{}", script);
    stringByEvaluatingJavaScriptFromString(script);
}

void DavedWebAppView::loadHtmlFile(const std::string& name) {
    loadingBar_->show(getBaseView(sharedView()));
    std::string base = name, extension = "html";
    if (auto dot = name.find('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        extension = name.substr(dot + 1);
        log().info("firstName={}, exName={}", base, extension);
    }
    std::string html;
    if (auto path = Bundle::main()->pathForResource(base, extension)) html = Files::readText(*path).value_or("");
    loadHTMLStringBaseURL(html, "file://" + WebAddress::percentEscape(bundleFolder(), "/") + "/");
}

void DavedWebAppView::loadHtmlFileWithSubPath(const std::string& name, const std::string& subPath) {
    loadingBar_->show(getBaseView(sharedView()));
    URLCache::sharedURLCache().removeAllCachedResponses();
    std::string folder = WebAddress::percentEscape(bundleFolder(), "/");
    std::string address = "file://" + folder + (subPath.empty() ? "" : "/" + subPath) + "/" + name;
    URLCache::sharedURLCache().removeCachedResponseForRequest(address);
    loadRequest(URLRequest::requestWithURL(address));
}

void DavedWebAppView::webViewDidFinishLoad() {
    if (auto controller = webAppDelegate()) controller->davedWebViewDidFinishLoad(*this);
    loadingBar_->hide();
}

void DavedWebAppView::webViewDidFailLoad() {
    // The overlay switches off touches on the whole window: it must not stay up.
    loadingBar_->hide();
}

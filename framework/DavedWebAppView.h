#pragma once
// A web view for the application's bundled pages. Three address schemes are
// commands rather than pages: "cyberaction://NAME?QUERY" runs an action on
// the action service, "cyberinvoke://NAME?QUERY" calls an operation of the
// page controller, "cyberactions://multiAction?NAME=JSON&..." runs several
// actions. Answers reach the page as calls of daved_refreshUI and return_NAME.
// Commands are honoured only from the bundle's own pages and from the hosts
// of the setting "webapp.command_hosts".
#include <memory>
#include <string>

#include "framework/DavedActionResult.h"
#include "platform/foundation/Value.h"
#include "platform/ui/web/WebView.h"

class DavedActionResponder;
class DavedLoadingBar;
class DavedWebAppInterface;

class DavedWebAppView : public platform::WebView, public DavedActionResult {
public:
    DavedWebAppView();
    explicit DavedWebAppView(const platform::Rect& frame);
    const char* className() const override { return "DavedWebAppView"; }

    std::shared_ptr<DavedWebAppInterface> webAppDelegate() const { return webAppDelegate_.lock(); }
    void setWebAppDelegate(const std::shared_ptr<DavedWebAppInterface>& d) { webAppDelegate_ = d; }
    std::shared_ptr<DavedActionResponder> davedActionDelegate() const { return actionDelegate_.lock(); }
    void setDavedActionDelegate(const std::shared_ptr<DavedActionResponder>& d) { actionDelegate_ = d; }
    const std::shared_ptr<DavedLoadingBar>& loadingBar() const { return loadingBar_; }

    // A bundle file loaded as HTML text with the bundle folder as base.
    void loadHtmlFile(const std::string& name);
    // A bundle file by its address: "<bundle>/<subPath>/<name>", a query after the name kept.
    void loadHtmlFileWithSubPath(const std::string& name, const std::string& subPath);

    bool webViewShouldStartLoadWithRequestNavigationType(const platform::URLRequest& request);
    void webViewDidFinishLoad();
    void webViewDidFailLoad();

    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string& actionName, int result,
                                                                  const std::shared_ptr<DavedActionResponse>& response,
                                                                  const std::exception_ptr& error,
                                                                  int progress) override;
    // False keeps a result from the page.
    virtual bool performBeforeCallbackJsWithResultWithActionResponseWithErrorAtProgress(
        const std::string& actionName, int result, const std::shared_ptr<DavedActionResponse>& response,
        const std::exception_ptr& error, int progress);
    // Queues "return_NAME(TEXT);".
    void callbackForDavedInvokeWithRet(const std::string& name, const std::string& text);
    void callbackToJs(const std::string& script);
    static std::shared_ptr<platform::View> getBaseView(const std::shared_ptr<platform::View>& view);

    // Whether commands from the page now shown are honoured.
    bool commandsAllowed() const;

private:
    class Forwarder;
    void setUp();
    void runAction(const std::string& rest);
    void invoke(const std::string& rest);
    void multiAction(const std::string& rest);
    void post(const std::string& action, const platform::Value& content, bool lockScreen);

    std::shared_ptr<Forwarder> forwarder_;
    std::shared_ptr<DavedLoadingBar> loadingBar_;
    std::weak_ptr<DavedWebAppInterface> webAppDelegate_;
    std::weak_ptr<DavedActionResponder> actionDelegate_;
};

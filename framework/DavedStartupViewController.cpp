#include "framework/DavedStartupViewController.h"

#include "framework/DavedAlertMgr.h"
#include "framework/DavedBaseAppDelegate.h"
#include "framework/DavedBeanFactory.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<DavedStartupViewController> registeredDavedStartupViewController(
    "DavedStartupViewController");
constexpr const char* kTitle = "温馨提示";
}  // namespace

void DavedStartupViewController::viewDidLoad() {
    DavedBaseViewController::viewDidLoad();
    delegate_ = sharedAs<DavedStartupViewController>();
    doInitApp();
}

void DavedStartupViewController::doInitApp() {
    auto app = std::dynamic_pointer_cast<DavedBaseAppDelegate>(Application::sharedApplication().delegate());
    if (app && !app->mMainNav()) {
        auto table = app->davedPageParams();
        initNavaitationBar(table && table->contains("NavigationBar") ? (*table)["NavigationBar"] : Value(nullptr));
    }
    auto self = sharedAs<DavedStartupViewController>();
    Dispatch::global().async([self] { self->runInitStep(); });
}

void DavedStartupViewController::initNavaitationBar(const Value&) {
    auto app = std::dynamic_pointer_cast<DavedBaseAppDelegate>(Application::sharedApplication().delegate());
    if (!app || !app->beanFactory()) return;
    auto nav = app->beanFactory()->getNavigationController();
    nav->setNavigationBarHidden(true);
    app->setMMainNav(nav);
}

void DavedStartupViewController::runInitStep() {
    std::string message = "！";
    auto owner = delegate();
    if (!owner) return;
    long long code = owner->initApp(message);
    std::weak_ptr<DavedStartupViewController> weak = sharedAs<DavedStartupViewController>();
    auto alert = [weak, message](long tag, const char* fallback, std::optional<std::string> cancel,
                                 std::vector<std::string> others) {
        std::string text = message.empty() ? fallback : message;
        Dispatch::main().async([weak, tag, text, cancel, others] {
            auto self = weak.lock();
            if (!self) return;
            DavedAlertMgr::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
                tag, kTitle, text, std::weak_ptr<AlertViewDelegate>(self), cancel, others);
        });
    };
    switch (code) {
    case 0:
        Dispatch::main().async([owner] { owner->onInitComplete(); });
        break;
    case kInitFailed:
        alert(kInitFailed, "很抱歉，初始化客户端失败", "退出", {"重试"});
        break;
    case kNewVersion:
        alert(kNewVersion, "发现新版本，点击确定进行升级！", "取消", {"确定"});
        break;
    case kMustUpdate:
        owner->updateApp();
        break;
    case kVersionRetired:
        alert(kVersionRetired, "很抱歉，当前客户端版本已停用！", "退出", {});
        break;
    default:
        if (!owner->processInitResult(code)) {
            Log::system().warn("处理初始化返回值的结果为NO，客户端将退出！");
            ProcessExit::exit(-2);
        }
    }
}

void DavedStartupViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    auto owner = delegate();
    switch (alert.tag()) {
    case kInitFailed:
        if (index == 0) ProcessExit::exit(-1);
        else doInitApp();
        break;
    case kNewVersion:
        if (!owner) break;
        if (index == 0) owner->onInitComplete();
        else owner->updateApp();
        break;
    case kVersionRetired:
        ProcessExit::exit(-1);
        break;
    default:
        break;
    }
}

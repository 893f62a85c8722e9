/*
 * Brings the user back to the login screen by giving the application's window a new root.
 * returnToLogin either pushes this interim screen, whose viewDidLoad then swaps the root on a
 * later main-queue turn, or swaps it at once. Both ways end in makeLoginRoot.
 */
#include "shell/LogoutTempViewController.h"

#include "shell/AppManager.h"
#include "shell/MyNavigationController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {
const RegisterViewController<LogoutTempViewController> registeredLogoutTempViewController(
    LogoutTempViewController::kClassName);
}

void LogoutTempViewController::makeLoginRoot() {
    auto delegate = Application::sharedApplication().delegate();
    auto window = delegate ? delegate->window() : nullptr;
    // Without an application delegate or a window there is nothing to put a root into, so the call
    // does nothing.
    if (!window) return;
    auto login = ClassRegistry::shared().makeViewController(kLoginScreenClassName);
    // A login class name that is not registered still yields a root, a plain base screen.
    if (!login) login = std::make_shared<PelixBaseViewController>();
    window->setRootViewController(MyNavigationController::create(login));
}

void LogoutTempViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    if (auto key = Application::sharedApplication().keyWindow()) key->removeAllSubviews();
    Log::system().info("reset root viewcontroller!!!");
    // The stack this screen was pushed onto is replaced once the push is done.
    Dispatch::main().async([] { makeLoginRoot(); });
}

void LogoutTempViewController::returnToLogin() {
    // The stack counts only while its view is in a window.
    if (auto nav = AppManager::defaultManager()->navController(); nav && nav->view()->window()) {
        Log::system().info("push to LogoutTempViewController");
        nav->pushViewControllerAnimated(std::make_shared<LogoutTempViewController>(), false);
        return;
    }
    Log::system().info("reset root viewcontroller!!!");
    makeLoginRoot();
}

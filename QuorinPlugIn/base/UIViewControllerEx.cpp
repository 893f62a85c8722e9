#include "QuorinPlugIn/base/UIViewControllerEx.h"

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

std::shared_ptr<platform::ViewController> UIViewControllerEx::getPresentedViewController() {
    auto window = platform::Application::sharedApplication().keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) return nullptr;
    auto presented = root->presentedViewController();
    return presented ? presented : root;
}

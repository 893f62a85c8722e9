#include "framework/DavedMultiSubViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;

namespace {
const RegisterViewController<DavedMultiSubViewController> registeredDavedMultiSubViewController(
    "DavedMultiSubViewController");
}

void DavedMultiSubViewController::viewDidLoad() {
    DavedBaseViewController::viewDidLoad();
    current_ = -1;
    subCtls_.clear();
}

void DavedMultiSubViewController::viewWillAppear(bool animated) {
    DavedBaseViewController::viewWillAppear(animated);
    switchSubCtl(0);
}

void DavedMultiSubViewController::switchSubCtl(long index) {
    if (index == current_) return;
    std::shared_ptr<ViewController> next;
    if (auto it = subCtls_.find(index); it != subCtls_.end()) next = it->second;
    auto owner = delegate();
    bool made = false;
    if (!next && owner) {
        next = owner->createSubViewController(index);
        made = next != nullptr;
    }
    if (!next) {
        Log::system().warn("[{}]子ViewController为nil", index);
        return;
    }
    auto content = contentView();
    if (made) {
        Size size = content ? content->frame().size : Size{};
        next->view()->setFrame({{0, 0}, size});
        subCtls_[index] = next;
    }
    if (auto it = subCtls_.find(current_); it != subCtls_.end() && it->second->isViewLoaded())
        it->second->view()->removeFromSuperview();
    if (owner) owner->subviewWillSwitchParent(*next, *this);
    if (content) content->addSubview(next->view());
    current_ = index;
}

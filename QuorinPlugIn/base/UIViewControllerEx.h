#pragma once
// The screen in front: what the key window's root screen presents, or the
// root screen itself.
#include <memory>

namespace platform {
class ViewController;
}

class UIViewControllerEx {
public:
    static std::shared_ptr<platform::ViewController> getPresentedViewController();
};

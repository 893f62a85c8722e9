#pragma once
// The dimmed window that alerts and action sheets show in, above every
// application window; it keeps its content alive while shown.
#include <memory>

#include "platform/ui/Window.h"

namespace platform {

class OverlayWindow : public Window {
public:
    OverlayWindow();
    const char* className() const override { return "AlertWindow"; }
    // Shows `content` over a dimmed screen; `previousKey` gets the key back on close.
    static std::shared_ptr<OverlayWindow> showContent(const std::shared_ptr<View>& content);
    void close();
    std::shared_ptr<View> dim() const { return dim_; }

private:
    std::shared_ptr<View> dim_;
    std::shared_ptr<View> content_;
    std::weak_ptr<Window> previousKey_;
};

}  // namespace platform

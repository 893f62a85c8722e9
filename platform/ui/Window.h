#pragma once
// A window: the root of a view tree, at a level (normal, status bar, alert),
// holding a root screen, and the place touches enter the tree.
#include <memory>

#include "platform/ui/View.h"

namespace platform {

class ViewController;

inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

class Window : public View {
public:
    Window();  // the screen's bounds
    explicit Window(const Rect& frame);
    const char* className() const override { return "Window"; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }
    void setHidden(bool h) override;

    // Touch delivery: hit test on Began, then recognisers, then views.
    void sendTouches(const TouchSet& touches, TouchPhase phase);
    // Shakes go to the first responder, else to the screen on top.
    void sendMotion(EventSubtype subtype, bool began);

    // The screen the user sees on top: presented screens, navigation tops and tabs followed down.
    std::shared_ptr<ViewController> visibleViewController() const;

    std::shared_ptr<Responder> nextResponder() const override;
    void layoutSubviews() override;

private:
    void registerWithApplication();
    std::shared_ptr<ViewController> root_;
    double level_ = WindowLevelNormal;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace platform

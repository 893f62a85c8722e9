#pragma once
// The plug-in's toast: one view for the whole plug-in, from the interface
// file "MessageBoxView", which stays in the view it was first added to. It
// covers the screen (taking no touches); its text sits in a dark label whose
// width and height constraints follow the screen width and the text. Show
// fades the text in over 0.5 s, holds it 2 s, fades it out over 0.5 s, then
// runs the completion. The screen stays live meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
class LayoutConstraint;
}  // namespace platform

class MessageBoxView : public platform::View, public platform::InterfaceBindable {
public:
    static std::shared_ptr<MessageBoxView> Instance();
    const char* className() const override { return "MessageBoxView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    void ShowCompletion(const std::string& text, std::function<void()> completion);
    void Hide(std::function<void()> completion);
    // The text shown last; whether it is up now.
    std::string text() const;
    bool isShowing() const { return showing_; }
    double widthConstant() const;
    double heightConstant() const;

private:
    std::weak_ptr<platform::Label> lblText_;
    std::weak_ptr<platform::LayoutConstraint> widthConstraint_, heightConstraint_;
    bool showing_ = false;
    unsigned long shown_ = 0;  // tells a later Show from the one whose time ran out
};

#pragma once
// The notice that a payment went through: it fades in over the whole screen
// in 0.5 s, stays 2 s, goes away at once and lets the caller go on 0.5 s
// later. The hold is a timer: the screen stays live. One for the process,
// from the interface file "PayDoneBoxView".
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}

class PayDoneBoxView : public platform::View, public platform::InterfaceBindable {
public:
    static std::shared_ptr<PayDoneBoxView> Instance();
    const char* className() const override { return "PayDoneBoxView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    void ShowCompletion(const std::string& text, std::function<void()> completion);
    void Hide(std::function<void()> completion);
    std::string text() const;

private:
    std::weak_ptr<platform::View> containerUIView_;
    std::weak_ptr<platform::Label> tipUILabel_;
};

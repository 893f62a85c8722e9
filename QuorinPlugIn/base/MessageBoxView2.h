#pragma once
// The titled box with an OK button: it dims the screen and stays until the
// user presses OK, then runs the block given with the show. One for the
// whole plug-in, from the interface file "MessageBoxView2".
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class Label;
}  // namespace platform

class MessageBoxView2 : public platform::View, public platform::InterfaceBindable {
public:
    static std::shared_ptr<MessageBoxView2> Instance();
    const char* className() const override { return "MessageBoxView2"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    void ShowTextCompletion(const std::string& title, const std::string& text, std::function<void()> completion);
    void CloseAction(platform::Control& sender);

private:
    std::weak_ptr<platform::Label> lblTitle_, lblText_;
    std::weak_ptr<platform::View> viewContainer_;
    std::weak_ptr<platform::Button> okButton_;
    std::function<void()> MessageBoxView2Callback_;
};

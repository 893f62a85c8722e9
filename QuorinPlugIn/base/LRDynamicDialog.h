#pragma once
// The dimmed full-screen dialog with a title, a longer text whose height
// sets the dialog's, and an OK button; the screens show their help texts in
// it (through AlertViewTools). One for the plug-in, from "LRDynamicDialog".
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class Label;
class LayoutConstraint;
}  // namespace platform

class LRDynamicDialog : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr double kTextWidth = 200;
    static std::shared_ptr<LRDynamicDialog> Instance();
    const char* className() const override { return "LRDynamicDialog"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    void showText(const std::string& title, const std::string& text);
    // Into `view`, or the application delegate's window without one. The
    // block is neither run nor kept.
    void showTextWithViewCompletion(const std::string& title, const std::string& text,
                                    const std::shared_ptr<platform::View>& view, std::function<void()> completion);
    void CloseAction(platform::Control& sender);
    double dialogHeight() const;

private:
    std::weak_ptr<platform::Label> lblTitle_, lblContentText_;
    std::weak_ptr<platform::Button> btnOK_;
    std::weak_ptr<platform::LayoutConstraint> constraintDialogHeigh_, constraintDialogWidth_;
    std::weak_ptr<platform::View> viewContainer_;
};

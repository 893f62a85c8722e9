#pragma once
// The photo-upload service's answer after the identity-card pictures went
// through; its only way on leaves the plug-in.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class Label;
}

class RuvexIdcardResultController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexIdcardResultController";
    RuvexIdcardResultController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    std::shared_ptr<platform::Label> textLabel() const { return textLabel_.lock(); }

    using RuvexBaseViewController::exitQuorin;
    void exitQuorin(platform::Control&) { ruvexWalletBackToMainVC(); }

private:
    std::string text_;
    std::weak_ptr<platform::Label> textLabel_;
};

/*
 * The pushing screen supplies both names first, and viewDidLoad then turns them into the title and
 * the text.
 */
#pragma once
// Shows an agreement text of the wallet's bundle under its title; confirming
// pops it.
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {
class Control;
class Label;
class TextView;
}  // namespace platform

// Not a wallet base screen: while it covers one, zqvAlterViewFlag stays false and wallet alerts
// are built but not shown.
class ZendalAgreementViewController : public platform::ViewController {
public:
    const char* className() const override { return "ZendalAgreementViewController"; }

    const std::string& fileName() const { return fileName_; }
    // A bare name without folder or extension; a change after viewDidLoad has no effect on the
    // text shown.
    void setFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& titleName() const { return titleName_; }
    void setTitleName(std::string name) { titleName_ = std::move(name); }
    const std::shared_ptr<platform::TextView>& tvAgreement() const { return tvAgreement_; }

    void viewDidLoad() override;
    void confirmAgreement(platform::Control&);

private:
    std::string fileName_, titleName_;
    std::shared_ptr<platform::Label> lbAgreementTitle_;
    std::shared_ptr<platform::TextView> tvAgreement_;
};

#pragma once
// The telecom home, first tab of the operator's own subscribers: the number,
// the account figures and the header buttons bound to red badges "02_08"
// (gold coins) and "02_09" (discovery); below them the entry of the
// international roaming home.
#include <memory>

#include "app/shell/PelixBaseViewController.h"

namespace platform {
class Label;
}

class TongxinNewViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "TongxinNewViewController";
    static constexpr const char* kGoldCoinBadge = "02_08";
    static constexpr const char* kDiscoveryBadge = "02_09";
    // Made by class name: the roaming screens are a component of their own.
    static constexpr const char* kRoamingHomeClass = "InterRoamingHomeViewController";

    TongxinNewViewController();
    ~TongxinNewViewController() override;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<platform::Button>& goldCoinButton() const { return goldCoin_; }
    const std::shared_ptr<platform::Button>& discoveryButton() const { return discovery_; }
    const std::shared_ptr<platform::Button>& roamingButton() const { return roaming_; }
    void openRoaming(platform::Control& sender);

private:
    void refreshHeaderButtons();
    void refreshFigures();
    std::shared_ptr<platform::Button> headerButton(const std::string& title, const char* badgeId, double x);

    std::shared_ptr<platform::Label> number_, figures_;
    std::shared_ptr<platform::Button> goldCoin_, discovery_, roaming_;
};

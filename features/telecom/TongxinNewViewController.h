#pragma once
// The telecom home, first tab of the operator's own subscribers: the number,
// the account figures and the header buttons bound to red badges "02_08"
// (gold coins) and "02_09" (discovery); below them the entry of the
// international roaming home. The two header buttons open subsystems of
// their own; here each offers the entries to the screens they lead to (the
// daily earnings, the donation and the coin rules; the network speed test).
#include <memory>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/ActionSheet.h"

namespace platform {
class Label;
}

class TongxinNewViewController : public PelixBaseViewController, public platform::ActionSheetDelegate {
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
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;

    // The entries a header button offers: the title key and the class name of each screen.
    struct Entry {
        const char* titleKey;
        const char* className;
    };
    static const std::vector<Entry>& goldCoinEntries();
    static const std::vector<Entry>& discoveryEntries();

    const std::shared_ptr<platform::Button>& goldCoinButton() const { return goldCoin_; }
    const std::shared_ptr<platform::Button>& discoveryButton() const { return discovery_; }
    const std::shared_ptr<platform::Button>& roamingButton() const { return roaming_; }
    void openRoaming(platform::Control& sender);

private:
    void refreshHeaderButtons();
    void refreshFigures();
    std::shared_ptr<platform::Button> headerButton(const std::string& title, const char* badgeId, double x);
    void offer(platform::Control& sender);

    std::shared_ptr<platform::Label> number_, figures_;
    std::shared_ptr<platform::Button> goldCoin_, discovery_, roaming_;
    std::shared_ptr<platform::ActionSheet> sheet_;
    const std::vector<Entry>* offered_ = nullptr;
};

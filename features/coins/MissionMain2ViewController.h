#pragma once
// The gold-coin park: the user's flow-coin balance, asked for each time the
// park appears, whose block opens the coin earnings, and the donate button,
// which opens the donation with that balance; below them two pages: the coin stealing it embeds, which hears
// the phone's shakes, and the treasure box, whose state is asked for the
// first time the park pages to it.
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class ShakePrizeBox;
class TouCoinViewController;

class MissionMain2ViewController : public PelixBaseViewController,
                                   public platform::ScrollViewDelegate,
                                   public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "MissionMain2ViewController";
    const char* className() const override { return kClassName; }
    ~MissionMain2ViewController() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<platform::Button>& balanceBlock() const { return balanceBlock_; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return balanceLabel_; }
    const std::shared_ptr<platform::Button>& donateButton() const { return donateButton_; }
    const std::shared_ptr<platform::ScrollView>& pages() const { return pages_; }
    const std::shared_ptr<TouCoinViewController>& shake() const { return shake_; }
    const std::shared_ptr<ShakePrizeBox>& box() const { return box_; }

    void motionBeganWithEvent(platform::EventSubtype motion, const platform::Event& event) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;

private:
    void balanceTapped(platform::Control&);
    void donateTapped(platform::Control&);

    std::shared_ptr<platform::Button> balanceBlock_;
    std::shared_ptr<platform::Label> balanceLabel_;
    std::shared_ptr<platform::Button> donateButton_;
    std::shared_ptr<platform::ScrollView> pages_;
    std::shared_ptr<TouCoinViewController> shake_;
    std::shared_ptr<ShakePrizeBox> box_;
    bool boxChecked_ = false;
};

#pragma once
// Gives one amount of flow coins to up to twenty phone numbers, picked from
// the address book or typed: one donation request per recipient, each sent
// after the reply to the one before, then one summary of who got the coins.
#include <memory>
#include <string>
#include <vector>

#include "app/People.h"
#include "shell/PelixBaseViewController.h"
#include "shell/UserContactsViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "features/coins/CoinBalance.h"
#include "platform/foundation/ValueForward.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

namespace platform {
class CountingLabel;
class Label;
class ProgressHUD;
class ScrollView;
}  // namespace platform

class SongjinbinewViewController : public PelixBaseViewController,
                                   public PostCallBackDelegate,
                                   public UserContactsDelegate,
                                   public platform::TextFieldDelegate,
                                   public platform::AlertViewDelegate {
public:
    static constexpr const char* kClassName = "SongjinbinewViewController";
    static constexpr const char* kBalanceName = coinbalance::kName;
    static constexpr const char* kCoinCountNotification = coinbalance::kNotification;
    static constexpr long kContactsTag = 1, kDonateTag = 4;
    static constexpr std::size_t kMostRecipients = 20;
    const char* className() const override { return kClassName; }
    SongjinbinewViewController();
    ~SongjinbinewViewController() override;

    void setCoinCountString(const std::string& text) { coinCountString_ = text; }
    const std::string& coinCountString() const { return coinCountString_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void backgroundTap() override;

    void buttonTouch(platform::Control& sender);
    void delMan(platform::Control& sender);
    void recordTouch(platform::Control& sender);
    void coinInfoSelected();
    void zengSongLiuLiang(std::size_t index);
    void coinString();

    void userContacts(const std::shared_ptr<std::vector<People>>& contacts) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    void textFieldDidEndEditing(platform::TextField& field) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // The recipient area's chip frames, in the order of the recipients.
    std::vector<platform::Rect> chipFrames() const;
    // The name a chip shows for a display name.
    static std::string shownName(const std::string& name);

    const std::shared_ptr<std::vector<People>>& mArray() const { return mArray_; }
    int arrayCount() const { return arrayCount_; }
    const platform::Value& resultArray1() const { return *resultArray1_; }
    const platform::Value& resultArray3() const { return *resultArray3_; }
    const std::shared_ptr<platform::TextField>& telField() const { return telField_; }
    const std::shared_ptr<platform::TextField>& countField() const { return countField_; }
    const std::shared_ptr<platform::Label>& zongrengshuLabel() const { return zongrengshuLabel_; }
    const std::shared_ptr<platform::Label>& hejinumLabel() const { return hejinumLabel_; }
    const std::shared_ptr<platform::CountingLabel>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ScrollView>& zongrenshumainScrollView() const { return recipientArea_; }
    const std::shared_ptr<platform::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<platform::AlertView>& zengsongAlert() const { return zengsongAlert_; }
    const std::shared_ptr<platform::AlertView>& resultAlert() const { return resultAlert_; }
    const std::shared_ptr<platform::ProgressHUD>& HUD() const { return hud_; }
    bool isRunning() const { return running_; }

private:
    void buildViews();
    void textFiledEditChanged();
    void textFieldEditChanged(const platform::TextField* field);
    void dataUpdate(const std::string& balance);
    void recomputeTotal();
    void redrawRecipients();
    void showTip(const std::string& key, const std::string& argument = {});
    void showHUD();
    void hideHUD();
    void handleBalanceReply(const platform::Value* reply, long code);
    void handleDonationReply(const platform::Value* reply, long code, const std::string& name);
    void showSummary();
    void showResult(const std::string& message);
    double amount() const;

    std::string coinCountString_;
    std::shared_ptr<std::vector<People>> mArray_ = std::make_shared<std::vector<People>>();
    int arrayCount_ = 0;
    bool running_ = false;
    // Who got the coins and who did not; behind pointers so that the screens
    // that open this one do not compile the value header.
    std::unique_ptr<platform::Value> resultArray1_, resultArray3_;
    std::shared_ptr<platform::ScrollView> mainScrollView_, recipientArea_;
    std::shared_ptr<platform::TextField> telField_, countField_;
    std::shared_ptr<platform::Label> zongrengshuLabel_, hejinumLabel_, hejiCaption_;
    std::shared_ptr<platform::CountingLabel> countLabel_;
    std::shared_ptr<platform::AlertView> zengsongAlert_, resultAlert_, tipAlert_;
    std::shared_ptr<platform::ProgressHUD> hud_;
};

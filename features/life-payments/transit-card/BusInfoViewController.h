#pragma once
// A transit card's query result: number, last use and balance from the
// application server, and a bar button that saves the card as a "bus"
// account.
#include <memory>
#include <optional>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/AttributedString.h"

class GetBusAccountInfoRsp;

class UserContext;
namespace platform {
class Label;
}

class BusInfoViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "BusInfoViewController";
    static constexpr const char* kQueryType = "3.4.1";
    static constexpr const char* kSaveType = "addPXPulicServiceAccount";
    static constexpr const char* kCompany = "Lumbo一卡通";
    static constexpr const char* kCardName = "公交卡";

    const char* className() const override { return kClassName; }
    const std::string& carNumString() const { return carNumString_; }
    void setCarNumString(std::string n) { carNumString_ = std::move(n); }
    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }
    const std::string& saveStatus() const { return saveStatus_; }

    void viewDidLoad() override;
    void rightButtonTouch(platform::Control&) override;
    void busInfo();
    void AddBusInfo();
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool respondsToCallBackStringErrorCode() const override { return true; }
    // "12.34元" with the figure in orange.
    static platform::AttributedString priceString(const std::string& amount);

    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }

private:
    void initViews();
    void takeCard(const GetBusAccountInfoRsp& card);

    std::shared_ptr<UserContext> userContext_;
    std::string carNumString_;
    std::optional<std::string> titleFromLast_;
    std::string saveStatus_ = "0";
    std::shared_ptr<platform::Label> usernameLabel_, timeLabel_, moneyLabel_;
};

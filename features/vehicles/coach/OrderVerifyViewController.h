#pragma once
// A coach order's details in a ruled two-column table, with two buttons that
// open the order's pay pages in the web container. An opener sets the texts;
// a push naming the screen may give them in its exchange text.
#include <string>

#include "shell/PelixBaseViewController.h"

class OrderVerifyViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "OrderVerifyViewController";
    static constexpr long kMobilePayTag = 1, kOrderPayTag = 2;
    const char* className() const override { return kClassName; }

    void setBusLineStr(std::string v) { busLineStr_ = std::move(v); }
    void setStartStationNameStr(std::string v) { startStationNameStr_ = std::move(v); }
    void setTerminalStationNameStr(std::string v) { terminalStationNameStr_ = std::move(v); }
    void setDepartDateAndTimeStr(std::string v) { departDateAndTimeStr_ = std::move(v); }
    void setTripCountStr(std::string v) { tripCountStr_ = std::move(v); }
    void setTripPriceStr(std::string v) { tripPriceStr_ = std::move(v); }
    void setServicePriceStr(std::string v) { servicePriceStr_ = std::move(v); }
    void setAllPriceStr(std::string v) { allPriceStr_ = std::move(v); }
    void setMobilePayUrl(std::string v) { mobilePayUrl_ = std::move(v); }
    void setOrderPayUrl(std::string v) { orderPayUrl_ = std::move(v); }

    // Its texts may come from a push's exchange text, under the names of their
    // setters; its pay pages never do (they would open unchecked).
    bool takesExchangeFromPush() const override { return true; }
    void viewDidLoad() override;
    void leftButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

private:
    void viewInit();
    void takeExchange();
    std::shared_ptr<platform::Label> getLeftLabelWithTitleTopY(const std::string& title, double topY);
    std::shared_ptr<platform::Label> getRightLabelWithTitleTopY(const std::string& title, double topY);

    std::string busLineStr_, startStationNameStr_, terminalStationNameStr_, departDateAndTimeStr_, tripCountStr_,
        tripPriceStr_, servicePriceStr_, allPriceStr_, mobilePayUrl_, orderPayUrl_;
};

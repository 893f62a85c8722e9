#pragma once
// Coin exchange for users of other networks: the goods offered for coins
// ("10.4.1", asked when the screen loads), the package buttons ("30" chosen
// until another is) and an exchange button, which tells the user that the
// exchange is reserved for the operator's own subscribers.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/foundation/ValueForward.h"

namespace platform {
class AlertView;
class Button;
class Control;
class Label;
}  // namespace platform

class ONetCointExchangeViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "ONetCointExchangeViewController";
    static constexpr const char* kGoodsType = "10.4.1";
    static constexpr const char* kReservedNotice = "金币兑换流量仅限Dovra手机用户办理，您的号码暂不能兑换。";
    static const std::vector<std::string>& packages();

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // The package chosen, as the exchange would send it ("30" to "500").
    const std::string& exchangeCount() const { return exchangeCount_; }
    // The goods the last reply offered, one text each.
    const std::vector<std::string>& goods() const { return goods_; }

    void getYwGoodsForCoinExchang();

private:
    void packageTouch(platform::Control& sender);
    void exchangeTouch(platform::Control& sender);
    void showGoods(const platform::Value& itemList);  // an array
    void markChosen();

    std::string exchangeCount_ = "30";
    std::vector<std::string> goods_;
    std::vector<std::shared_ptr<platform::Button>> packageButtons_;
    std::shared_ptr<platform::Label> goodsLabel_;
    std::shared_ptr<platform::AlertView> notice_;
};

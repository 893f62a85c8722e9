#pragma once
// A property-fee bill in the layout of the water and gas bill: owner, area,
// estate, room, last month paid and the monthly fee, with the amount field
// and the pay button. The bill's values come in its exchange text (a push
// naming the screen may give it); without one they stay empty. Paying starts
// nothing.
#include <memory>
#include <optional>
#include <string>

#include "shell/PelixBaseViewController.h"

class MyTextField;
class UserContext;
namespace platform {
class Label;
}

class WuyeResultViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "WuyeResultViewController";
    enum Tag : long { kPayTag = 1, kHintTag = 6 };
    ~WuyeResultViewController() override;
    const char* className() const override { return kClassName; }

    void setNotice(std::optional<std::string> n) { notice_ = std::move(n); }
    // The exchange text's "yezhuName", "pianqu", "loupan", "fanghao",
    // "lastPayMonth", "averagePay" and "notice": texts only shown.
    bool takesExchangeFromPush() const override { return true; }
    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);
    void codeViewHiden1();
    void backgroundTap() override;

    const std::shared_ptr<MyTextField>& costField() const { return costField_; }
    const std::shared_ptr<platform::Label>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<platform::Button>& payButton() const { return payButton_; }
    const std::shared_ptr<platform::View>& popupView() const { return popupView_; }

private:
    void initViews();

    std::optional<std::string> notice_;
    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::Label> yezhuNameLabel_, pianquLabel_, loupanLabel_, fanghaoLabel_, lastPayMonthLabel_,
        averagePayLabel_, noticeLabel_, complaintLabel_;
    std::shared_ptr<MyTextField> costField_;
    std::shared_ptr<platform::Button> payButton_;
    std::shared_ptr<platform::View> popupView_;
};

#pragma once
// One of the two papers behind the violation detail's agreement boxes,
// filled in with the selected violation, car and bound licence and dated
// today: the notification paper (type 0) or the simple penalty paper (type 1).
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/AttributedString.h"

namespace platform {
class TextView;
}

class WeizhangAgreeContentViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "WeizhangAgreeContentViewController";
    const char* className() const override { return kClassName; }

    int agreeContentType() const { return agreeContentType_; }
    void setAgreeContentType(int t) { agreeContentType_ = t; }

    void viewDidLoad() override;
    // The name of a car-type code; "" for a code outside the table.
    std::string getCarTypeName(const std::string& code) const;
    // A caption and its value on one line: the value ends at the right tab stop.
    platform::AttributedString createAttributedStrWithLeftRight(const std::string& left, const std::string& right) const;
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

private:
    void initNoticeTextView();
    void initPenaltyTextView();
    void showText(const platform::AttributedString& text);
    std::vector<std::string> violationValues() const;

    int agreeContentType_ = 0;
    std::vector<std::string> carAry_, carNumBerAry_;
    std::shared_ptr<platform::TextView> textView_;
};

#pragma once
// The bill of one water or gas account: holder, number, the month's use, the
// balance and the total to pay, the amount field prefilled with that total,
// the pay button, the company's notice and its complaint line. The view
// moves up while the keyboard would cover the amount field.
#include <memory>

#include "features/life-home/bills/KeyboardShift.h"
#include "features/life-home/bills/LifeBillViewController.h"
#include "platform/foundation/Value.h"

namespace platform {
class Label;
}

class CostViewController : public LifeBillViewController {
public:
    static constexpr const char* kClassName = "CostViewController";
    CostViewController();
    const char* className() const override { return kClassName; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<platform::Label>& usernameLabel() const { return usernameLabel_; }
    const std::shared_ptr<platform::Label>& needNumLabel() const { return needNumLabel_; }
    const std::shared_ptr<platform::Label>& noticeLabel() const { return noticeLabel_; }
    const std::shared_ptr<platform::Label>& complaintLabel() const { return complaintLabel_; }

protected:
    void initViews() override;
    void showBill(const BillReply& bill) override;

private:
    std::shared_ptr<platform::Label> usernameLabel_, accountNameLabel_, monthNumLabel_, monthLeftLabel_, needNumLabel_,
        noticeLabel_, complaintLabel_;
    KeyboardShift keyboard_;
};

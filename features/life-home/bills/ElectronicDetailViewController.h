#pragma once
// The bill of one electricity account: holder, number, the month's and the
// year's use with the price tier, arrears, balance and amount due, the
// amount field prefilled with it and the pay button; the account's company
// and address, the arrears and the tiers are explained in small overlays.
// The reply's tips are confirmed before paying.
#include <memory>
#include <string>

#include "app/widgets/NoticeAlertView.h"
#include "features/life-home/bills/LifeBillViewController.h"
#include "platform/foundation/Value.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

class ElectronicDetailViewController : public LifeBillViewController, public NoticeAlertViewDelegate {
public:
    static constexpr const char* kClassName = "ElectronicDetailViewController";
    static constexpr double labelMinHeight = 30;
    static constexpr double kTierHeight = 60;
    enum Tag : long { kTierTag = 3, kAccountTag = 7, kArrearsTag = 8 };

    const char* className() const override { return kClassName; }
    void viewWillDisappear(bool animated) override;
    void buttonTouch(platform::Control& sender) override;
    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) override;
    void codeViewHiden();

    // The tier's name for the reply's level.
    static std::string returnNumber(const std::string& level);

    const std::shared_ptr<platform::Label>& leftMonthNumLabel() const { return leftMonthNumLabel_; }
    const std::shared_ptr<platform::View>& midView() const { return midView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Label>& jietiTipsLabel() const { return jietiTipsLabel_; }
    const std::shared_ptr<platform::Button>& jietiTipsButton() const { return jietiTipsButton_; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }
    const std::shared_ptr<platform::Label>& noticeLabel() const { return noticeLabel_; }

protected:
    void initViews() override;
    void showBill(const BillReply& bill) override;
    double payAmount(const std::string& text) const override;
    void checksPassed() override;
    void closeScreenOverlay() override { codeViewHiden(); }

private:
    std::shared_ptr<platform::Label> createLeftLabel(const std::string& text, double y, platform::View& in);
    std::shared_ptr<platform::Label> createRightLabel(const std::string& text, double y, platform::View& in);
    std::shared_ptr<platform::Button> createLeftButton(const std::string& title, double y, platform::View& in);
    std::shared_ptr<platform::Button> createRightButton(const std::string& title, double y, platform::View& in);
    void updateTitleForRightButtonWithTitle(platform::Button& button, const std::string& title);
    void explain(const std::string& title, const std::string& content);
    void relayout();

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> usernameLabel_, leftMonthNumLabel_, monthNumLabel_, usedElectronicLabel_,
        electronicPriceLabel_, jietiTipsLabel_, overdueRight_, monthLeftLabel_, needNumLabel_, noticeLabel_,
        complaintLabel_;
    std::shared_ptr<platform::Button> accountNumButton_, jietiTipsButton_;
    std::shared_ptr<platform::View> midView_, bottomView_, codeView_;
    std::shared_ptr<NoticeAlertView> explanation_, tipsAlert_;
    std::string jietiTipsStr_, jietiLevel_, isFKUser_, payTipsStr_, complaintPhone_;
    std::optional<std::string> companyStr_, addressStr_;
};

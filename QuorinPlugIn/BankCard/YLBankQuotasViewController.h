#pragma once
// The banks of card-network quick pay with their card types and day and
// month limits, as a grid of labels in a scroll view, asked for on load.
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/BankCard/YLBankQuotasObject.h"
#include "QuorinPlugIn/base/RuvexBaseViewController.h"

namespace platform {
class ScrollView;
}
class LabelGridView;

class YLBankQuotasViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "YLBankQuotasViewController";
    static constexpr const char* kTitle = "银行限额";

    YLBankQuotasViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::vector<YLBankQuotasObject>& arrQuotas() const { return arrQuotas_; }
    const std::shared_ptr<LabelGridView>& quotasGrid() const { return grid_; }
    const std::shared_ptr<platform::ScrollView>& quotasScrollView() const { return scrollView_; }

    void ProcessSucXML(const QuorinReply& reply) override;
    void addQuotasView();
    // "C" debit, "D" credit, "O" both; anything else as it came.
    static std::string cardTypesShown(const std::string& dcFlag);

private:
    std::vector<YLBankQuotasObject> arrQuotas_;
    std::shared_ptr<LabelGridView> grid_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};

#include "QuorinPlugIn/BankCard/YLBankQuotasViewController.h"

#include "QuorinPlugIn/BankCard/LabelGridView.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

void YLBankQuotasViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle(kTitle);
    arrQuotas_.clear();
    VeltoHttpRequest::sharedClient()->requestBankQuotas(asDelegate());
}

std::string YLBankQuotasViewController::cardTypesShown(const std::string& dcFlag) {
    if (dcFlag == "C") return "借";
    if (dcFlag == "D") return "贷";
    if (dcFlag == "O") return "借、贷";
    return dcFlag;
}

void YLBankQuotasViewController::ProcessSucXML(const QuorinReply& reply) {
    arrQuotas_.clear();
    // Each record's own fields: a record without one leaves its cell empty
    // rather than taking the next record's.
    for (const auto& record : reply.records("//ROOT/BODY/REC")) {
        auto field = [&](const char* name) {
            auto found = record.find(name);
            return found == record.end() ? std::string() : found->second;
        };
        arrQuotas_.push_back({field("CAPCORG"), field("CORGNM"), cardTypesShown(field("DCFLG")), field("MAXDAMT"),
                              field("MAXLMTAMT")});
    }
    if (!arrQuotas_.empty()) addQuotasView();
}

void YLBankQuotasViewController::addQuotasView() {
    const auto frame = platform::Screen::mainScreen().applicationFrame();
    const double w = frame.width() - 20;
    grid_ = std::make_shared<LabelGridView>(platform::Point{10, 0},
                                            std::vector<double>{w * 2 / 5, w / 5, w / 5, w / 5});
    grid_->addRow({"银行", "支持卡种", "单日", "单月"});
    for (const auto& quota : arrQuotas_)
        grid_->addRow({quota.strBankName, quota.strSupportCardType, quota.strDayQuotas, quota.strMonthQuotas});
    if (scrollView_) scrollView_->removeFromSuperview();
    scrollView_ = std::make_shared<platform::ScrollView>(frame);
    scrollView_->addSubview(grid_);
    // Room for the status and navigation bars under the last row.
    scrollView_->setContentSize({grid_->frame().width(), grid_->frame().height() + 84});
    view()->addSubview(scrollView_);
}

namespace {
const platform::RegisterViewController<YLBankQuotasViewController> registeredYLBankQuotasViewController(
    YLBankQuotasViewController::kClassName);
}

#pragma once
// The online pay-type page: the order, the account and the cards. The core opens it with what it sets below;
// its screen comes from its interface file in QuorinLibBundle.bundle.
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

struct QuorinBankInfoData;
struct RuvexOrderInfo;

class WebChoosePayTypeViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "WebChoosePayTypeViewController";
    WebChoosePayTypeViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    const std::vector<std::shared_ptr<QuorinBankInfoData>>& bankCardList() const { return bankCardList_; }
    void setBankCardList(std::vector<std::shared_ptr<QuorinBankInfoData>> value) { bankCardList_ = std::move(value); }
    const std::shared_ptr<RuvexOrderInfo>& orderInfo() const { return orderInfo_; }
    void setOrderInfo(std::shared_ptr<RuvexOrderInfo> value) { orderInfo_ = std::move(value); }

private:
    std::vector<std::shared_ptr<QuorinBankInfoData>> bankCardList_{};
    std::shared_ptr<RuvexOrderInfo> orderInfo_{};
};

#pragma once
// The page of what the bank holds for a card, on the no-account card road.
// Its screen comes from its interface file.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

struct YLBankReservedInfoObject;

class YLInputBankReservedInfoViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "YLInputBankReservedInfoViewController";
    YLInputBankReservedInfoViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    const std::shared_ptr<YLBankReservedInfoObject>& reservedInfo() const { return reservedInfo_; }
    void setReservedInfo(std::shared_ptr<YLBankReservedInfoObject> value) { reservedInfo_ = std::move(value); }

private:
    std::shared_ptr<YLBankReservedInfoObject> reservedInfo_{};
};

#pragma once
// One petrol-card top-up: status, amount, company, the product bought, the
// card number, the time, address and means when known, the server's note
// and the order's progress.
#include <memory>

#include "features/life-payments/records/LifeRecordDetailBase.h"
#include "platform/foundation/Value.h"

class LifePaymentRecord;

class PetrolChargeRecordDetailViewController : public LifeRecordDetailBase {
public:
    static constexpr const char* kClassName = "PetrolChargeRecordDetailViewController";
    static constexpr const char* kDetailType = "3.37.1";
    const char* className() const override { return kClassName; }

    const std::shared_ptr<LifePaymentRecord>& lifeRecord() const { return lifeRecord_; }
    void setLifeRecord(std::shared_ptr<LifePaymentRecord> r) { lifeRecord_ = std::move(r); }

    void viewDidLoad() override;
    void queryPublicServicePayRecordDetail();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;

    const std::shared_ptr<platform::View>& addressRow() const { return address_.box; }
    const std::shared_ptr<platform::View>& payTypeRow() const { return payType_.box; }

private:
    void initViews();
    void fillRows(double tipsHeight);

    std::shared_ptr<LifePaymentRecord> lifeRecord_;
    Row company_, product_, card_, time_, address_, payType_;
    bool progressBuilt_ = false;
};

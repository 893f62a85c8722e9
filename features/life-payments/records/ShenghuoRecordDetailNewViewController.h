#pragma once
// One water, electricity or gas payment: status, amount, company, what was
// paid for, account, time, address and means when known, the low-carbon
// medal for qualifying payments, the server's note, the order's progress
// and the prizes it earned. Opened with the record itself ({"recordDic"})
// or with the serial id of an order just paid ({"snId"}).
#include <optional>
#include <string>
#include <vector>

#include "features/life-payments/records/LifeRecordDetailBase.h"
#include "messages/life/QueryPublicServicePayRecordDetail3261.pb.h"

class ShenghuoRecordDetailNewViewController : public LifeRecordDetailBase {
public:
    static constexpr const char* kClassName = "ShenghuoRecordDetailNewViewController";
    static constexpr const char* kDetailType = "3.26.1";
    // A record handed over and the detail's reply, read through the same schema.
    using Detail = QueryPublicServicePayRecordDetail::Reply;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void getExchangeString();
    void queryPublicServicePayRecordDetail();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    void ditanTouch();

    // The fee text of a record, or nothing.
    static std::optional<std::string> feeText(const Detail& record);
    // Paid on or after 2016-05-09 with 30 or more.
    static bool earnsLowCarbon(const Detail& record);

    const std::optional<Detail>& recordDic() const { return recordDic_; }
    const std::optional<std::string>& snId() const { return snId_; }
    const std::shared_ptr<platform::View>& lowCarbonView() const { return lowCarbon_; }
    const std::shared_ptr<platform::View>& prizeView() const { return prizes_; }

private:
    void initViews();
    void fill(const Detail& record);
    void stackFromAddress(double tipsGap, double tipsHeight);
    void createProgressAndPrizeView();

    std::optional<Detail> recordDic_;
    std::optional<std::string> snId_;
    std::string jiaofeiType_;
    std::vector<Detail::PrizeList> prizeArray_;
    Row company_, fee_, account_, time_, address_, payType_;
    std::shared_ptr<platform::View> lowCarbon_, prizes_;
    bool progressBuilt_ = false;
};

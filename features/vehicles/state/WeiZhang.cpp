/*
 * Maps one violation item of the reply onto the record's optional texts, without converting
 * amounts or points to numbers.
 */
#include "features/vehicles/state/WeiZhang.h"

#include "features/vehicles/state/VehicleReply.h"
#include "messages/life/GetCarIllegalinfo.pb.h"

// Reusing a record is possible because all its fields are reassigned; those the item leaves out
// become unset. Amounts stay text, so a caller that adds them up has to convert them and decide
// what an unset one means.
void WeiZhang::updateWith(const GetCarIllegalinfoRsp_Violation& item) {
    illegalId = VehicleReply::given(item.hasIllegalId(), item.illegalId());
    illegalTime = VehicleReply::given(item.hasIllegalTime(), item.illegalTime());
    illegalAddress = VehicleReply::given(item.hasIllegalAddress(), item.illegalAddress());
    illegalAction = VehicleReply::given(item.hasIllegalAction(), item.illegalAction());
    illegalContent = VehicleReply::given(item.hasIllegalContent(), item.illegalContent());
    illegalHandle = VehicleReply::given(item.hasIllegalHandle(), item.illegalHandle());
    illegalScore = VehicleReply::given(item.hasIllegalScore(), item.illegalScore());
    issuerName = VehicleReply::given(item.hasIssuerName(), item.issuerName());
    lawArticle = VehicleReply::given(item.hasLawArticle(), item.lawArticle());
    payFlag = VehicleReply::given(item.hasPayFlag(), item.payFlag());
    status = VehicleReply::given(item.hasStatus(), item.status());
    isself = VehicleReply::given(item.hasIsself(), item.isself());
    carNum = VehicleReply::given(item.hasCarNum(), item.carNum());
    dealTime = VehicleReply::given(item.hasDealTime(), item.dealTime());
    punishNum = VehicleReply::given(item.hasPunishNum(), item.punishNum());
    // The one field whose name differs from its source: the schema calls it reserve5, so a search
    // for plusMoney in the messages finds nothing.
    plusMoney = VehicleReply::given(item.hasReserve5(), item.reserve5());
    trafficMode = VehicleReply::given(item.hasTrafficMode(), item.trafficMode());
}

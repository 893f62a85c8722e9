#include "features/vehicles/state/WeiZhang.h"

#include "features/vehicles/state/VehicleReply.h"
#include "platform/foundation/Value.h"

void WeiZhang::updateWith(const platform::Value& item) {
    auto f = [&](const char* key) { return VehicleReply::field(item, key); };
    illegalId = f("illegalId");
    illegalTime = f("illegalTime");
    illegalAddress = f("illegalAddress");
    illegalAction = f("illegalAction");
    illegalContent = f("illegalContent");
    illegalHandle = f("illegalHandle");
    illegalScore = f("illegalScore");
    issuerName = f("issuerName");
    lawArticle = f("lawArticle");
    payFlag = f("payFlag");
    status = f("status");
    isself = f("isself");
    carNum = f("carNum");
    dealTime = f("dealTime");
    punishNum = f("punishNum");
    plusMoney = f("reserve5");
    trafficMode = f("trafficMode");
}

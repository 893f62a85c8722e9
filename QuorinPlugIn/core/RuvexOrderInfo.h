#pragma once
// The order summary that the start-up flow builds from the initialisation
// reply for the web-style pay-type screen.
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct RuvexOrderInfo : ObjectConvertible {
    std::string orderNo;
    std::string orderAmount;  // yuan, "%0.2f"
    std::string orderGoodName;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("orderNo", orderNo);
        out.add("orderAmount", orderAmount);
        out.add("orderGoodName", orderGoodName);
    }
};

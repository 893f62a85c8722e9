#pragma once
// The card-network order payment that a pay reply hands on to the quick-pay
// client; its member names are the request text's JSON names, and a member
// the reply lacks is written as null.
#include <optional>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct YLOrderPaymentReq : ObjectConvertible {
    std::optional<std::string> Version;
    std::optional<std::string> MerchantId;
    std::optional<std::string> MerchOrderId;
    std::optional<std::string> Amount;
    std::optional<std::string> TradeTime;
    std::optional<std::string> OrderId;
    std::optional<std::string> Sign;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("Version", Version);
        out.add("MerchantId", MerchantId);
        out.add("MerchOrderId", MerchOrderId);
        out.add("Amount", Amount);
        out.add("TradeTime", TradeTime);
        out.add("OrderId", OrderId);
        out.add("Sign", Sign);
    }
};

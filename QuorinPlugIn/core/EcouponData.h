/*
 * Holds one coupon as plain fields and hands them out by name through declaredProperties. A field
 * added to the struct stays out of that listing until it gets its own line there, under the name
 * readers look up.
 */
#pragma once
// One e-coupon the user may apply to the order.
#include <cstdint>
#include <string>

#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct EcouponData : ObjectConvertible {
    std::uint64_t nAmount = 0;  // fen
    std::string strName;
    std::string strNo;
    std::string strOwnerAccount;
    std::string strValidDate;
    std::string strValidDateConverted;  // whole days left
    bool bChecked = false;

    void declaredProperties(ObjectProperties& out) const override {
        out.add("nAmount", nAmount);
        out.add("strName", strName);
        out.add("strNo", strNo);
        out.add("strOwnerAccount", strOwnerAccount);
        out.add("strValidDate", strValidDate);
        out.add("strValidDateConverted", strValidDateConverted);
        out.add("bChecked", bChecked);
    }
};

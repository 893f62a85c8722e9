#pragma once
// The flags of one account payment with a card without magnetic stripe,
// with password; each is sent as "Y" or "N". A fresh record per pay request.
#include "QuorinPlugIn/core/ObjectConvertTools.h"

struct WCYMRequestParameter : ObjectConvertible {
    bool bHighRiskFlag = false;               // USRAUTHFLG
    bool bAccountWCYMNoPWFlag = false;        // MSNFLG
    bool bPhoneModifyFlag = false;            // UPDPHONEFLG
    bool bSmsValidateFlag = false;            // SMSFLG
    bool bAccountWCYMAllSupportFlag = false;  // QPFIG

    void declaredProperties(ObjectProperties& out) const override {
        out.add("bHighRiskFlag", bHighRiskFlag);
        out.add("bAccountWCYMNoPWFlag", bAccountWCYMNoPWFlag);
        out.add("bPhoneModifyFlag", bPhoneModifyFlag);
        out.add("bSmsValidateFlag", bSmsValidateFlag);
        out.add("bAccountWCYMAllSupportFlag", bAccountWCYMAllSupportFlag);
    }
};

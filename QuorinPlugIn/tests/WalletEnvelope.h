#pragma once
// The partner's envelope the wallet tests hand over: a top-up for the
// number 13800138000 with a token the stand-in accepts.
#include <memory>

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"

inline std::shared_ptr<RuvexEnvelopeModel> sampleEnvelope() {
    auto envelope = std::make_shared<RuvexEnvelopeModel>();
    envelope->functionType = 2;
    envelope->mobilePhone = "13800138000";
    envelope->mercid = "M-1";
    envelope->Token = "T-1";
    envelope->frontSig = "F-1";
    envelope->reqTime = "20261227120000";
    envelope->orderNo = "ORD-1";
    envelope->type = "2";
    envelope->Envelopephone = "13900139000";
    return envelope;
}

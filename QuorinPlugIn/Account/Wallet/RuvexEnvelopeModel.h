#pragma once
// A partner messenger's start-up input of the wallet mode, as handed over.
#include <cstdint>
#include <string>
#include <string_view>

struct RuvexEnvelopeModel {
    std::int32_t functionType = 0;  // 0 payment, 2 top-up, 4 withdrawal; others open no function of their own
    std::string mobilePhone;
    std::string orderSessionId;
    std::string mercid;
    std::string Token;
    std::string orderNo;
    std::string ip, log_flg, get_mbl_flg, bon_group_id, bon_typ, app_nm;  // carried, not read
    std::string frontSig;
    std::string reqTime;
    std::string type;           // the red envelope's type
    std::string Envelopephone;  // the red envelope's receiver

    // What the partner signs it with (frontSig): the MD5 signature of its
    // phone, merchant, token and request time under the partner's key.
    std::string partnerSignature(std::string_view signingKey) const;
};

#pragma once
// A partner messenger's start-up input of the wallet mode, as handed over.
#include <cstdint>
#include <string>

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
};

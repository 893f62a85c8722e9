/*
 * Builds the texts of the SMS notice's records, the request's inside the input's.
 */
#include "DUZeruvuvoz/Model/SendNotifySMSParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string SendNotifySMSReq::description() const {
    // The receivers are an optional list, handed to nddescription::list without a check for
    // presence here.
    return FXFormat("{account:%@, type:%lld, linkID:%@, recvMSISDN:%@}", account, type, linkID, nddescription::list(recvMSISDN));
}
std::string SendNotifySMSInput::description() const {
    return FXFormat("{sendNotifySMSReq:%@}", sendNotifySMSReq);
}

/*
 * Builds the texts of the email notice's records, the request's inside the input's.
 */
#include "DUZeruvuvoz/Model/SendNotifyEmailParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string SendNotifyEmailReq::description() const {
    // The receivers are an optional list, handed to nddescription::list without a check for
    // presence here.
    return FXFormat("{account:%@, type:%lld, linkID:%@, recvEmail:%@}", account, type, linkID, nddescription::list(recvEmail));
}
std::string SendNotifyEmailInput::description() const {
    return FXFormat("{sendNotifyEmailReq:%@}", sendNotifyEmailReq);
}

/*
 * Builds the text forms of the subscription records. Each wrapper prints the record inside it, so
 * the input's text contains the request's, and lists go through nddescription::list.
 */
#include "DUZeruvuvoz/Model/CrtSubPubAccParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string CrtSubPubAccReq::description() const {
    return FXFormat("{account:%@, pubaccount:%@, subflag:%lld}", account, nddescription::list(pubaccount), subflag);
}
// The pointer is handed to FXFormat as it is, without being dereferenced here.
std::string CrtSubPubAccInput::description() const { return FXFormat("{crtSubPubAccReq:%@}", crtSubPubAccReq); }
std::string PubAccResult::description() const {
    return FXFormat("{pubaccount:%@, retCode:%@}", pubaccount, retCode);
}
std::string CrtSubPubAccRsp::description() const {
    return FXFormat("{retInfos:%@}", nddescription::list(retInfos));
}
std::string CrtSubPubAccOutput::description() const { return FXFormat("{crtSubPubAccRsp:%@}", crtSubPubAccRsp); }

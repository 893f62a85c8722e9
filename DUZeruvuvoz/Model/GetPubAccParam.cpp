#include "DUZeruvuvoz/Model/GetPubAccParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetPubAccReq::description() const {
    return FXFormat("{account:%@, pubaccount:%@, name:%@, desc:%@, status:%lld, suffix_url:%@, sharelevel:%lld, "
                    "recommflag:%lld, cntlabel:%@, agreeflag:%lld, subflag:%lld, hide:%@, provCode:%@, fansnum:%lld, "
                    "chargeType:%lld, pagetoken:%@}",
                    account, pubaccount, name, desc, status, suffix_url, sharelevel, recommflag, cntlabel, agreeflag,
                    subflag, hide, provCode, fansnum, chargeType, nddescription::pageToken(pagetoken));
}
std::string GetPubAccInput::description() const { return FXFormat("{getPubAccReq:%@}", getPubAccReq); }
std::string FolderInfo::description() const { return FXFormat("{folderName:%@, modTime:%@}", folderName, modTime); }
std::string GetPubAccRsp::description() const {
    return FXFormat("{pubaccount:%@, name:%@, desc:%@, status:%lld, suffix_url:%@, catalogID:%@, path:%@, "
                    "sharelevel:%lld, recommflag:%lld, cntlabel:%@, logo_b:%@, logo_s:%@, agreeflag:%lld, "
                    "subflag:%lld, fansnum:%lld, twoDimCode:%@, hide:%@, provCode:%@, readStatus:%lld, showSeq:%lld, "
                    "seqEffBegin:%@, seqEffEnd:%@, latestFolder:%@, productId:%@, originalPrice:%@, chargeType:%lld}",
                    pubaccount, name, desc, status, suffix_url, catalogID, path, sharelevel, recommflag, cntlabel,
                    logo_b, logo_s, agreeflag, subflag, fansnum, twoDimCode, hide, provCode, readStatus, showSeq,
                    seqEffBegin, seqEffEnd, nddescription::list(latestFolder), productId, originalPrice, chargeType);
}
std::string GetPubAccRspList::description() const {
    return FXFormat("{getPubAccListRsp:%@, totalNum:%lld}", nddescription::list(getPubAccListRsp), totalNum);
}
std::string GetPubAccOutput::description() const { return FXFormat("{getPubAccRspList:%@}", getPubAccRspList); }

#include "DUZeruvuvoz/Model/GetPubAccModRecordParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetPubAccModRecordReq::description() const {
    return FXFormat("{pubaccount:%@, pagetoken:%@, fileNum:%lld}", pubaccount, nddescription::pageToken(pagetoken), fileNum);
}
std::string GetPubAccModRecordInput::description() const {
    return FXFormat("{getPubAccModRecordReq:%@}", getPubAccModRecordReq);
}
std::string PubAccModRecordItem::description() const {
    return FXFormat("{itemId:%@, itemName:%@, thumbnailURL:%@, type:%lld, modTime:%@, extInfo:%@}", itemId, itemName,
                    thumbnailURL, type, modTime, nddescription::map(extInfo));
}
std::string PubAccModRecord::description() const {
    return FXFormat("{modSeq:%@, folderId:%@, folderName:%@, modTime:%@, path:%@, items:%@}", modSeq, folderId,
                    folderName, modTime, path, nddescription::list(items));
}
std::string GetPubAccModRecordRsp::description() const {
    return FXFormat("{records:%@, totalNum:%lld}", nddescription::list(records), totalNum);
}
std::string GetPubAccModRecordOutput::description() const {
    return FXFormat("{getPubAccModRecordRsp:%@}", getPubAccModRecordRsp);
}

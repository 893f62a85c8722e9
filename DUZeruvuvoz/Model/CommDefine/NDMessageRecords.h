#pragma once
// The records of the cloud message store: one stored message with its
// content items, receipt reports, listing pages, details and the results of
// storing one message or a batch. A new record has every text absent, every
// number 0 and every list empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"

class AltDiskInfo;
class CatalogInfo;
class UploadResult;

class MsgCtn : public FXObject {
public:
    MsgCtn() = default;

    std::int64_t sn = 0;
    std::optional<std::string> name;
    std::int64_t size = 0;
    std::int64_t type = 0;
    std::optional<std::string> url;
    std::optional<std::string> cid;
    std::int64_t ctn = 0;

    std::string description() const override;
};

class UniMsg : public FXObject {
public:
    UniMsg() = default;

    std::optional<std::string> msgID;
    std::optional<std::string> oID;
    std::optional<std::string> usr;
    std::optional<std::string> rcv;
    std::optional<std::string> snd;
    std::optional<std::string> ttl;
    std::int64_t mType = 0;
    // 1 sent by the user, 2 received.
    std::int64_t drct = 0;
    std::int64_t lType = 0;
    std::optional<std::string> t;
    std::int64_t sz = 0;
    std::int64_t osz = 0;
    std::int64_t flt = 0;
    std::optional<std::string> cc;
    std::optional<std::string> bcc;
    std::optional<std::string> ctlg;
    std::optional<std::string> txt;
    std::int64_t txtType = 0;
    std::optional<std::string> mCls;
    std::optional<std::string> mdType;
    std::optional<std::string> pID;
    std::int64_t impt = 0;
    std::int64_t dFlg = 0;
    std::int64_t rdFlg = 0;
    std::int64_t rpFlg = 0;
    std::int64_t state = 0;
    std::int64_t fwdFlg = 0;
    std::optional<std::string> cmnt;
    std::int64_t cNum = 0;
    std::optional<std::string> attachInfo;
    std::vector<std::shared_ptr<MsgCtn>> ctnLst;
    // Kept in the record only; never sent nor read.
    std::int64_t duration = 0;
    std::optional<std::string> channel;
    // Sent when storing, never read from replies.
    std::optional<std::string> extInfo;

    // Every present text within its limit (UTF-16 units).
    bool isInputValid() const;
    std::string description() const override;
};

class MsgRcvRpt : public FXObject {
public:
    MsgRcvRpt() = default;
    std::optional<std::string> rcv;
    std::int64_t stat = 0;
    std::string description() const override;
};

class UniMsgSet : public FXObject {
public:
    UniMsgSet() = default;
    std::int64_t count = 0;
    std::int64_t unrdMsgSum = 0;
    std::vector<std::shared_ptr<CatalogInfo>> ctlgList;
    std::vector<std::shared_ptr<UniMsg>> msgLst;
    std::string description() const override;
};

class UniMsgDtl : public FXObject {
public:
    UniMsgDtl() = default;
    std::shared_ptr<UniMsg> uniMsg;
    std::vector<std::shared_ptr<MsgRcvRpt>> rcvRpt;
    std::string description() const override;
};

class UniMsgDtlWithAtt : public FXObject {
public:
    UniMsgDtlWithAtt() = default;
    std::shared_ptr<UniMsgDtl> uniMsgDtlWithAtt;
    std::string description() const override;
};

class AddMsgRt : public FXObject {
public:
    AddMsgRt() = default;
    std::optional<std::string> msgID;
    std::shared_ptr<AltDiskInfo> diskInfo;
    std::shared_ptr<UploadResult> upld;
    std::string description() const override;
};

// The entries of a batch store's reply name their message by `seq`, the oID it was sent with.
class SuccAddMsgRt : public FXObject {
public:
    SuccAddMsgRt() = default;
    std::optional<std::string> seq;
    std::string description() const override;
};

class FailMsgRt : public FXObject {
public:
    FailMsgRt() = default;
    std::optional<std::string> seq;
    std::optional<std::string> errorCode;
    std::optional<std::string> desc;
    std::string description() const override;
};

class DupMsgRt : public FXObject {
public:
    DupMsgRt() = default;
    std::optional<std::string> seq;
    std::string description() const override;
};

class AddMultiMsgRt : public FXObject {
public:
    AddMultiMsgRt() = default;
    std::vector<std::shared_ptr<SuccAddMsgRt>> succMsgRtList;
    std::vector<std::shared_ptr<FailMsgRt>> failMsgRtList;
    std::vector<std::shared_ptr<DupMsgRt>> dupMsgRtList;
    std::string description() const override;
};

// One phone SMS as the SMS backup takes it and reports it back.
class SmsNode : public FXObject {
public:
    SmsNode() = default;

    std::optional<std::string> content;
    std::optional<std::string> Sender;
    std::optional<std::string> receiver;
    std::optional<std::string> time;
    // Selects the message folder (1 to 6).
    std::int32_t type = 0;
    bool isSend = false;
    bool isRead = false;
    // Carried for the caller.
    bool isSuccess = false;
    bool isDup = false;
    std::optional<std::string> ID;
    std::optional<std::string> mobileID;
    // In a result: 1 stored, 2 refused, 3 already stored.
    std::int32_t returnType = 0;
    FXId fields;

    // Every present text within its limit; the first failure is traced.
    bool isInputValid() const;
    std::string description() const override;
};

/*
 * Plain carriers for the arguments and replies of the message operations. Inputs derive from
 * NDRequestBase and so also bring the callback target, selector, context and extra headers, while
 * outputs derive straight from FXObject and hold only reply data. Messages and SMS are held
 * through shared pointers, so an input or output shares its records with whoever else holds them
 * instead of copying them. Numbers start at 0, lists empty, and texts and pointers unset.
 */
#pragma once
// The inputs and outputs of the message operations: storing one message or a
// batch, reading, deleting, the message contacts and their management, and
// the SMS backup's store, delete and list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Model/CommDefine/NDRequestBase.h"

// Forward declarations are enough here because the records are only held through shared_ptr. Code
// that reaches into one has to include NDMessageRecords.h.
class AddMsgRt;
class AddMultiMsgRt;
class SmsNode;
class UniMsg;
class UniMsgDtlWithAtt;
class UniMsgSet;

class AddMsgInput : public NDRequestBase {
public:
    AddMsgInput() = default;
    // Null until the caller sets it, and a null message makes the input invalid.
    std::shared_ptr<UniMsg> msg;
    std::int64_t usrType = 0;
    // A message is given and passes its own check.
    bool isInputValid() const;
    std::string description() const override;
};

class AddMsgOutput : public FXObject {
public:
    AddMsgOutput() = default;
    std::shared_ptr<AddMsgRt> rslt;
    std::string description() const override;
};

// Declares no isInputValid, so an object of this class cannot tell whether its list is within the
// range below. Each message can still be asked through its own check.
class AddMultiMsgInput : public NDRequestBase {
public:
    AddMultiMsgInput() = default;
    // 1 to 200 messages.
    std::vector<std::shared_ptr<UniMsg>> msgList;
    std::int64_t usrType = 0;
    std::string description() const override;
};

class AddMultiMsgOutput : public FXObject {
public:
    AddMultiMsgOutput() = default;
    // Splits the batch into stored, failed and duplicate entries, so one reply can report all
    // three outcomes.
    std::shared_ptr<AddMultiMsgRt> addMultiMsg;
    std::string description() const override;
};

class DelCatalogMsgInput : public NDRequestBase {
public:
    DelCatalogMsgInput() = default;
    // Sent as ownerMSISDN.
    std::optional<std::string> account;
    // Both lists start empty and are independent of each other; nothing in this class requires one
    // of them to be filled.
    std::vector<std::string> catalogIDs;
    std::vector<std::string> msgIDs;
    std::string description() const override;
};

// Not valid as constructed, because the page start is 0. Set the page first, for example `bNum` 1
// and `eNum` 20 for the first twenty messages.
class GetUniMsgInput : public NDRequestBase {
public:
    GetUniMsgInput() = default;
    std::optional<std::string> account;
    std::optional<std::string> ctlg;
    std::int64_t numFlg = 0;
    std::int64_t mType = 0;
    std::int64_t srt = 0;
    std::optional<std::string> lType;
    std::int64_t dFlg = 0;
    std::int64_t srtDr = 0;
    std::int64_t rdFlg = 0;
    // The page, 1-based and inclusive; -1: from the start.
    std::int64_t bNum = 0;
    std::int64_t eNum = 0;
    // At most 64 long, and `rcv` at most 256. When they are required they must also be non-empty
    // and free of illegal characters.
    std::optional<std::string> snd;
    std::optional<std::string> rcv;
    std::optional<std::string> bTime;
    std::optional<std::string> eTime;
    std::int64_t impt = 0;
    std::optional<std::string> t;
    std::optional<std::string> channelList;
    // 1 makes snd and rcv required.
    std::int64_t threadFlag = 0;
    std::int64_t state = 0;

    // Covers the page, the two addresses and the length of eight texts. The numeric filters and
    // `lType` are not looked at, so a true result says nothing about them.
    bool isInputValid() const;
    std::string description() const override;
};

class GetUniMsgOutput : public FXObject {
public:
    GetUniMsgOutput() = default;
    std::shared_ptr<UniMsgSet> result;
    std::string description() const override;
};

class GetUniMsgByIDInput : public NDRequestBase {
public:
    GetUniMsgByIDInput() = default;
    std::optional<std::string> account;
    std::optional<std::string> msgID;
    std::string description() const override;
};

class GetUniMsgByIDOutput : public FXObject {
public:
    GetUniMsgByIDOutput() = default;
    // The message sits two levels down: this wrapper holds a member of the same name, which holds
    // `uniMsg`. Each of the three pointers starts null, so test each before following it.
    std::shared_ptr<UniMsgDtlWithAtt> uniMsgDtlWithAtt;
    std::string description() const override;
};

class GetMsgContactsInput : public NDRequestBase {
public:
    GetMsgContactsInput() = default;
    std::optional<std::string> MSISDN;
    std::optional<std::string> catalogID;
    std::int64_t logType = 0;
    std::int64_t operation = 0;
    // Unlike the page of GetUniMsgInput, this range has no check in its class.
    std::int64_t startNum = 0;
    std::int64_t endNum = 0;
    std::int64_t reFreshFlag = 0;
    std::optional<std::string> msgType;
    std::string description() const override;
};

// One entry of the contacts reply, pairing a number with its message counts and a message text. It
// is defined in this header, not with the stored message records.
class MsgContact : public FXObject {
public:
    MsgContact() = default;
    std::optional<std::string> MSISDN;
    std::int64_t msgNum = 0;
    std::int64_t unReadMsgNum = 0;
    std::optional<std::string> maxTime;
    std::int64_t msgType = 0;
    std::optional<std::string> msgCtnt;
    std::string description() const override;
};

class GetMsgContactsOutput : public FXObject {
public:
    GetMsgContactsOutput() = default;
    std::vector<std::shared_ptr<MsgContact>> msgContact;
    std::string description() const override;
};

class MgtMessageInfoInput : public NDRequestBase {
public:
    MgtMessageInfoInput() = default;
    std::optional<std::string> ownerMSISDN;
    // Several catalogs and messages can be named in one request, whereas GetMsgContactsInput takes
    // a single catalog.
    std::vector<std::string> catalogID;
    std::vector<std::string> messageID;
    std::int64_t operate = 0;
    std::int64_t logType = 0;
    std::int64_t msgIdType = 0;
    std::optional<std::string> msgType;
    std::optional<std::string> contact;
    std::string description() const override;
};

class AddSmsInput : public NDRequestBase {
public:
    AddSmsInput() = default;
    // Each node has its own isInputValid, but this class offers no combined check, so a batch has
    // to be checked node by node.
    std::vector<std::shared_ptr<SmsNode>> msg;
    std::string description() const override;
};

class AddSmsOutput : public FXObject {
public:
    AddSmsOutput() = default;
    // One result per SMS of the batch: mobileID and returnType.
    std::vector<std::shared_ptr<SmsNode>> msgNodeArray;
    // Kept as separate numbers, not derived from the array's size; nothing in this class keeps
    // them in agreement with it.
    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
    std::string description() const override;
};

class DelSmsInput : public NDRequestBase {
public:
    DelSmsInput() = default;
    std::vector<std::string> smsID;
    std::string description() const override;
};

class DelSmsOutput : public FXObject {
public:
    DelSmsOutput() = default;
    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
    std::string description() const override;
};

class ListSmsInput : public NDRequestBase {
public:
    ListSmsInput() = default;
    // Both indexes start at 0, and neither they nor the order type are checked by this class.
    std::int64_t beginIndex = 0;
    std::int64_t endIndex = 0;
    // 0 to 5.
    std::int32_t orderType = 0;
    std::string description() const override;
};

class ListSmsOutput : public FXObject {
public:
    ListSmsOutput() = default;
    std::vector<std::shared_ptr<SmsNode>> msgNodeArray;
    std::int64_t completeNum = 0;
    std::int64_t totalNum = 0;
    // Held beside the SMS nodes as a page of message records. It may be null while `msgNodeArray`
    // has entries, so treat the two separately.
    std::shared_ptr<UniMsgSet> result;
    std::string description() const override;
};

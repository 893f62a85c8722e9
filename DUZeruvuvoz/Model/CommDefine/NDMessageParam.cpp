/*
 * Checks and prints the parameters of the message operations. Two inputs can be checked before
 * use: storing one message hands the question to the message itself, while the listing query tests
 * its page window, then its addresses, then its text lengths. The rest is trace text, in which
 * lists, message texts and the listing's addresses pass through the nddescription helpers. Format
 * arguments are matched by position, so a field added to a format string needs its argument at the
 * same place.
 */
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Text.h"

namespace {
using ndtext::longer;
// Present, not empty and free of the characters a name may not hold.
bool usableAddress(const std::optional<std::string>& text) {
    // The presence test comes first because the next one dereferences the optional. An absent text
    // and an empty one are both unusable.
    return text && !text->empty() && !NDUtils::isContainsIllegalChar(text);
}
}  // namespace

// The null test guards the call; `usrType` plays no part in the result.
bool AddMsgInput::isInputValid() const { return msg && msg->isInputValid(); }

std::string AddMsgInput::description() const { return FXFormat("{msg:%@, usrType:%lld}", msg, usrType); }

std::string AddMsgOutput::description() const { return FXFormat("{rslt:%@}", rslt); }

std::string AddMultiMsgInput::description() const {
    // Messages are printed in list order inside one pair of parentheses, and an empty batch shows
    // as "()".
    return FXFormat("{msgList:%@, usrType:%lld}", nddescription::list(msgList), usrType);
}

std::string AddMultiMsgOutput::description() const { return FXFormat("{addMultiMsg:%@}", addMultiMsg); }

std::string DelCatalogMsgInput::description() const {
    return FXFormat("{account:%@, catalogIDs:%@, msgIDs:%@}", account, nddescription::list(catalogIDs),
                    nddescription::list(msgIDs));
}

bool GetUniMsgInput::isInputValid() const {
    // 1 to 20 passes, and so does -1 with any end from -1 up. 0 to 20 fails on the start, 5 to 4
    // on the order. An untouched input fails as well, since `bNum` begins at 0.
    bool window = bNum != 0 && bNum >= -1 && eNum >= bNum && (bNum == -1 || eNum >= 1);
    if (!window) {
        // Only a bad window is traced; the address and length failures below return false without
        // a trace.
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "IllegalInputParam! %@", description());
        return false;
    }
    // Applies to the value 1 alone. With any other flag the two addresses may be missing, and just
    // their lengths are checked.
    if (threadFlag == 1 && (!usableAddress(snd) || !usableAddress(rcv))) return false;
    return !(longer(account, 128) || longer(ctlg, 32) || longer(snd, 64) || longer(rcv, 256) || longer(bTime, 14) ||
             longer(eTime, 14) || longer(t, 256) || longer(channelList, 1024));
}

std::string GetUniMsgInput::description() const {
    return FXFormat(
        "{account:%@, ctlg:%@, numFlg:%lld, mType:%lld, srt:%lld, lType:%@, dFlg:%lld, srtDr:%lld, rdFlg:%lld, "
        "bNum:%lld, eNum:%lld, snd:%@, rcv:%@, bTime:%@, eTime:%@, impt:%lld, t:%@, channelList:%@, "
        "threadFlag:%lld, state:%lld}",
        account, ctlg, numFlg, mType, srt, lType, dFlg, srtDr, rdFlg, bNum, eNum, nddescription::phones(snd), nddescription::phones(rcv), bTime, eTime, impt, t,
        channelList, threadFlag, state);
}

std::string GetUniMsgOutput::description() const { return FXFormat("{result:%@}", result); }

std::string GetUniMsgByIDInput::description() const {
    return FXFormat("{account:%@, msgID:%@}", account, msgID);
}

std::string GetUniMsgByIDOutput::description() const {
    return FXFormat("{uniMsgDtlWithAtt:%@}", uniMsgDtlWithAtt);
}

std::string GetMsgContactsInput::description() const {
    return FXFormat(
        "{MSISDN:%@, catalogID:%@, logType:%lld, operation:%lld, startNum:%lld, endNum:%lld, reFreshFlag:%lld, "
        "msgType:%@}",
        MSISDN, catalogID, logType, operation, startNum, endNum, reFreshFlag, msgType);
}

std::string MsgContact::description() const {
    // The message text goes through the text helper, so the trace does not carry it as written.
    return FXFormat("{MSISDN:%@, msgNum:%lld, unReadMsgNum:%lld, maxTime:%@, msgType:%lld, msgCtnt:%@}", MSISDN,
                    msgNum, unReadMsgNum, maxTime, msgType, nddescription::text(msgCtnt));
}

std::string GetMsgContactsOutput::description() const {
    return FXFormat("{msgContact:%@}", nddescription::list(msgContact));
}

std::string MgtMessageInfoInput::description() const {
    // Both ID lists are plain strings joined in order: "a" and "b" print as "(a, b)".
    return FXFormat(
        "{ownerMSISDN:%@, catalogID:%@, messageID:%@, operate:%lld, logType:%lld, msgIdType:%lld, msgType:%@, "
        "contact:%@}",
        ownerMSISDN, nddescription::list(catalogID), nddescription::list(messageID), operate, logType, msgIdType,
        msgType, contact);
}

std::string AddSmsInput::description() const { return FXFormat("{msg:%@}", nddescription::list(msg)); }

std::string AddSmsOutput::description() const {
    return FXFormat("{msgNodeArray:%@, completeNum:%lld, totalNum:%lld}", nddescription::list(msgNodeArray),
                    completeNum, totalNum);
}

std::string DelSmsInput::description() const { return FXFormat("{smsID:%@}", nddescription::list(smsID)); }

std::string DelSmsOutput::description() const {
    return FXFormat("{completeNum:%lld, totalNum:%lld}", completeNum, totalNum);
}

std::string ListSmsInput::description() const {
    // The two indexes are 64-bit and use %lld, `orderType` is 32-bit and uses %d; keep the
    // specifier in step when a field's type changes.
    return FXFormat("{beginIndex:%lld, endIndex:%lld, orderType:%d}", beginIndex, endIndex, orderType);
}

std::string ListSmsOutput::description() const {
    return FXFormat("{msgNodeArray:%@, completeNum:%lld, totalNum:%lld, result:%@}",
                    nddescription::list(msgNodeArray), completeNum, totalNum, result);
}

/*
 * Checks the stored message and SMS records against their length limits and turns all the records
 * into trace text. Both checks hand a table of text pointers and limits to one shared helper,
 * which stops at the first text that is too long. Descriptions nest: a page or a detail prints the
 * records it holds, down to the content items of a message. Phone numbers and message texts are
 * masked on the way by the nddescription helpers.
 */
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"

#include <initializer_list>
#include <utility>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "DUZeruvuvoz/Model/CommDefine/Transfer/PcUploadFileRequestOutput.h"
#include "DUZeruvuvoz/Model/DiskInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Text.h"

namespace {
using Limit = std::pair<const std::optional<std::string>*, std::size_t>;

// False at the first present text longer than its limit, in UTF-16 units.
bool withinLimits(std::initializer_list<Limit> limits) {
    // The pair holds a pointer, so no text is copied. An absent text passes and is never
    // dereferenced. Lengths equal to the limit pass: with 210, a text of 210 units is accepted and
    // one of 211 refused. A character outside the basic plane, such as most emoji, takes two
    // units, so 105 of those fill that limit.
    for (const auto& [text, limit] : limits)
        if (*text && platform::Text::utf16Length(**text) > limit) return false;
    return true;
}
}  // namespace

std::string MsgCtn::description() const {
    return FXFormat("{sn:%lld, name:%@, size:%lld, type:%lld, url:%@, cid:%@, ctn:%lld}", sn, name, size, type, url,
                    cid, ctn);
}

bool UniMsg::isInputValid() const {
    // Only texts are checked; the numbers and the items of `ctnLst` are not. An empty record
    // passes, so this does not show that a message has a sender or a body. A failure leaves no
    // trace here, unlike in SmsNode.
    return withinLimits({{&msgID, 32}, {&oID, 128}, {&usr, 128}, {&rcv, 1024}, {&snd, 128}, {&ttl, 4000},
                         {&t, 14}, {&cc, 1024}, {&bcc, 1024}, {&ctlg, 32}, {&txt, 4000}, {&mCls, 32},
                         {&mdType, 7}, {&pID, 40}, {&cmnt, 210}, {&attachInfo, 1024}, {&channel, 10},
                         {&extInfo, 1024}});
}

std::string UniMsg::description() const {
    // Over thirty arguments are matched to the names by position, so insert a new field at the
    // same place in both lists. Address fields are masked number by number, and `ttl`, `txt` and
    // `cmnt` go through the text helper.
    return FXFormat(
        "{msgID:%@, oID:%@, usr:%@, rcv:%@, snd:%@, ttl:%@, mType:%lld, drct:%lld, lType:%lld, t:%@, sz:%lld, "
        "osz:%lld, flt:%lld, cc:%@, bcc:%@, ctlg:%@, txt:%@, txtType:%lld, mCls:%@, mdType:%@, pID:%@, impt:%lld, "
        "dFlg:%lld, rdFlg:%lld, rpFlg:%lld, state:%lld, fwdFlg:%lld, cmnt:%@, cNum:%lld, attachInfo:%@, "
        "ctnLst:%@, duration:%lld, channel:%@, extInfo:%@}",
        msgID, oID, nddescription::phones(usr), nddescription::phones(rcv), nddescription::phones(snd),
        nddescription::text(ttl), mType, drct, lType, t, sz, osz, flt, nddescription::phones(cc),
        nddescription::phones(bcc), ctlg, nddescription::text(txt), txtType, mCls, mdType, pID, impt, dFlg, rdFlg,
        rpFlg, state, fwdFlg, nddescription::text(cmnt), cNum, attachInfo, nddescription::list(ctnLst), duration,
        channel, extInfo);
}

std::string MsgRcvRpt::description() const { return FXFormat("{rcv:%@, stat:%lld}", nddescription::phones(rcv), stat); }

std::string UniMsgSet::description() const {
    // Prints every message of the page in full, so the trace grows with the page size.
    return FXFormat("{count:%lld, unrdMsgSum:%lld, ctlgList:%@, msgLst:%@}", count, unrdMsgSum,
                    nddescription::list(ctlgList), nddescription::list(msgLst));
}

std::string UniMsgDtl::description() const {
    return FXFormat("{uniMsg:%@, rcvRpt:%@}", uniMsg, nddescription::list(rcvRpt));
}

std::string UniMsgDtlWithAtt::description() const { return FXFormat("{uniMsgDtlWithAtt:%@}", uniMsgDtlWithAtt); }

std::string AddMsgRt::description() const {
    return FXFormat("{msgID:%@, diskInfo:%@, upld:%@}", msgID, diskInfo, upld);
}

std::string SuccAddMsgRt::description() const { return FXFormat("{seq:%@}", seq); }

std::string FailMsgRt::description() const {
    return FXFormat("{seq:%@, errorCode:%@, desc:%@}", seq, errorCode, desc);
}

std::string DupMsgRt::description() const { return FXFormat("{seq:%@}", seq); }

std::string AddMultiMsgRt::description() const {
    // A batch with three stored, one refused and one duplicate message prints lists of three, one
    // and one entries; an outcome that did not occur shows as "()".
    return FXFormat("{succMsgRtList:%@, failMsgRtList:%@, dupMsgRtList:%@}", nddescription::list(succMsgRtList),
                    nddescription::list(failMsgRtList), nddescription::list(dupMsgRtList));
}

bool SmsNode::isInputValid() const {
    // Returning early on success means the description is built only for a node that fails. The
    // trace shows the whole node but does not name the field that was too long.
    if (withinLimits({{&content, 4096}, {&Sender, 128}, {&receiver, 1024}, {&time, 14}, {&ID, 32}, {&mobileID, 128}}))
        return true;
    FXTRACE(FXTraceLevelError, kNDTraceCategory, "IllegalInputParam! %@", description());
    return false;
}

std::string SmsNode::description() const {
    // The flags are turned into 1 or 0 to suit %d.
    return FXFormat(
        "{content:%@, Sender:%@, receiver:%@, time:%@, type:%d, isSend:%d, isRead:%d, isSuccess:%d, isDup:%d, ID:%@, "
        "mobileID:%@, returnType:%d, fields:%@}",
        nddescription::text(content), nddescription::phones(Sender), nddescription::phones(receiver), time, type,
        isSend ? 1 : 0, isRead ? 1 : 0, isSuccess ? 1 : 0, isDup ? 1 : 0, ID, mobileID, returnType, fields);
}

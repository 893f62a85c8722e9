/*
 * Gives the push message and advert records their text form and checks an advert request before
 * use. The check and the text meet in one place: a refused request is traced with its own
 * description. The output records delegate their lists to a shared helper and format the rest
 * themselves.
 */
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Text.h"

std::string GetPushMsgInput::description() const { return FXFormat("{account:%@}", account); }
std::string PushMsgInfo::description() const {
    return FXFormat("pushMsgID:%@, title:%@, content:%@, url:%@, terminal:%ld, endTime:%@", pushMsgID, title, content,
                    url, terminal, endTime);
}
std::string GetPushMsgOutput::description() const {
    // The helper receives a plain vector here but optional vectors in GetAdvertOutput, so it has
    // to keep accepting both.
    return FXFormat("{pushMsgInfos:%@}", nddescription::list(pushMsgInfos));
}

bool GetAdvertInput::isInputValid() const {
    // An absent text measures 0, the same as an empty one. Lengths are in UTF-16 units, not bytes,
    // so a character outside the basic plane, such as most emoji, takes two of the 64.
    auto length = [](const std::optional<std::string>& text) { return platform::Text::utf16Length(text.value_or("")); };
    // Only the position has a lower bound: absent codes pass, an absent position fails. A position
    // of 64 units passes and one of 65 fails. The start and end numbers are not examined.
    bool valid = length(advertPos) >= 1 && length(advertPos) <= 64 && length(provCode) <= 16 && length(areaCode) <= 16;
    if (!valid) FXTRACE(FXTraceLevelError, "DUZeruvuvoz", "IllegalInputParam! %@", description());
    return valid;
}
std::string GetAdvertInput::description() const {
    return FXFormat("{advertPos:%@, provCode:%@, areaCode:%@, startNumber:%ld, endNumber:%ld}", advertPos, provCode,
                    areaCode, startNumber, endNumber);
}
std::string AdvertInfo::description() const {
    // The label reads "tip" although the field is tips; the other two advert kinds print it the
    // same way, which matters when searching traces.
    return FXFormat("id:%ld, title:%@, imgUrl:%@, imgDigest:%@, linkUrl:%@, tip:%@, content:%@, activeTime:%@, "
                    "endTime:%@, sort:%ld",
                    id, title, imgUrl, imgDigest, linkUrl, tips, content, activeTime, endTime, sort);
}
std::string WebHPAdvertInfo::description() const {
    return FXFormat("id:%ld, title:%@, imgUrl:%@, imgDigest:%@, bgImgUrl:%@, bgImgDigest:%@, linkUrl:%@, bgColour:%@, "
                    "tip:%@, content:%@, activeTime:%@, endTime:%@, sort:%ld",
                    id, title, imgUrl, imgDigest, bgImgUrl, bgImgDigest, linkUrl, bgColour, tips, content, activeTime,
                    endTime, sort);
}
std::string MarketAdvertInfo::description() const {
    // The flags and the play count are printed as plain integers, just as they are stored.
    return FXFormat("id:%ld, title:%@, imgUrl:%@, imgDigest:%@, linkUrl:%@, tip:%@, content:%@, isEnd:%ld, "
                    "playCount:%ld, enableShare:%ld, activeTime:%@, endTime:%@, sort:%ld",
                    id, title, imgUrl, imgDigest, linkUrl, tips, content, isEnd, playCount, enableShare, activeTime,
                    endTime, sort);
}
std::string GetAdvertOutput::description() const {
    return FXFormat("{totalCount:%ld, advertInfos:%@, webHPAdvertInfos:%@, marketAdvertInfos:%@}", totalCount,
                    nddescription::list(advertInfos), nddescription::list(webHPAdvertInfos),
                    nddescription::list(marketAdvertInfos));
}

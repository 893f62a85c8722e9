// What the readers of the cloud's replies make of a field that comes twice,
// holds a number with trailing text or no number at all: the first or the last
// of a name counts as each reader has it, and a number is its leading digits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"
#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDMessageRecords.h"
#include "DUZeruvuvoz/Model/GetEventsParam.h"
#include "DUZeruvuvoz/Model/GetShareListParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/tests/NDTestTexts.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using Dict = std::shared_ptr<FXDictionary>;

// The default key is where the search and share-list readers leave their result; the message,
// mission and lock cases pass the key their own reader files under.
template <class T>
std::shared_ptr<T> out(const Dict& d, const char* key = ND_COMPONET_KEY_RESPONSE_INFO) {
    return d->objectForKeyAs<T>(key);
}
std::string shown(const std::optional<std::string>& text) { return text.value_or("<none>"); }

// The reading is kept as a function and run only in the loop at the end, so a wrong value is
// reported under its own description.
struct Case {
    const char* what;
    std::function<std::string()> read;
    std::string expected;
};

}  // namespace

TEST(NDReplyOddFields, EachReaderKeepsItsChildAndItsNumbers) {
    using ndtest::read;
    const Case cases[] = {
        {"a listed message: the first of a name, a number's leading digits",
         [] {
             // Of the two msgID children "a" must win. The size "12k" is cut to 12, and "x", which
             // has no leading digit, becomes 0.
             auto d = read(&NDUtils::parseGetUniMsgOutput,
                           "<result resultCode=\"0\"><uniMsgSet><msgLst><uniMsg><msgID>a</msgID><msgID>b</msgID>"
                           "<sz>12k</sz><mType>x</mType></uniMsg></msgLst></uniMsgSet></result>");
             auto m = out<GetUniMsgOutput>(d, kNDRequestContentIdArray)->result->msgLst.at(0);
             return shown(m->msgID) + " " + std::to_string(m->sz) + " " + std::to_string(m->mType);
         },
         "a 12 0"},
        {"a message found by a search: the last of a name",
         [] {
             auto d = read(&NDUtils::parseSimpleSearchXmlOutput,
                           std::string("<r resultCode=\"0\"><simpleSearchRes><srchMsgList><searchMsgInfo><ttl>a</ttl>"
                                       "<ttl>b</ttl><duration>7s</duration></searchMsgInfo></srchMsgList>"
                                       "</simpleSearchRes></r>"));
             // The second ttl replaces the first here, the opposite of the listed message above,
             // so the two readers can't share one lookup rule. "7s" reads as 7.
             auto m = out<SimpleSearchOutput>(d)->simpleSearchRes->srchMsgInfoList->at(0);
             return shown(m->ttl) + " " + std::to_string(m->duration);
         },
         "b 7"},
        {"the share list's total without a number",
         [] {
             auto d = read(&NDUtils::parseGetShareListXmlOutput,
                           "<r resultCode=\"0\"><getShareListRsp><totalNums>many</totalNums></getShareListRsp></r>");
             // "many" starts with no digit, so the total ends as 0 and the reply is still read.
             return std::to_string(out<GetShareListOutput>(d)->getShareListRsp->totalNums);
         },
         "0"},
        {"a mission's terminal stays text, its numbers are their digits",
         [] {
             // This reply carries its result code as a child element, not as an attribute of the
             // root. Of the two maxTimes the last counts, so 5 is expected and not the 3 from
             // "3x".
             auto d = read(&NDUtils::parseGetMissionInfoXmlOutput,
                           "<r><resultCode>0</resultCode><freeMissionInfos><freeMissionInfo><terminal>all</terminal>"
                           "<maxTimes>3x</maxTimes><maxTimes>5</maxTimes></freeMissionInfo></freeMissionInfos></r>");
             auto m = out<GetMissionInfoOutput>(d, kNDGetMissionInfoOut)->freeMissionInfos.at(0);
             return shown(m->terminal) + " " + std::to_string(m->maxTimes);
         },
         "all 5"},
        {"the lock's state: the first of a name, as text",
         [] {
             // The blank before the 4 must survive, as must the "x" after the 2: both fields are
             // kept as text, neither trimmed nor cut to digits. The bar between the two values
             // makes a lost or added blank visible.
             auto d = read(&NDUtils::parseGetAppLoginStatusXmlOutput,
                           "<r resultCode=\"0\"><appLoginRspInfo><status> 4</status><status>0</status>"
                           "<pwdValFailNum>2x</pwdValFailNum></appLoginRspInfo></r>");
             auto info = out<GetAppLoginStatusOutput>(d, kNDGetAppLoginStatusOut)->appLoginRspInfo;
             return shown(info->status) + "|" + shown(info->pwdValFailNum);
         },
         " 4|2x"},
        {"events: the count handed on as text and read by its digits",
         [] {
             auto d = read(&NDUtils::parseGetEventsXmlOutput,
                           std::string("<r resultCode=\"0\"><getEventsRes><count>3 of 9</count><eventList><eventInfo>"
                                       "<eventType>2b</eventType><operator>me</operator></eventInfo></eventList>"
                                       "</getEventsRes></r>"));
             // Events take two steps. The reader leaves texts in the dictionary, where count is
             // still "3 of 9", and this conversion builds the typed event list, where it becomes 3
             // and the event type "2b" becomes 2.
             auto events = GetEventsAction::convertGetEventsOutputWithDict(d)->getEventsRes;
             return ndtest::text(d, "count") + "|" + std::to_string(events->count) + " " +
                    std::to_string(events->eventList.at(0)->eventType) + " " + shown(events->eventList.at(0)->operator_);
         },
         "3 of 9|3 2 me"},
    };
    // A mismatch is recorded without stopping the loop, so one run shows every reader that
    // deviates.
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
}
